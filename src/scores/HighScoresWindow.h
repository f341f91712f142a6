#pragma once

#include <QWidget>

class HighScores;
class NameEditor;
class QPushButton;
class QTableView;

// The High Scores window: it shows the top ten and lets the player rename an entry in place or clear the
// table. The player may close it; whoever opens it again has the table read anew from its file first.
class HighScoresWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HighScoresWindow(HighScores& scores, QWidget* parent = nullptr);
    ~HighScoresWindow() override;

    QTableView* scoreList() const { return m_scoreList; }
    QPushButton* clearScoresButton() const { return m_clearScores; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void saveAfterNameChange(int row, int column);
    void clearScores();
    void reportFailedWriteAfterEdit();

    void buildControls();

    HighScores& m_scores;
    QTableView* m_scoreList = nullptr;
    QPushButton* m_clearScores = nullptr;
    NameEditor* m_nameEditor = nullptr;
    QString m_failedWrite; // why the last write made while a name was being typed failed
};
