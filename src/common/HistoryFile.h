#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The history of finished tests: one line per test, in the order the tests were finished, fields separated
// by a single tab:
//
//     2026-12-13T10:01:20+01:00<TAB>85<TAB>+le chat<TAB>-la pomme<TAB>...
//
// first when the test was finished (ISO 8601, with the offset from UTC of that moment), then its points,
// then the French of each question in the order asked, prefixed "+" when it was answered right and "-" when
// it was missed. A line that does not read as such a record (edited by hand, or cut short) is passed over,
// never mended.
namespace HistoryFile {

inline constexpr char fileName[] = "tavelohistory.txt";

// The points a test of twenty questions can come to: every answer wrong, every answer right.
inline constexpr int lowestPoints = -20;
inline constexpr int highestPoints = 100;

// A question of a finished test: its French, and whether the player's answer was right.
struct Word
{
    QString french;
    bool right = false;

    bool operator==(const Word&) const = default;
};

struct Record
{
    QDateTime when;
    int points = 0;
    QList<Word> words;
};

// The record's line, without a line break. A tab or line break in a word becomes a space, so the line
// stays one record.
QString format(const Record& record);

// The record a line holds, or nothing when it holds none: too few fields, a date that is not one, points
// that are not a whole number from lowestPoints to highestPoints, or a word without its "+" or "-".
std::optional<Record> parse(QStringView line);

// The records of a file's lines, in order; skipped counts the lines that are neither blank nor a record.
QList<Record> parseLines(const QStringList& lines, int* skipped = nullptr);

// A word the player missed, how often it was missed and how often it was asked in all.
struct MissedWord
{
    QString french;
    int missed = 0;
    int asked = 0;

    bool operator==(const MissedWord&) const = default;
};

// The words missed most often, at most count of them: the most misses first; among as many misses, the
// word asked fewer times first, since more of its answers were wrong; then in alphabetical order, accents
// and case aside. The same French written with its accents composed or decomposed counts as one word,
// shown as it was last asked. Words never missed are not listed.
QList<MissedWord> mostMissed(const QList<Record>& records, int count = 10);

// The average points of the last count records (of them all when there are fewer); 0 when there are none.
double averageOfLast(const QList<Record>& records, int count = 10);

} // namespace HistoryFile
