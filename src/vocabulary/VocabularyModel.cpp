#include "vocabulary/VocabularyModel.h"

#include "common/OneLine.h"

#include <algorithm>

VocabularyModel::VocabularyModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int VocabularyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int VocabularyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant VocabularyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return m_rows[index.row()].cell(index.column());
}

bool VocabularyModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    setCell(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags VocabularyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (m_editable && index.isValid()) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

void VocabularyModel::sort(int column, Qt::SortOrder order)
{
    beginResetModel();
    VocabularyTable::sort(m_rows, column);
    if (order == Qt::DescendingOrder) {
        std::reverse(m_rows.begin(), m_rows.end());
    }
    endResetModel();
}

void VocabularyModel::setRows(VocabularyRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void VocabularyModel::clear()
{
    setRows({});
}

QString VocabularyModel::cell(int row, int column) const
{
    return m_rows.at(row).cell(column);
}

void VocabularyModel::setCell(int row, int column, const QString& text)
{
    QString& cell = m_rows[row].cell(column);
    const QString clean = OneLine::text(text);
    if (cell == clean) {
        return;
    }
    cell = clean;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void VocabularyModel::appendRow(const QString& word)
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append({OneLine::text(word), QString()});
    endInsertRows();
}

void VocabularyModel::removeRowAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}
