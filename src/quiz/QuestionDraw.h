#pragma once

#include "vocabulary/CompactRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <random>

// Choosing questions from the pool of a test: the words and translations of the vocabulary rows not yet
// asked, entry for entry. Every draw takes one row out of the pool, so no row is asked twice in a test and
// an asked row is never offered again as a wrong choice. Nor is a row whose French reads as the question's:
// its word would be a second right answer, marked wrong.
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

// Whether two French cells read as the same French to the player: compared after NFC, without surrounding
// spaces, without one trailing hint in parentheses ("santé (f)" reads as "santé"), and ignoring letter case.
bool sameFrench(const QString& a, const QString& b);

// Draws one question from a pool of at least ten entries. The question is a uniformly drawn entry, and the
// nine other choices are drawn uniformly from the entries whose French does not read as the question's.
// Where fewer than nine such entries are left, all of them are offered and the rest of the ten choices is
// drawn from those that do read as the question's French, so a question always offers ten. numbers is a work list of pool indices,
// rewritten on every draw; it ends one entry shorter, like the pool.
Question take(QStringList& words, QStringList& translations, QList<int>& numbers, std::mt19937& random);

// The same draw from a pool held as the indices of vocabulary rows: the rows stay where they are, and the
// drawn row's index leaves the pool.
Question take(const CompactRows& rows, QList<int>& pool, QList<int>& numbers, std::mt19937& random);

} // namespace QuestionDraw
