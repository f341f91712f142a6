#include "quiz/Quiz.h"

Quiz::Quiz(QuestionDraw::Random random)
    : m_random(std::move(random))
{
}

void Quiz::reset()
{
    m_words.clear();
    m_translations.clear();
    m_current = {};
    m_asked.clear();
    m_question = 0;
    m_points = 0;
    m_answered = false;
}

void Quiz::start(const VocabularyRows& rows)
{
    Q_ASSERT(hasEnoughRows(rows.size()));
    reset();
    // The whole vocabulary takes part, however long it is.
    m_words.reserve(rows.size());
    m_translations.reserve(rows.size());
    for (const VocabularyRow& row : rows) {
        m_words.append(row.english);
        m_translations.append(row.french);
    }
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
    m_current = QuestionDraw::take(m_words, m_translations, m_drawOrder, m_random);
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
