#pragma once

#include "quiz/Quiz.h"

#include <QMainWindow>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class VocabularyStore;

// The main window: the quiz itself. It shows the test in progress and hands the player's answers to the
// quiz. It is the only window visible after start-up, and closing it ends the program once what the
// player made has been saved.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Where tests take their words from; set before the first test.
    void setVocabulary(VocabularyStore* vocabulary) { m_vocabulary = vocabulary; }

    // Asked as the window closes whether the program may end: it saves what the player made, and answers
    // false when the player chose to keep playing, and the window stays. Without one the program just ends.
    void setEndCheck(std::function<bool()> mayEnd) { m_mayEnd = std::move(mayEnd); }

    // Reads the settings and shows the window at rest.
    void initialize();

    const Quiz& quiz() const { return m_quiz; }
    // Lets a test replay a run of questions.
    void seedRandom(unsigned seed) { m_quiz.seed(seed); }

    void startTest();
    void giveAnswer();
    void showNextQuestion();
    // Back to rest: no test, no points.
    void resetToIdle();

    // A test is being played: from Start Test to its last answer.
    bool testInProgress() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showQuestion();
    void offerAnswerButton();
    void endTest();
    void clearLastAnswer();
    void hideBanner();
    void moveOnAfterRightAnswer();
    void openOrderPage();
    void stopTimers();
    void showPoints();
    void hideTestOver();

    Quiz m_quiz;
    VocabularyStore* m_vocabulary = nullptr;
    std::function<bool()> m_mayEnd;
    bool m_closing = false;
    QLineEdit* m_frenchWord = nullptr;
    QLabel* m_frenchCaption = nullptr;
    QLabel* m_choicesHint = nullptr;
    QPushButton* m_myAnswer = nullptr;
    QLabel* m_points = nullptr;
    QPushButton* m_startTest = nullptr;
    QLabel* m_banner = nullptr;
    QComboBox* m_answerBox = nullptr;
    QLabel* m_questionNumber = nullptr;
    QLabel* m_correctAnswer = nullptr;
    QLabel* m_correctAnswerCaption = nullptr;
    QPushButton* m_nextQuestion = nullptr;
    QLabel* m_testOver = nullptr;
    QTimer* m_endOfTestTimer = nullptr;    // takes the last wrong answer off the screen
    QTimer* m_bannerTimer = nullptr;       // takes the banner down
    QTimer* m_nextQuestionTimer = nullptr; // moves on after a right answer
};
