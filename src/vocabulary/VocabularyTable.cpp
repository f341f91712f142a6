#include "vocabulary/VocabularyTable.h"

#include "common/RecordFile.h"

#include <QLocale>

#include <algorithm>
#include <string_view>
#include <vector>

namespace VocabularyTable {

VocabularyRows fromLines(const QStringList& lines)
{
    const QStringList used = RecordFile::untilFirstEmpty(lines);
    VocabularyRows rows;
    rows.reserve(used.size());
    for (const QString& line : used) {
        RecordFile::Fields fields = RecordFile::split(line);
        rows.append({std::move(fields.first), std::move(fields.second)});
    }
    return rows;
}

QStringList toLines(const VocabularyRows& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const VocabularyRow& row : rows) {
        lines.append(RecordFile::join(row.word, row.translation));
    }
    return lines;
}

bool lessThan(const QString& a, const QString& b)
{
    const QString foldedA = a.toCaseFolded();
    const QString foldedB = b.toCaseFolded();
    return std::u16string_view(reinterpret_cast<const char16_t*>(foldedA.utf16()), size_t(foldedA.size()))
           < std::u16string_view(reinterpret_cast<const char16_t*>(foldedB.utf16()), size_t(foldedB.size()));
}

void sort(VocabularyRows& rows, int column)
{
    // Each key is folded once, and compared as plain UTF-16, which keeps a sort of 100,000 rows quick.
    QStringList folded;
    folded.reserve(rows.size());
    struct Key
    {
        std::u16string_view text;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        folded.append(rows[i].cell(column).toCaseFolded());
        const QString& key = folded.last();
        keys.push_back({{reinterpret_cast<const char16_t*>(key.utf16()), size_t(key.size())}, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.text < b.text; });
    VocabularyRows sorted;
    sorted.reserve(rows.size());
    for (const Key& key : keys) {
        sorted.append(std::move(rows[key.index]));
    }
    rows = std::move(sorted);
}

QString groupedCount(qsizetype count)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}

} // namespace VocabularyTable
