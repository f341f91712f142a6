/*
 * Keeps two-cell vocabulary rows as spans into one UTF-16 text buffer instead of as separate
 * strings. Rows come from a list, from appends, or from tab-separated text that addLines cuts into
 * spans in place. Setting a cell appends its new text at the buffer's end; setting and removing
 * count the characters no row refers to any more, and packIfWasteful rebuilds the buffer once that
 * waste grows large. FileBytes writes the rows back as tab-separated UTF-8 lines, piece by piece.
 */
#include "vocabulary/CompactRows.h"

#include <limits>

namespace {

// How much of the file form of the rows a piece holds, at the least.
constexpr qsizetype pieceBytes = 1 << 20;

// Below this many unused characters the buffer is never packed: the waste is too small to matter.
constexpr qsizetype packingThreshold = 1 << 16;

} // namespace

CompactRows::CompactRows(const VocabularyRows& rows)
{
    qsizetype characters = 0;
    for (const VocabularyRow& row : rows) {
        characters += row.english.size() + row.french.size();
    }
    m_text.reserve(characters);
    m_rows.reserve(rows.size());
    for (const VocabularyRow& row : rows) {
        append(row.english, row.french);
    }
}

void CompactRows::takeText(QString text)
{
    // Spans hold 32-bit offsets. All of the text starts as unused, and addLines subtracts what its
    // rows use.
    Q_ASSERT(text.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    m_rows.clear();
    m_text = std::move(text);
    m_unused = m_text.size();
}

// Reads at most maxLines lines, empty ones included, starting at from. It returns where the next
// unread line begins, so a caller can go on from there in steps.
qsizetype CompactRows::addLines(qsizetype from, qsizetype maxLines)
{
    const char16_t* const text = reinterpret_cast<const char16_t*>(m_text.constData());
    const qsizetype size = m_text.size();
    qsizetype i = from;
    for (qsizetype lines = 0; lines < maxLines && i < size; ++lines) {
        // One line: its cells are the text before the first tab and the text from there to the next tab or
        // the line's end; whatever follows a second tab is no part of the row.
        const qsizetype start = i;
        qsizetype firstTab = -1;
        qsizetype secondTab = -1;
        for (; i < size; ++i) {
            const char16_t c = text[i];
            // Tab, line feed and carriage return all lie at or below carriage return, so one test
            // lets ordinary text through.
            if (c > u'\r') {
                continue; // most characters: one comparison
            }
            if (c == u'\n' || c == u'\r') {
                break;
            }
            if (c == u'\t') {
                if (firstTab < 0) {
                    firstTab = i;
                } else if (secondTab < 0) {
                    secondTab = i;
                }
            }
        }
        const qsizetype end = i;
        if (i < size) {
            // A carriage return and the line feed after it end one line. For a, CR, LF, b, the
            // break at 1 moves i to 3, where b begins.
            i += text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 2 : 1;
        }
        if (end == start) {
            continue; // an empty line holds no row
        }
        Row row;
        // A line without a tab is all first cell, and its second cell is empty, placed at the
        // line's end. For cat, tab, chat the cells are {0,3} and {4,4}.
        if (firstTab < 0) {
            row.cells[0] = {quint32(start), quint32(end - start)};
            row.cells[1] = {quint32(end), 0};
        } else {
            const qsizetype secondEnd = secondTab < 0 ? end : secondTab;
            row.cells[0] = {quint32(start), quint32(firstTab - start)};
            row.cells[1] = {quint32(firstTab + 1), quint32(secondEnd - firstTab - 1)};
        }
        // Tabs, line breaks and any text after a second tab stay counted as unused, so packing
        // drops them.
        m_unused -= row.cells[0].size + row.cells[1].size;
        m_rows.append(row);
    }
    return i;
}

CompactRows CompactRows::fromText(QString text)
{
    CompactRows rows;
    rows.takeText(std::move(text));
    rows.addLines(0, std::numeric_limits<qsizetype>::max());
    return rows;
}

VocabularyRow CompactRows::row(qsizetype row) const
{
    return {cell(row, 0).toString(), cell(row, 1).toString()};
}

VocabularyRows CompactRows::toList() const
{
    VocabularyRows list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) {
        list.append(row(i));
    }
    return list;
}

