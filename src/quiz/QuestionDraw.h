#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <random>

// Choosing questions from the pool of a test: the words and translations of the vocabulary rows not yet
// asked, entry for entry. Every draw takes one row out of the pool, so no row is asked twice in a test and
// an asked row is never offered again as a wrong choice.
namespace QuestionDraw {

inline constexpr int choiceCount = 10;

using Random = std::mt19937;

// A generator seeded from the system's entropy source, for play.
Random seededRandom();

struct Question
{
    QString french;      // the translation shown to the player
    QString answer;      // the word or phrase that is right
    QStringList choices; // ten words, the right one among them, in random order
};

// Draws one question from a pool of at least ten entries. numbers is a work list of pool indices,
// rewritten on every draw; it ends one entry shorter, like the pool.
Question take(QStringList& words, QStringList& translations, QList<int>& numbers, std::mt19937& random);

} // namespace QuestionDraw
