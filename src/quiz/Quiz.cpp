#include "quiz/Quiz.h"

#include <numeric>

Quiz::Quiz(QuestionDraw::Random random)
    : m_random(std::move(random))
{
}

void Quiz::reset()
{
    m_rows = {};
    m_pool.clear();
    m_current = {};
    m_asked.clear();
    m_question = 0;
    m_points = 0;
    m_answered = false;
}

void Quiz::start(const CompactRows& rows)
{
    Q_ASSERT(hasEnoughRows(rows.size()));
    reset();
    // The whole vocabulary takes part, however long it is: the pool holds an index per row, not its words.
    m_rows = rows;
    m_pool.resize(rows.size());
    std::iota(m_pool.begin(), m_pool.end(), 0);
    draw();
}

void Quiz::nextQuestion()
{
    if (!m_answered || isOver()) {
        return;
    }
    draw();
}

void Quiz::draw()
{
    m_current = QuestionDraw::take(m_rows, m_pool, m_drawOrder, m_random);
    m_question += 1;
    m_answered = false;
}

bool Quiz::answer(const QString& given)
{
    if (!canAnswer()) {
        return false;
    }
    m_answered = true;
    const bool right = sameAnswer(given, m_current.answer);
    m_points += right ? rightPoints : -wrongPoints;
    m_asked.append({m_current.french, m_current.answer, given, right});
    if (isOver()) {
        // Nothing more is drawn: the rows are the vocabulary's alone again, to change without a copy.
        m_rows = {};
    }
    return right;
}

bool Quiz::sameAnswer(const QString& given, const QString& correct)
{
    // Spaces around a word are not seen on screen, neither in a choice nor in the shown right answer, so
    // they are not held against the player; a few built-in words end in spaces.
    const QString typed = given.trimmed();
    const QString right = correct.trimmed();
    return typed == right
           || typed.normalized(QString::NormalizationForm_C) == right.normalized(QString::NormalizationForm_C);
}
