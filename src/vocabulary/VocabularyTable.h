#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One pair of the vocabulary: column 0 the English word or phrase, column 1 its French translation.
struct VocabularyRow
{
    QString word;
    QString translation;

    const QString& cell(int column) const { return column == 0 ? word : translation; }
    QString& cell(int column) { return column == 0 ? word : translation; }
    bool operator==(const VocabularyRow&) const = default;
};

using VocabularyRows = QList<VocabularyRow>;

namespace VocabularyTable {

// Rows of a vocabulary file or word list: one per line until the first empty line.
VocabularyRows fromLines(const QStringList& lines);
QStringList toLines(const VocabularyRows& rows);

// Order of Sort Table: letter case ignored, otherwise character by character.
bool lessThan(const QString& a, const QString& b);

// Stable ascending sort by the text of one column.
void sort(VocabularyRows& rows, int column);

// A row count as the row-count label shows it after most commands: digits grouped in threes (1,024).
QString groupedCount(qsizetype count);

} // namespace VocabularyTable
