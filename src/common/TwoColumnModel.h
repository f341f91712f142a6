#pragma once

#include "common/OneLine.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// A table of rows of two text cells, as a model for a table view: the vocabulary and the top ten are both
// such tables. The view shows the rows and edits the editable columns in place; whoever owns the table
// counts, appends, sorts and saves through the typed rows. A cell never holds a tab or a line break: what
// is typed or pasted into one is kept to one line.
class TwoColumnModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setHeadings(const QString& first, const QString& second);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnEditable(int column, bool editable);
    bool isColumnEditable(int column) const { return m_editable[column]; }

signals:
    // A cell was changed through the view (setData), not by the table's owner.
    void cellEdited(int row, int column);

protected:
    QVariant alignment(int column) const { return QVariant::fromValue(m_alignment[column]); }

private:
    QString m_headings[2];
    Qt::Alignment m_alignment[2] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter};
    bool m_editable[2] = {false, false};
};

// Row is a struct of two QStrings with cell(column) accessors.
template <class Row>
class TwoColumnModel : public TwoColumnModelBase
{
public:
    using Rows = QList<Row>;
    using TwoColumnModelBase::TwoColumnModelBase;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid()) {
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_rows[index.row()].cell(index.column());
        case Qt::TextAlignmentRole:
            return alignment(index.column());
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole || !isColumnEditable(index.column())) {
            return false;
        }
        if (setCell(index.row(), index.column(), value.toString())) {
            emit cellEdited(index.row(), index.column());
        }
        return true;
    }

    const Rows& rows() const { return m_rows; }
    // Rows as a file holds them, kept exactly: the reader of a file never puts a tab or a line break into
    // a cell.
    void setRows(Rows rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void clear() { setRows({}); }

    QString cell(int row, int column) const { return m_rows.at(row).cell(column); }

    // False when the cell held that text already.
    bool setCell(int row, int column, const QString& text)
    {
        QString& cell = m_rows[row].cell(column);
        const QString clean = OneLine::text(text);
        if (cell == clean) {
            return false;
        }
        cell = clean;
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }

    // A row whose first cell holds the text and whose second is empty.
    void appendRow(const QString& first)
    {
        const int row = int(m_rows.size());
        beginInsertRows(QModelIndex(), row, row);
        Row added;
        added.cell(0) = OneLine::text(first);
        m_rows.append(std::move(added));
        endInsertRows();
    }

    void removeRowAt(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }

private:
    Rows m_rows;
};
