#pragma once

#include "quiz/Quiz.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The Review window: the questions of the finished test that the player answered wrongly, each with its
// French, the right English and the player's answer. A row's French can be said aloud, and the missed
// words practised in a round of their own. The player may close it; it is made anew for the next review.
class ReviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReviewWindow(const TestResult& result, QWidget* parent = nullptr);
    ~ReviewWindow() override;

    // The questions answered wrongly as word pairs: the right English and the French.
    const VocabularyRows& mistakes() const { return m_mistakes; }

    // Whether a French word can be said now; when not, the tooltip says why.
    void setSayAvailable(bool available, const QString& tooltip = {});

signals:
    // The player asks to hear a row's French.
    void sayRequested(const QString& french);
    // The player asks for a practice round on the missed words.
    void practiseRequested(const VocabularyRows& words);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillList(const TestResult& result);
    void showState();
    void sayCurrentRow();
    void practise();

    VocabularyRows m_mistakes;
    bool m_sayAvailable = false;
    QString m_sayTooltip;

    QLabel* m_caption = nullptr;
    QTableWidget* m_mistakeList = nullptr;
    QLabel* m_noMistakes = nullptr;
    QPushButton* m_sayIt = nullptr;
    QPushButton* m_practise = nullptr;
    QPushButton* m_close = nullptr;
};
