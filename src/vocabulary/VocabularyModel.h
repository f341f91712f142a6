#pragma once

#include "vocabulary/VocabularyTable.h"

#include <QAbstractTableModel>

// The rows of a two-column word list, as a model for a table view. The view shows them and edits them in
// place; everything else (counting, appending, sorting, saving) works on the rows directly.
class VocabularyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit VocabularyModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void setEditable(bool editable) { m_editable = editable; }

    const VocabularyRows& rows() const { return m_rows; }
    // Rows as a file or the built-in list holds them, kept exactly: the reader of a file never puts a tab
    // or a line break into a cell. What the player types or pastes is kept to one line by setCell and
    // appendRow.
    void setRows(VocabularyRows rows);
    void clear();

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void appendRow(const QString& word);
    void removeRowAt(int row);

private:
    VocabularyRows m_rows;
    bool m_editable = false;
};
