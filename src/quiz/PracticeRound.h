#pragma once

#include "quiz/QuestionDraw.h"
#include "vocabulary/CompactRows.h"

#include <QList>
#include <QString>
#include <QStringList>

// A practice round on a few words: each is asked as a question of a test is, its English to be picked from
// ten choices drawn from the whole vocabulary, until every word has been answered right once. A word
// answered wrongly comes back later in the round, after a couple of other words, so that it is not simply
// repeated from the screen. Nothing is scored. It knows nothing of windows; the main window shows it.
class PracticeRound
{
public:
    // A word answered wrongly is asked again after this many other words, or at the end of the round when
    // fewer are left.
    static constexpr int comeBackAfter = 2;

    explicit PracticeRound(QuestionDraw::Random random = QuestionDraw::seededRandom());

    // Lets a test replay a run of choices.
    void seed(unsigned seed) { m_random.seed(seed); }

    // Whether every word finds, among the vocabulary rows, nine English words besides its own, all
    // different, none of them its own English and none of their French reading as its French: the wrong
    // choices of its question.
    static bool hasEnoughChoices(const VocabularyRows& words, const CompactRows& vocabulary);

    // Starts a round on the words (each pair once, in the order given), with choices from the vocabulary,
    // and puts up the first question. There must be a word, and enough choices for every word. The round
    // shares the vocabulary's rows, copying none of them.
    void start(const VocabularyRows& words, const CompactRows& vocabulary);
    // No round.
    void reset();

    // Whether the player's answer to the question on screen is right. Each question takes one answer.
    bool answer(const QString& given);
    // Puts up the next word waiting; only after the current one is answered and before the round is over.
    void nextQuestion();

    // A round has started and is not over.
    bool isActive() const { return m_question > 0 && !isOver(); }
    bool canAnswer() const { return isActive() && !m_answered; }
    bool isAnswered() const { return m_answered; }
    // Every word has been answered right once.
    bool isOver() const { return m_question > 0 && m_answered && m_waiting.isEmpty(); }

    // The words not yet answered right.
    int wordsLeft() const { return m_question == 0 ? 0 : int(m_waiting.size()) + (m_answered ? 0 : 1); }
    // How many questions the round has put up, the one on screen included.
    int questionNumber() const { return m_question; }
    const QString& french() const { return m_current.french; }
    const QString& correctAnswer() const { return m_current.answer; }
    const QStringList& choices() const { return m_current.choices; }

private:
    void draw();

    QuestionDraw::Random m_random;
    VocabularyRows m_words;
    CompactRows m_vocabulary;
    QList<int> m_waiting; // the words still to answer right, by index in m_words, next first; the one on screen
                          // is not among them
    int m_onScreen = -1;
    QList<int> m_drawOrder; // work list of vocabulary indices, rewritten on every draw
    QuestionDraw::Question m_current;
    int m_question = 0;
    bool m_answered = false;
};