CompactRows::Span CompactRows::store(QStringView text)
{
    // Text that lies in the buffer itself is copied out first: the buffer may move as it grows.
    if (text.data() >= m_text.constData() && text.data() < m_text.constData() + m_text.size()) {
        return store(text.toString());
    }
    // Text only ever goes to the buffer's end, so the spans of other rows stay valid.
    Q_ASSERT(m_text.size() + text.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    const Span span{quint32(m_text.size()), quint32(text.size())};
    m_text.append(text);
    return span;
}

void CompactRows::append(QStringView english, QStringView french)
{
    Row row;
    row.cells[0] = store(english);
    row.cells[1] = store(french);
    m_rows.append(row);
    packIfWasteful();
}

bool CompactRows::setCell(qsizetype row, int column, QStringView text)
{
    // Unchanged text leaves the buffer alone and reports false. Otherwise the old span's
    // characters become unused and the new text is appended.
    if (cell(row, column) == text) {
        return false;
    }
    m_unused += m_rows.at(row).cells[column].size;
    const Span span = store(text);
    m_rows[row].cells[column] = span;
    packIfWasteful();
    return true;
}

void CompactRows::removeAt(qsizetype row)
{
    const Row& removed = m_rows.at(row);
    m_unused += removed.cells[0].size + removed.cells[1].size;
    m_rows.removeAt(row);
    packIfWasteful();
}

// order[k] names the row that goes to place k. The result takes the same text and spans, so no
// cell text is rewritten.
CompactRows CompactRows::reordered(const std::vector<quint32>& order) const
{
    Q_ASSERT(qsizetype(order.size()) == size());
    CompactRows rows;
    rows.m_text = m_text;
    rows.m_unused = m_unused;
    rows.m_rows.resize(size());
    Row* out = rows.m_rows.data();
    for (const quint32 index : order) {
        *out++ = m_rows.at(index);
    }
    return rows;
}

void CompactRows::packIfWasteful()
{
    // Packs only when at least 65536 characters are unused and they are over half the buffer. With
    // a buffer of 100000, 70000 unused packs it to 30000, while 60000 unused does not.
    if (m_unused < packingThreshold || m_unused <= m_text.size() / 2) {
        return;
    }
    QString packed;
    packed.reserve(m_text.size() - m_unused);
    for (Row& row : m_rows) {
        for (Span& span : row.cells) {
            const quint32 start = quint32(packed.size());
            packed.append(QStringView(m_text.constData() + span.start, span.size));
            span.start = start;
        }
    }
    m_text = std::move(packed);
    m_unused = 0;
}

CompactRows::FileBytes::FileBytes(const CompactRows& rows)
    : m_rows(rows)
    , m_encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless)
{
}

// Encodes whole rows until the piece reaches pieceBytes, so a piece may run past it by one row.
// The view points into m_piece, which the next call overwrites, and it is empty once every row is
// written.
QByteArrayView CompactRows::FileBytes::next()
{
    qsizetype used = 0;
    while (m_next < m_rows.size() && used < pieceBytes) {
        const QStringView english = m_rows.cell(m_next, 0);
        const QStringView french = m_rows.cell(m_next, 1);
        // A UTF-16 unit never takes more than three bytes of UTF-8.
        const qsizetype most = m_encoder.requiredSpace(english.size()) + m_encoder.requiredSpace(french.size()) + 2;
        if (m_piece.size() < used + most) {
            m_piece.resize(qMax(used + most, pieceBytes + most));
        }
        char* out = m_piece.data() + used;
        out = m_encoder.appendToBuffer(out, english);
        *out++ = '\t';
        out = m_encoder.appendToBuffer(out, french);
        *out++ = '\n';
        used = out - m_piece.constData();
        ++m_next;
    }
    return QByteArrayView(m_piece.constData(), used);
}

// Compares cell texts only, so collections whose buffers, spans or unused text differ are equal
// when their rows read the same.
bool operator==(const CompactRows& a, const CompactRows& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.cell(i, 0) != b.cell(i, 0) || a.cell(i, 1) != b.cell(i, 1)) {
            return false;
        }
    }
    return true;
}

bool operator==(const CompactRows& a, const VocabularyRows& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.cell(i, 0) != b.at(i).english || a.cell(i, 1) != b.at(i).french) {
            return false;
        }
    }
    return true;
}
