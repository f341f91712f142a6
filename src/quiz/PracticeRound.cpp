#include "quiz/PracticeRound.h"

#include "quiz/Quiz.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// An English word as the player tells it from another: spaces around it and the encoding of its accents do
// not count, as when an answer is judged.
QString seenAs(const QString& english)
{
    return english.trimmed().normalized(QString::NormalizationForm_C);
}

// Whether a vocabulary row may give a wrong choice to the question on a word: its English is not the
// word's, and its French does not read as the word's, which would make its English a second right answer.
bool mayBeWrongChoice(const VocabularyRow& row, const VocabularyRow& word)
{
    return !Quiz::sameAnswer(row.english, word.english) && !QuestionDraw::sameFrench(row.french, word.french);
}

} // namespace

PracticeRound::PracticeRound(QuestionDraw::Random random)
    : m_random(std::move(random))
{
}

bool PracticeRound::hasEnoughChoices(const VocabularyRows& words, const CompactRows& vocabulary)
{
    const qsizetype wrongChoices = QuestionDraw::choiceCount - 1;
    for (const VocabularyRow& word : words) {
        QSet<QString> found;
        for (qsizetype index = 0; index < vocabulary.size(); ++index) {
            const VocabularyRow row = vocabulary.row(index);
            if (mayBeWrongChoice(row, word)) {
                found.insert(seenAs(row.english));
                if (found.size() == wrongChoices) {
                    break;
                }
            }
        }
        if (found.size() < wrongChoices) {
            return false;
        }
    }
    return true;
}

void PracticeRound::reset()
{
    m_words.clear();
    m_vocabulary = {};
    m_waiting.clear();
    m_onScreen = -1;
    m_current = {};
    m_question = 0;
    m_answered = false;
}

void PracticeRound::start(const VocabularyRows& words, const CompactRows& vocabulary)
{
    Q_ASSERT(!words.isEmpty() && hasEnoughChoices(words, vocabulary));
    reset();
    for (const VocabularyRow& word : words) {
        if (!m_words.contains(word)) {
            m_waiting.append(int(m_words.size()));
            m_words.append(word);
        }
    }
    m_vocabulary = vocabulary;
    draw();
}

bool PracticeRound::answer(const QString& given)
{
    if (!canAnswer()) {
        return false;
    }
    m_answered = true;
    const bool right = Quiz::sameAnswer(given, m_current.answer);
    if (!right) {
        m_waiting.insert(std::min<qsizetype>(comeBackAfter, m_waiting.size()), m_onScreen);
    }
    return right;
}

void PracticeRound::nextQuestion()
{
    if (!m_answered || isOver()) {
        return;
    }
    draw();
}

// The word is asked with nine wrong choices drawn uniformly from the vocabulary rows that may give one, each
// English once. Only the first places of the shuffled work list are used, so only they are shuffled; a row
// that may not give a choice, or whose English is already among them, is set aside behind the places still
// to draw from, and only the rows looked at are compared, which keeps a draw from a long list quick.
void PracticeRound::draw()
{
    m_onScreen = m_waiting.takeFirst();
    const VocabularyRow& word = m_words[m_onScreen];

    const int size = int(m_vocabulary.size());
    m_drawOrder.resize(size);
    std::iota(m_drawOrder.begin(), m_drawOrder.end(), 0);
    QSet<QString> offered{seenAs(word.english)};
    QuestionDraw::Question question;
    question.french = word.french;
    question.answer = word.english;
    question.choices.append(word.english);
    int end = size;
    for (int i = 0; question.choices.size() < QuestionDraw::choiceCount && i < end;) {
        std::uniform_int_distribution<int> pick(i, end - 1);
        std::swap(m_drawOrder[i], m_drawOrder[pick(m_random)]);
        const VocabularyRow row = m_vocabulary.row(m_drawOrder[i]);
        if (!mayBeWrongChoice(row, word) || offered.contains(seenAs(row.english))) {
            --end;
            std::swap(m_drawOrder[i], m_drawOrder[end]);
            continue;
        }
        offered.insert(seenAs(row.english));
        question.choices.append(row.english);
        ++i;
    }
    Q_ASSERT(question.choices.size() == QuestionDraw::choiceCount);
    std::shuffle(question.choices.begin(), question.choices.end(), m_random);

    m_current = std::move(question);
    m_question += 1;
    m_answered = false;
}
