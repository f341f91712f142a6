#include "quiz/QuestionDraw.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace QuestionDraw {

Random seededRandom()
{
    std::random_device device;
    std::array<std::random_device::result_type, 8> entropy{};
    std::generate(entropy.begin(), entropy.end(), std::ref(device));
    std::seed_seq seed(entropy.begin(), entropy.end());
    return Random(seed);
}

Question take(QStringList& words, QStringList& translations, QList<int>& numbers, std::mt19937& random)
{
    Q_ASSERT(words.size() == translations.size() && words.size() >= choiceCount);
    const int size = int(words.size());
    numbers.resize(size);
    std::iota(numbers.begin(), numbers.end(), 0);

    // Only the first ten places of the shuffled work list are used, so only they are shuffled:
    // each is a uniformly drawn, distinct pool entry, the first one being the question.
    for (int i = 0; i < choiceCount; ++i) {
        std::uniform_int_distribution<int> pick(i, size - 1);
        std::swap(numbers[i], numbers[pick(random)]);
    }

    const int asked = numbers[0];
    Question question;
    question.french = translations[asked];
    question.answer = words[asked];
    for (int i = 0; i < choiceCount; ++i) {
        question.choices.append(words[numbers[i]]);
    }
    std::shuffle(question.choices.begin(), question.choices.end(), random);

    words.removeAt(asked);
    translations.removeAt(asked);
    numbers.removeAt(asked);
    return question;
}

} // namespace QuestionDraw
