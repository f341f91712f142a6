#pragma once

#include "quiz/PracticeRound.h"
#include "quiz/Quiz.h"

#include <QMainWindow>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Sounds;
class Speech;
class Vocabulary;

// The main window: the quiz itself. It shows the test in progress and hands the player's answers to the
// quiz. It is the only window visible after start-up, and closing it ends the program once what the
// player made has been saved.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Where a test stands, as the window shows it.
    enum class Phase {
        Idle,             // no test: Start Test waits
        Starting,         // Start Test was pressed: the test begins once the vocabulary has enough rows
        Asking,           // a question waits for its answer
        Answered,         // the question is answered and the next one is to come
        Over,             // the last question is answered
        PracticeAsking,   // a practice round's question waits for its answer
        PracticeAnswered, // a practice round's question is answered and the next word is to come
    };

    MainWindow(const Vocabulary& vocabulary, Sounds& sounds, Speech& speech, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Asked as the window closes whether the program may end: it saves what the player made, and answers
    // false when the player chose to keep playing, and the window stays. Without one the program just ends.
    void setEndCheck(std::function<bool()> mayEnd) { m_mayEnd = std::move(mayEnd); }

    const Quiz& quiz() const { return m_quiz; }
    Phase phase() const;
    // A test is being played: from its first question to its last answer.
    bool testInProgress() const;
    const PracticeRound& practice() const { return m_practice; }
    // A practice round is being played: from its first question to the last word answered right.
    bool practiceInProgress() const;

    void startTest();
    void giveAnswer();
    void showNextQuestion();
    // Back to rest: no test, no points.
    void resetToIdle();
    // The score of the test is entered in the top ten: "Test Over!" goes.
    void takeDownTestOver();

    // Plays a practice round on the words, each answered right once; it scores nothing. Not during a test.
    // With too few vocabulary rows for the choices the player is told and no round starts. Returns whether
    // the round started.
    bool startPractice(const QList<VocabularyRow>& words);
    // A finished test can be reviewed: the Review button shows.
    void setReviewAvailable(bool available);

signals:
    // A test starts: nothing else is to be looked at.
    void testStarting();
    // There are too few words for a test: the player is to add some, and returns when done.
    void moreWordsNeeded();
    // The window went back to rest.
    void wentIdle();
    // The last question has been answered.
    void testFinished(const TestResult& result);
    // The player asks to review the mistakes of the finished test.
    void reviewRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Banner { None, Right, Wrong };

    void buildControls();
    void showState();
    void showQuestion();
    void offerAnswerButton();
    void clearLastAnswer();
    void hideBanner();
    void moveOnAfterRightAnswer();
    void openOrderPage();
    void stopTimers();
    void answerPractice();
    // The question on screen: the practice round's during one, otherwise the test's.
    const QString& currentFrench() const;
    const QString& currentAnswer() const;
    const QStringList& currentChoices() const;

    const Vocabulary& m_vocabulary;
    Sounds& m_sounds;
    Speech& m_speech;
    Quiz m_quiz;
    PracticeRound m_practice;
    std::function<bool()> m_mayEnd;
    bool m_closing = false;

    // What the screen shows beside the phase. Each goes as its timer or the next step takes it down.
    bool m_starting = false;
    bool m_answerOffered = false; // the player has chosen or typed an answer to the question
    Banner m_banner = Banner::None;
    bool m_correctAnswerShown = false;
    bool m_testOverShown = false;
    bool m_lastQuestionCleared = false; // the finished test's last question is off the screen
    bool m_practiceDone = false;        // "Practice done!" until the next round, test or Quit
    bool m_reviewAvailable = false;

    QLineEdit* m_frenchWord = nullptr;
    QPushButton* m_sayIt = nullptr;
    QLabel* m_frenchCaption = nullptr;
    QLabel* m_choicesHint = nullptr;
    QPushButton* m_myAnswer = nullptr;
    QLabel* m_points = nullptr;
    QPushButton* m_startTest = nullptr;
    QLabel* m_bannerLabel = nullptr;
    QComboBox* m_answerBox = nullptr;
    QLabel* m_questionNumber = nullptr;
    QLabel* m_correctAnswer = nullptr;
    QLabel* m_correctAnswerCaption = nullptr;
    QPushButton* m_nextQuestion = nullptr;
    QLabel* m_testOver = nullptr;
    QLabel* m_practiceLabel = nullptr;
    QPushButton* m_review = nullptr;
    QTimer* m_endOfTestTimer = nullptr;    // takes the last wrong answer off the screen
    QTimer* m_bannerTimer = nullptr;       // takes the banner down
    QTimer* m_nextQuestionTimer = nullptr; // moves on after a right answer
};
