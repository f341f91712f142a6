#pragma once

#include "quiz/QuestionDraw.h"
#include "vocabulary/VocabularyTable.h"

#include <QString>
#include <QStringList>

// A question of a test as the player answered it.
struct AskedQuestion
{
    QString french; // the translation shown
    QString answer; // the English that was right
    QString given;  // the player's answer
    bool right = false;

    bool operator==(const AskedQuestion&) const = default;
};

// A finished test: its points and every question asked, in order.
struct TestResult
{
    int points = 0;
    QList<AskedQuestion> questions;
};

// One test of twenty questions and its rules: the pool of vocabulary rows not yet asked, the question on
// screen, the points, and whether the question has been answered. It knows nothing of windows; the main
// window shows it and hands it the player's answers.
class Quiz
{
public:
    static constexpr int questionsPerTest = 20;
    static constexpr int rightPoints = 5;
    static constexpr int wrongPoints = 1;

    // Every question takes its row out of the pool, and the last one still draws ten different choices
    // from what is left, with a row to spare.
    static constexpr int minimumRows = questionsPerTest + QuestionDraw::choiceCount;
    static_assert(minimumRows - (questionsPerTest - 1) > QuestionDraw::choiceCount,
                  "the last question of a test must find its ten choices among the rows not yet asked");

    static bool hasEnoughRows(qsizetype rows) { return rows >= minimumRows; }

    explicit Quiz(QuestionDraw::Random random = QuestionDraw::seededRandom());

    // Lets a test replay a run of questions.
    void seed(unsigned seed) { m_random.seed(seed); }

    // No test: nothing asked, no points.
    void reset();

    // Starts a test over the given rows, at least minimumRows of them, and puts up question 1. The test
    // shares the rows (no copy is made of them) until its last answer.
    void start(const CompactRows& rows);
    // Puts up the next question; only after the current one is answered and before the test is over.
    void nextQuestion();

    // Scores the player's answer to the question on screen and returns whether it was right. Each
    // question takes one answer; an answer to an answered question, or after the test, scores nothing and
    // counts as wrong.
    bool answer(const QString& given);

    bool canAnswer() const { return m_question > 0 && !m_answered; }
    bool isAnswered() const { return m_answered; }
    // The last question has been answered.
    bool isOver() const { return m_question == questionsPerTest && m_answered; }

    int points() const { return m_points; }
    int questionNumber() const { return m_question; } // 1 to 20; 0 before the first
    int rowsLeft() const { return int(m_pool.size()); }
    const QString& french() const { return m_current.french; }
    const QString& correctAnswer() const { return m_current.answer; }
    const QStringList& choices() const { return m_current.choices; }
    // The questions answered so far, in order.
    const QList<AskedQuestion>& asked() const { return m_asked; }
    // The points and the questions of the test; complete once it is over.
    TestResult result() const { return {m_points, m_asked}; }

    // Answers are compared as the player sees them: spaces around them do not count, and the same letters
    // match however their accents are encoded; otherwise the comparison is exact (letter case, the spaces
    // inside, the accents).
    static bool sameAnswer(const QString& given, const QString& correct);

private:
    void draw();

    QuestionDraw::Random m_random;
    CompactRows m_rows;  // the rows of the test, shared with the vocabulary
    QList<int> m_pool;   // the indices of the rows not yet asked
    QList<int> m_drawOrder; // work list of pool indices, rewritten on every draw
    QuestionDraw::Question m_current;
    QList<AskedQuestion> m_asked;
    int m_question = 0;
    int m_points = 0;
    bool m_answered = false;
};
