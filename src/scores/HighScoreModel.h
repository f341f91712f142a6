#pragma once

#include "scores/HighScoreTable.h"

#include <QAbstractTableModel>

// The rows of the top-ten table as the High Scores list shows them: headed "Name" and "Score", both
// centred, the name editable in place. Only an edit made in the list is reported as nameEdited; the
// game's own changes (a new entry, Clear Scores, loading) are saved by whoever makes them.
class HighScoreModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit HighScoreModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnEditable(int column, bool editable);

    const ScoreRows& rows() const { return m_rows; }
    void setRows(ScoreRows rows);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void appendRow(const QString& name);
    void removeRowAt(int row);

signals:
    void nameEdited(int row, int column);

private:
    ScoreRows m_rows;
    Qt::Alignment m_alignment[2] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter};
    bool m_editable[2] = {false, false};
};
