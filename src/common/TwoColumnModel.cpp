/*
 * Gives the two-column table its fixed column count, its headings, its per-column alignment and
 * its editability, and leaves the rows to the typed subclass. Each setter stores its state in
 * two-slot arrays indexed by column and tells attached views through the model's change signals.
 */
#include "common/TwoColumnModel.h"

int TwoColumnModelBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TwoColumnModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A vertical header, a section outside 0 and 1, or an empty heading gets the base class's
    // answer, so a column shows its own heading only once one is set.
    if (orientation != Qt::Horizontal || section < 0 || section > 1 || m_headings[section].isEmpty()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return m_headings[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return alignment(section);
    }
    return {};
}

Qt::ItemFlags TwoColumnModelBase::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // An invalid index stays as the base class makes it; a valid one is editable just where its
    // column was marked so.
    if (index.isValid() && m_editable[index.column()]) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

void TwoColumnModelBase::setHeadings(const QString& first, const QString& second)
{
    m_headings[0] = first;
    m_headings[1] = second;
    // Both sections are announced together, since both headings may have changed.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void TwoColumnModelBase::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignment[column] = alignment;
    // Cells report their alignment through data(), so every row of the column is refreshed; an
    // empty table has no index to name, hence the check.
    if (rowCount() > 0) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
    }
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TwoColumnModelBase::setColumnEditable(int column, bool editable)
{
    // No signal is sent: the flag only matters when flags() is next asked for a cell.
    m_editable[column] = editable;
}
