#include "quiz/QuestionDraw.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace QuestionDraw {

namespace {

// The French as the player reads it: one trailing hint in parentheses, such as a gender mark, changes
// nothing of the word, nor do the spaces around it, letter case or the way accents are encoded.
QString readAs(const QString& french)
{
    QString text = french.normalized(QString::NormalizationForm_C).trimmed();
    if (text.endsWith(u')')) {
        int depth = 0;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (text[i] == u')') {
                ++depth;
            } else if (text[i] == u'(' && --depth == 0) {
                // A cell that is nothing but a hint keeps it: then the hint is the word.
                const QString word = text.left(i).trimmed();
                if (!word.isEmpty()) {
                    text = word;
                }
                break;
            }
        }
    }
    return text.toCaseFolded();
}

} // namespace

Random seededRandom()
{
    std::random_device device;
    std::array<std::random_device::result_type, 8> entropy{};
    std::generate(entropy.begin(), entropy.end(), std::ref(device));
    std::seed_seq seed(entropy.begin(), entropy.end());
    return Random(seed);
}

bool sameFrench(const QString& a, const QString& b)
{
    return a == b || readAs(a) == readAs(b);
}

namespace {

// The pool of a test as two lists, entry k of both from one row.
struct ListPool
{
    QStringList& words;
    QStringList& translations;

    int size() const { return int(words.size()); }
    QString word(int entry) const { return words[entry]; }
    QString translation(int entry) const { return translations[entry]; }
    void remove(int entry)
    {
        words.removeAt(entry);
        translations.removeAt(entry);
    }
};

// The pool of a test as the indices of the rows not yet asked.
struct RowPool
{
    const CompactRows& rows;
    QList<int>& indices;

    int size() const { return int(indices.size()); }
    QString word(int entry) const { return rows.cell(indices[entry], 0).toString(); }
    QString translation(int entry) const { return rows.cell(indices[entry], 1).toString(); }
    void remove(int entry) { indices.removeAt(entry); }
};

template <class Pool>
Question takeFrom(Pool pool, QList<int>& numbers, std::mt19937& random)
{
    Q_ASSERT(pool.size() >= choiceCount);
    const int size = pool.size();
    numbers.resize(size);
    std::iota(numbers.begin(), numbers.end(), 0);

    // Only the first ten places of the shuffled work list are used, so only they are shuffled: each is a
    // uniformly drawn, distinct pool entry, the first one being the question. An entry drawn for a choice
    // whose French reads as the question's is set aside behind the places still to draw from, so that every
    // choice is drawn uniformly from the entries that are left and may be offered; only the entries looked
    // at are compared, which keeps a draw from a long list quick.
    std::uniform_int_distribution<int> pickQuestion(0, size - 1);
    std::swap(numbers[0], numbers[pickQuestion(random)]);
    const QString askedAs = readAs(pool.translation(numbers[0]));
    int end = size;
    bool setAsideAllowed = false;
    for (int i = 1; i < choiceCount;) {
        if (i == end) {
            // Every entry left reads as the question's French: they are offered after all, since a question
            // with fewer than ten choices cannot be shown.
            end = size;
            setAsideAllowed = true;
        }
        std::uniform_int_distribution<int> pick(i, end - 1);
        std::swap(numbers[i], numbers[pick(random)]);
        if (!setAsideAllowed && readAs(pool.translation(numbers[i])) == askedAs) {
            --end;
            std::swap(numbers[i], numbers[end]);
            continue;
        }
        ++i;
    }

    const int asked = numbers[0];
    Question question;
    question.french = pool.translation(asked);
    question.answer = pool.word(asked);
    for (int i = 0; i < choiceCount; ++i) {
        question.choices.append(pool.word(numbers[i]));
    }
    std::shuffle(question.choices.begin(), question.choices.end(), random);

    pool.remove(asked);
    numbers.removeAt(asked);
    return question;
}

} // namespace

Question take(QStringList& words, QStringList& translations, QList<int>& numbers, std::mt19937& random)
{
    Q_ASSERT(words.size() == translations.size());
    return takeFrom(ListPool{words, translations}, numbers, random);
}

Question take(const CompactRows& rows, QList<int>& pool, QList<int>& numbers, std::mt19937& random)
{
    return takeFrom(RowPool{rows, pool}, numbers, random);
}

} // namespace QuestionDraw
