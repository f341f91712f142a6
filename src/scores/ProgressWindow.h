#pragma once

#include <QStringList>
#include <QWidget>

class PointsChart;
class QLabel;
class QPushButton;
class QTableWidget;
class TestHistory;

// The Progress window: the points of every finished test on a chart, how many tests there were and the
// average of the last ten, and the ten words missed most often, which Practise These hands on to be
// practised. It shows the history as it is and follows it while it is open; with no test finished yet it
// says what will appear here. The player may close it.
class ProgressWindow : public QWidget
{
    Q_OBJECT

public:
    // How many tests the average takes, and how many missed words are listed.
    static constexpr int averagedTests = 10;
    static constexpr int listedWords = 10;

    explicit ProgressWindow(TestHistory& history, QWidget* parent = nullptr);

    PointsChart* chart() const { return m_chart; }
    QLabel* emptyNote() const { return m_emptyNote; }
    QLabel* summary() const { return m_summary; }
    QTableWidget* missedWords() const { return m_missedWords; }
    QPushButton* practiseButton() const { return m_practise; }

    // The words Practise These hands on: those in the list, most missed first.
    const QStringList& wordsToPractise() const { return m_words; }

signals:
    void practiseRequested(const QStringList& french);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void refresh();
    QWidget* firstFocus() const;

    TestHistory& m_history;
    PointsChart* m_chart = nullptr;
    QLabel* m_emptyNote = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_missedHeading = nullptr;
    QTableWidget* m_missedWords = nullptr;
    QPushButton* m_practise = nullptr;
    QStringList m_words;
};
