/*
 * Adapts the compact rows to Qt's item views: views read cells through data, and edits come back
 * through setData and setCell, which keep each cell to one line and signal only real changes.
 * Replacing, appending or removing rows is bracketed by the model's reset, insert or remove
 * notifications so that views stay in step.
 */
#include "vocabulary/VocabularyModel.h"

#include "common/OneLine.h"

int VocabularyModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant VocabularyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return alignment(index.column());
    default:
        return {};
    }
}

bool VocabularyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isColumnEditable(index.column())) {
        return false;
    }
    // An edit that leaves the text as it was still counts as accepted, but emits no cellEdited.
    if (setCell(index.row(), index.column(), value.toString())) {
        emit cellEdited(index.row(), index.column());
    }
    return true;
}

void VocabularyModel::setRows(CompactRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

bool VocabularyModel::setCell(int row, int column, const QString& text)
{
    // False when the row already held that one-line text, so no dataChanged is sent.
    if (!m_rows.setCell(row, column, OneLine::text(text))) {
        return false;
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void VocabularyModel::appendRow(const QString& first)
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    // The new row goes last, at index row, matching the range announced above.
    m_rows.append(OneLine::text(first), QStringView());
    endInsertRows();
}

void VocabularyModel::removeRowAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}
