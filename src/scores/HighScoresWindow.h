#pragma once

#include <QWidget>

class HighScoreModel;
class NameEditor;
class QPushButton;
class QTableView;

// The High Scores window. Its list scoreList holds the one top-ten table of the run: the window loads
// the table from the high-score file when it opens and writes the whole file after every change. The
// player may close it; the next reference creates it again and so reloads the table.
class HighScoresWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HighScoresWindow(QWidget* parent = nullptr);
    ~HighScoresWindow() override;

    void initialize();
    void loadScores();
    // Writes the table to the high-score file; false, after telling the player, when it was not written.
    bool saveScores();

    QTableView* scoreList() const { return m_scoreList; }
    QPushButton* clearScoresButton() const { return m_clearScores; }

    // The top-ten table: the rows of scoreList, column 0 the name, column 1 the score text.
    HighScoreModel* table() const { return m_table; }
    int rowCount() const;
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    void appendRow(const QString& name);
    void removeRow(int row);

private:
    void saveAfterNameChange(int row, int column);
    void clearScores();
    void reportFailedWriteAfterEdit();

    void buildControls();
    QString writeScores() const;

    HighScoreModel* m_table;
    QTableView* m_scoreList = nullptr;
    QPushButton* m_clearScores = nullptr;
    NameEditor* m_nameEditor = nullptr;
    QString m_failedWrite;     // why the last write made while a name was being typed failed
    bool m_fileUnread = false; // the file is there but could not be read, so it is left as it is
};
