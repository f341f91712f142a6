#pragma once

#include "vocabulary/CompactRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace VocabularyTable {

// Rows of a vocabulary file or word list: one per line. Empty lines hold no row and are passed over, so
// a blank line left in a file edited by hand costs none of the rows after it.
VocabularyRows fromLines(const QStringList& lines);
QStringList toLines(const VocabularyRows& rows);

// The row of a line that is not empty: the text before the first tab, and the text up to the next tab.
VocabularyRow rowOf(QStringView line);

// Order of Sort Table: letter case ignored, otherwise character by character.
bool lessThan(const QString& a, const QString& b);

// Stable ascending sort by the text of one column.
void sort(CompactRows& rows, int column);
void sort(VocabularyRows& rows, int column);

// The sort of Sort Table, done in steps so that sorting a long list can show its progress and be given
// up. Runs of stepSize rows are sorted one at a time and then merged pairwise, pass after pass, with
// stepSize keys merged in each step.
class Sorting
{
public:
    static constexpr qsizetype defaultStepSize = 1 << 16;

    Sorting(CompactRows rows, int column, qsizetype stepSize = defaultStepSize);

    // Does the next piece of the work; false once the rows are in order.
    bool step();
    // How much of the work is done, from 0 to 1000.
    int progress() const;
    // The rows in order, once step() has returned false.
    CompactRows takeRows();

private:
    // A row's folded text, led by its first four UTF-16 units packed into one number so that most
    // comparisons never reach the text itself.
    struct Key
    {
        quint64 prefix;
        const char16_t* text;
        quint32 size;
        quint32 index;
    };
    static bool less(const Key& a, const Key& b);

    enum class Phase { Folding, Runs, Merging, Gathering, Done };

    void fold();
    void sortRun();
    void mergePairs();
    void startPass(qsizetype width);
    void gather();
    void advance(qsizetype units) { m_done += units; }

    CompactRows m_rows;
    CompactRows m_sorted;
    std::vector<quint32> m_order; // the rows' indices in sorted order, as they are gathered
    int m_column;
    qsizetype m_stepSize;
    QStringList m_folded;
    std::vector<Key> m_keys;
    std::vector<Key> m_merged;
    Phase m_phase = Phase::Folding;
    qsizetype m_next = 0;  // the first row, key or pair the next step works on
    qsizetype m_width = 0; // length of the sorted runs being merged
    qsizetype m_left = 0;  // the next key of the pair's left run to be merged
    qsizetype m_right = 0; // the next key of its right run
    qsizetype m_done = 0;
    qsizetype m_total = 0;
};

// A row count as the row-count label shows it after most commands: digits grouped in threes (1,024).
QString groupedCount(qsizetype count);

} // namespace VocabularyTable
