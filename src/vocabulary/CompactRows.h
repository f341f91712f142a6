#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringEncoder>

#include <vector>

// One pair of the vocabulary: column 0 the English word or phrase, column 1 its French translation.
struct VocabularyRow
{
    QString english;
    QString french;

    const QString& cell(int column) const { return column == 0 ? english : french; }
    QString& cell(int column) { return column == 0 ? english : french; }
    bool operator==(const VocabularyRow&) const = default;
};

// A short list of pairs held one by one, such as the built-in list.
using VocabularyRows = QList<VocabularyRow>;

// The rows of the vocabulary as the program keeps them, however many there are: the text of every cell in
// one UTF-16 buffer, and for each row where its two cells lie in it. A million rows cost the buffer and
// sixteen bytes each, rather than two strings of their own apiece. A copy shares the buffer and the row list
// until one of the two changes, so handing the rows on (to a sort, to a test's pool) copies nothing.
//
// The text of a file is taken as the buffer itself: the rows read from it point into it, and what lies
// between the cells (tabs, line ends, fields after the second) is left there unused. A changed cell gets
// new room at the end of the buffer; once more of it is unused than used, it is packed again.
class CompactRows
{
public:
    CompactRows() = default;
    // A few rows given one by one (the built-in list, a table made by hand).
    CompactRows(const VocabularyRows& rows);

    // Takes text in the record format as its buffer and makes the rows of its lines from first on, at most
    // maxLines of them (empty lines hold no row and are passed over; a line's first cell is the text before
    // its first tab, its second the text up to the next tab). Returns where the next line starts.
    void takeText(QString text);
    qsizetype addLines(qsizetype from, qsizetype maxLines);
    // The rows of a whole text in the record format.
    static CompactRows fromText(QString text);

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The cell's text where it lies: good until the rows next change.
    QStringView cell(qsizetype row, int column) const
    {
        const Span span = m_rows.at(row).cells[column];
        return QStringView(m_text.constData() + span.start, span.size);
    }
    VocabularyRow row(qsizetype row) const;
    VocabularyRows toList() const;

    void append(QStringView english, QStringView french);
    // False when the cell held that text already.
    bool setCell(qsizetype row, int column, QStringView text);
    void removeAt(qsizetype row);
    // The same rows taken in the given order: order[k] is the row that comes k-th.
    CompactRows reordered(const std::vector<quint32>& order) const;

    // The rows as a vocabulary file or word list holds them (each row's two cells joined by a tab and
    // ended by a line feed, in UTF-8), made a piece at a time so that no copy of the whole is needed.
    class FileBytes
    {
    public:
        explicit FileBytes(const CompactRows& rows);
        // The next piece; empty once everything has been given.
        QByteArrayView next();

    private:
        const CompactRows& m_rows;
        QStringEncoder m_encoder;
        QByteArray m_piece;
        qsizetype m_next = 0;
    };

    friend bool operator==(const CompactRows& a, const CompactRows& b);
    friend bool operator==(const CompactRows& a, const VocabularyRows& b);

private:
    // Where a cell lies in the buffer. A buffer of more than 4G characters is never made: a file Tavelo
    // reads holds at most 256 MB, and the buffer is packed long before its unused part grows that large.
    struct Span
    {
        quint32 start = 0;
        quint32 size = 0;
    };
    struct Row
    {
        Span cells[2];
    };

    Span store(QStringView text);
    void packIfWasteful();

    QString m_text;
    QList<Row> m_rows;
    qsizetype m_unused = 0; // characters of the buffer that no cell holds
};
