/*
 * Cleans a line edit's text on every change through VocabularyTable::cellText, so the field never
 * holds characters the table cell would not.
 */
#include "vocabulary/OneLineField.h"

#include "vocabulary/VocabularyTable.h"

#include <QLineEdit>

void keepOnOneLine(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const QString clean = VocabularyTable::cellText(text);
        if (clean != text) {
            // The cursor is saved before setText moves it to the end. It is then clamped to the
            // cleaned length, in case cleaning made the text shorter.
            const int cursor = field->cursorPosition();
            field->setText(clean);
            field->setCursorPosition(qMin(cursor, int(clean.size())));
        }
    });
}
