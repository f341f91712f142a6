/*
 * Reruns each change through OneLine::text and sets the field again only if that changes it,
 * clamping the old cursor: cursor 12 in a text cleaned to 10 lands at 10.
 */
#include "widgets/OneLineField.h"

#include "common/OneLine.h"

#include <QLineEdit>

namespace OneLineField {

void keep(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& typed) {
        const QString clean = OneLine::text(typed);
        if (clean != typed) {
            const int cursor = field->cursorPosition();
            field->setText(clean);
            field->setCursorPosition(qMin(cursor, int(clean.size())));
        }
    });
}

} // namespace OneLineField
