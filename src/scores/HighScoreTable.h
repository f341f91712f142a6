#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One entry of the top-ten table. Both cells are text: a score is turned into a number only when scores
// are compared, so whatever stands in the file ("007", " ", nothing at all) is written back unchanged.
struct ScoreRow
{
    QString name;
    QString score;

    const QString& cell(int column) const { return column == 0 ? name : score; }
    QString& cell(int column) { return column == 0 ? name : score; }
    bool operator==(const ScoreRow&) const = default;
};

using ScoreRows = QList<ScoreRow>;

namespace HighScoreTable {

// Rows of the table at rest, and the lines of its file.
inline constexpr int tableRows = 10;

// The number at the start of a score text: optional blanks, an optional sign, decimal digits and an
// optional fraction. Anything else, the empty text and " " included, counts as 0.
double scoreValue(QStringView score);

// Whether a finished test's score enters the table whose tenth row holds tenthScore: it must be above
// zero and strictly above that row's score, so matching the tenth entry is not enough.
bool qualifies(int points, QStringView tenthScore);

// How the game writes a score into the table.
QString scoreText(int points);

// Bubble sort, best first: passes run from the bottom pair up to the top pair and repeat until a pass
// exchanges nothing. Equal scores are never exchanged, so a new entry appended last settles below every
// older entry with the same score, and a table that was out of order comes out wholly ordered.
void sortScores(ScoreRows& rows);

// The ten rows held by the lines of the file. A missing line gives an empty row; a line without a tab is
// all name; text after a second tab and lines after the tenth are not used. Nothing is trimmed or sorted.
ScoreRows fromLines(const QStringList& lines);

// The lines of the file: the first ten rows, name, tab, score. A row beyond the tenth is never written.
QStringList toLines(const ScoreRows& rows);

// A new file: ten rows with a blank name and the score 0.
QStringList defaultLines();

} // namespace HighScoreTable
