#include "widgets/TextCellDelegate.h"

#include <QLineEdit>

#include <limits>

namespace {

// What a line editor holds when nothing else is asked of it: the room left for typing past a long cell.
constexpr qsizetype typingRoom = 32767;

} // namespace

void TextCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        const qsizetype cellLength = index.data(Qt::EditRole).toString().size();
        const qsizetype needed = qMin(cellLength + typingRoom, qsizetype(std::numeric_limits<int>::max()));
        if (needed > field->maxLength()) {
            field->setMaxLength(int(needed));
        }
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TextCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // An edit that changed nothing leaves the cell alone, and with it the file it belongs to.
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        if (field->text() == index.data(Qt::EditRole).toString()) {
            return;
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
