/*
 * Keeps the top-ten rows in a two-column Qt table model, with a per-column alignment and edit flag
 * that data, headerData and flags all consult. Views read cells through data and write names
 * through setData. setData goes through setCell, which reduces the text to one line with
 * OneLine::text and signals a change only when the stored text really differs. setRows swaps the
 * whole list inside a model reset, while appendRow and removeRowAt bracket single-row changes so
 * attached views stay in step.
 */
#include "scores/HighScoreModel.h"

#include "common/OneLine.h"

HighScoreModel::HighScoreModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int HighScoreModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows, so any valid parent reports none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HighScoreModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant HighScoreModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit read the same text; cell() gives the name for column 0 and the score
        // for any other column.
        return m_rows[index.row()].cell(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignment[index.column()]);
    default:
        return {};
    }
}

QVariant HighScoreModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and any section past the two columns, such as section 2, are left to the
    // base class.
    if (orientation != Qt::Horizontal || section < 0 || section > 1) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return section == 0 ? QStringLiteral("Name") : QStringLiteral("Score");
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(m_alignment[section]);
    }
    return {};
}

bool HighScoreModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The same m_editable flag drives flags(), so a view opens editors only where this write is
    // accepted.
    if (!index.isValid() || role != Qt::EditRole || !m_editable[index.column()]) {
        return false;
    }
    const QString before = m_rows[index.row()].cell(index.column());
    setCell(index.row(), index.column(), value.toString());
    // The comparison runs after setCell because OneLine::text may turn the value into the text
    // already stored; then nothing is signalled, though true is still returned.
    if (m_rows[index.row()].cell(index.column()) != before) {
        emit nameEdited(index.row(), index.column());
    }
    return true;
}

Qt::ItemFlags HighScoreModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editable[index.column()]) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

void HighScoreModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignment[column] = alignment;
    // With no rows, index(rowCount() - 1, column) would be invalid, so only the heading is told of
    // the change.
    if (!m_rows.isEmpty()) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
    }
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void HighScoreModel::setColumnEditable(int column, bool editable)
{
    m_editable[column] = editable;
}

void HighScoreModel::setRows(ScoreRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString HighScoreModel::cell(int row, int column) const
{
    return m_rows.at(row).cell(column);
}

void HighScoreModel::setCell(int row, int column, const QString& text)
{
    // A tab or line break in a name would split its line in the file.
    const QString clean = OneLine::text(text);
    // A reference into the stored row, so the assignment below changes the model itself.
    QString& cell = m_rows[row].cell(column);
    if (cell == clean) {
        return;
    }
    cell = clean;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void HighScoreModel::appendRow(const QString& name)
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    // The name is made one line here too; a new row starts with an empty score.
    m_rows.append({OneLine::text(name), QString()});
    endInsertRows();
}

void HighScoreModel::removeRowAt(int row)
{
    // row must be an existing row, and the views are told before the list shrinks.
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}
