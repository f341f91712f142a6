/*
 * Turns the high-score file's lines into rows and back, and orders rows by score while keeping
 * both cells as text. fromLines and toLines split and join each line through RecordFile and hold
 * the table to tableRows entries. scoreValue reads the leading number of a score text; qualifies
 * and sortScores compare scores only through it.
 */
#include "scores/HighScoreTable.h"

#include "common/RecordFile.h"

#include <utility>

namespace HighScoreTable {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double scoreValue(QStringView score)
{
    const qsizetype size = score.size();
    qsizetype i = 0;
    while (i < size && (score[i] == u' ' || score[i] == u'\t')) {
        ++i;
    }
    // start lies after the blanks, so the sign is part of the slice. For " -12.5x", digits is 3
    // and the slice "-12.5" gives -12.5.
    const qsizetype start = i;
    if (i < size && (score[i] == u'+' || score[i] == u'-')) {
        ++i;
    }
    int digits = 0;
    for (; i < size && isDigit(score[i]); ++i) {
        ++digits;
    }
    if (i < size && score[i] == u'.') {
        for (++i; i < size && isDigit(score[i]); ++i) {
            ++digits;
        }
    }
    // A sign or a point on its own is not a number.
    if (digits == 0) {
        return 0.0;
    }
    bool ok = false;
    // Only the scanned prefix is converted, so trailing text such as "x" is ignored.
    const double value = score.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

bool qualifies(int points, QStringView tenthScore)
{
    // With a tenth score of "50", 50 points fails and 51 qualifies.
    return points > 0 && scoreValue(tenthScore) < double(points);
}

QString scoreText(int points)
{
    return QString::number(points);
}

void sortScores(ScoreRows& rows)
{
    // Each value is worked out once; it travels with its row when rows are exchanged.
    QList<double> values;
    values.reserve(rows.size());
    for (const ScoreRow& row : rows) {
        values.append(scoreValue(row.score));
    }
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        // A row can climb many places in one pass but sinks only one, so passes repeat; the strict
        // < never swaps equal scores.
        for (qsizetype r = rows.size() - 1; r >= 1; --r) {
            if (values[r - 1] < values[r]) {
                std::swap(rows[r - 1], rows[r]);
                std::swap(values[r - 1], values[r]);
                exchanged = true;
            }
        }
    }
}

ScoreRows fromLines(const QStringList& lines)
{
    ScoreRows rows;
    rows.reserve(tableRows);
    for (int i = 0; i < tableRows; ++i) {
        // A line index past the end gives an empty view and so an empty row.
        RecordFile::Fields fields = RecordFile::split(i < lines.size() ? QStringView(lines[i]) : QStringView());
        rows.append({std::move(fields.first), std::move(fields.second)});
    }
    return rows;
}

QStringList toLines(const ScoreRows& rows)
{
    QStringList lines;
    const qsizetype count = qMin(rows.size(), qsizetype(tableRows));
    lines.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        lines.append(RecordFile::join(rows[i].name, rows[i].score));
    }
    return lines;
}

QStringList defaultLines()
{
    return QStringList(tableRows, RecordFile::join(QStringLiteral(" "), QStringLiteral("0")));
}

} // namespace HighScoreTable
