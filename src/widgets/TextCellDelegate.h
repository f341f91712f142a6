#pragma once

#include <QStyledItemDelegate>

// Edits a text cell of a table in place, in a line editor that holds the whole cell however long it is,
// and writes the editor's text back only when it differs from the cell. A line editor holds 32,767
// characters unless told otherwise, so a longer cell would be cut as its editor opened, and written back
// cut when the player pressed Return without changing anything.
class TextCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
