#include "vocabulary/VocabularyTable.h"

#include "common/RecordFile.h"

#include <QLocale>

#include <algorithm>
#include <string_view>
#include <vector>

namespace VocabularyTable {

VocabularyRow rowOf(QStringView line)
{
    RecordFile::Fields fields = RecordFile::split(line);
    return {std::move(fields.first), std::move(fields.second)};
}

VocabularyRows fromLines(const QStringList& lines)
{
    VocabularyRows rows;
    rows.reserve(lines.size());
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            rows.append(rowOf(line));
        }
    }
    return rows;
}

QStringList toLines(const VocabularyRows& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const VocabularyRow& row : rows) {
        lines.append(RecordFile::join(row.english, row.french));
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

void sort(CompactRows& rows, int column)
{
    Sorting sorting(std::move(rows), column);
    while (sorting.step()) {
    }
    rows = sorting.takeRows();
}

void sort(VocabularyRows& rows, int column)
{
    CompactRows compact(rows);
    sort(compact, column);
    rows = compact.toList();
}

Sorting::Sorting(CompactRows rows, int column, qsizetype stepSize)
    : m_rows(std::move(rows))
    , m_column(column)
    , m_stepSize(qMax(stepSize, qsizetype(1)))
{
    const qsizetype count = m_rows.size();
    m_keys.reserve(size_t(count));
    qsizetype passes = 0;
    for (qsizetype width = m_stepSize; width < count; width *= 2) {
        ++passes;
    }
    // Folding, sorting the runs, each merge pass and gathering each touch every row once.
    m_total = count * (3 + passes);
}

bool Sorting::less(const Key& a, const Key& b)
{
    if (a.prefix != b.prefix) {
        return a.prefix < b.prefix;
    }
    return std::u16string_view(a.text, a.size) < std::u16string_view(b.text, b.size);
}

bool Sorting::step()
{
    switch (m_phase) {
    case Phase::Folding:
        fold();
        break;
    case Phase::Runs:
        sortRun();
        break;
    case Phase::Merging:
        mergePairs();
        break;
    case Phase::Gathering:
        gather();
        break;
    case Phase::Done:
        break;
    }
    return m_phase != Phase::Done;
}

int Sorting::progress() const
{
    return m_total == 0 ? 1000 : int(m_done * 1000 / m_total);
}

CompactRows Sorting::takeRows()
{
    return std::move(m_sorted);
}

void Sorting::fold()
{
    const qsizetype end = qMin(m_next + m_stepSize, m_rows.size());
    for (qsizetype i = m_next; i < end; ++i) {
        // Most cells fold to themselves: their key points at the cell's own text in the rows' buffer, which
        // the sort holds unchanged until it is done. Only the folded texts that differ are kept apart.
        const QStringView view = m_rows.cell(i, m_column);
        const QString cell = QString::fromRawData(view.data(), view.size());
        QString folded = cell.toCaseFolded();
        QStringView text = view;
        if (folded.constData() != cell.constData()) {
            m_folded.append(std::move(folded));
            text = m_folded.last();
        }
        quint64 prefix = 0;
        for (qsizetype k = 0; k < 4; ++k) {
            prefix = (prefix << 16) | (k < text.size() ? text[k].unicode() : 0u);
        }
        m_keys.push_back({prefix, reinterpret_cast<const char16_t*>(text.data()), quint32(text.size()), quint32(i)});
    }
    advance(end - m_next);
    m_next = end;
    if (m_next == m_rows.size()) {
        m_phase = Phase::Runs;
        m_next = 0;
    }
}

void Sorting::sortRun()
{
    const qsizetype count = qsizetype(m_keys.size());
    const qsizetype end = qMin(m_next + m_stepSize, count);
    std::stable_sort(m_keys.begin() + m_next, m_keys.begin() + end, less);
    advance(end - m_next);
    m_next = end;
    if (m_next == count) {
        m_phase = Phase::Merging;
        m_merged.reserve(m_keys.size());
        startPass(m_stepSize);
    }
}

void Sorting::mergePairs()
{
    const qsizetype count = qsizetype(m_keys.size());
    if (m_width >= count) {
        m_phase = Phase::Gathering;
        m_next = 0;
        m_merged = {};
        m_order.reserve(size_t(count));
        return;
    }
    // A pass merges pairs of neighbouring runs, writing the keys in order from the first, so they are
    // appended. A step merges a step's worth of keys and may stop inside a pair; on equal keys the left
    // run goes first, which keeps the sort stable.
    qsizetype budget = m_stepSize;
    while (budget > 0 && m_next < count) {
        const qsizetype middle = qMin(m_next + m_width, count);
        const qsizetype last = qMin(m_next + 2 * m_width, count);
        for (; budget > 0 && (m_left < middle || m_right < last); --budget) {
            if (m_right == last || (m_left < middle && !less(m_keys[size_t(m_right)], m_keys[size_t(m_left)]))) {
                m_merged.push_back(m_keys[size_t(m_left++)]);
            } else {
                m_merged.push_back(m_keys[size_t(m_right++)]);
            }
        }
        if (m_left == middle && m_right == last) {
            m_next = last;
            m_left = last;
            m_right = qMin(last + m_width, count);
        }
    }
    advance(m_stepSize - budget);
    if (m_next == count) {
        m_keys.swap(m_merged);
        startPass(m_width * 2);
    }
}

void Sorting::startPass(qsizetype width)
{
    m_width = width;
    m_next = 0;
    m_left = 0;
    m_right = qMin(width, qsizetype(m_keys.size()));
    m_merged.clear();
}

void Sorting::gather()
{
    const qsizetype count = qsizetype(m_keys.size());
    const qsizetype end = qMin(m_next + m_stepSize, count);
    for (qsizetype i = m_next; i < end; ++i) {
        m_order.push_back(m_keys[size_t(i)].index);
    }
    advance(end - m_next);
    m_next = end;
    if (m_next == count) {
        // The sorted rows share the text of the rows as they came: only where each row lies is copied.
        m_phase = Phase::Done;
        m_sorted = m_rows.reordered(m_order);
        m_rows = {};
        m_order = {};
        m_folded = {};
        m_keys = {};
    }
}

QString groupedCount(qsizetype count)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}

} // namespace VocabularyTable
