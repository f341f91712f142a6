#pragma once

#include "common/TwoColumnModel.h"
#include "vocabulary/CompactRows.h"

// The vocabulary table as a model: column 0 the English word or phrase, column 1 its French translation.
// It keeps its rows compactly (CompactRows), however many the player has, and makes the text of a cell only
// when the view asks for it. The view shows the rows and edits them in place; the vocabulary counts,
// appends, sorts and saves through the typed rows. A cell never holds a tab or a line break.
class VocabularyModel : public TwoColumnModelBase
{
public:
    using TwoColumnModelBase::TwoColumnModelBase;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const CompactRows& rows() const { return m_rows; }
    // Rows as a file holds them, kept exactly: the reader of a file never puts a tab or a line break into
    // a cell.
    void setRows(CompactRows rows);
    void clear() { setRows({}); }

    QString cell(int row, int column) const { return m_rows.cell(row, column).toString(); }

    // False when the cell held that text already.
    bool setCell(int row, int column, const QString& text);

    // A row whose first cell holds the text and whose second is empty.
    void appendRow(const QString& first);
    void removeRowAt(int row);

private:
    CompactRows m_rows;
};
