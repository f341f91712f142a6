/*
 * Turns history records into tab-separated lines and back, and summarises a list of parsed
 * records. format writes the date with an explicit offset and flattens each word onto one line, so
 * parse can read the line back as the same record. parse rejects any line whose fields do not fit.
 * parseLines runs each non-blank line through parse and counts the failures. mostMissed and
 * averageOfLast work on the resulting list, which keeps file order, oldest first.
 */
#include "common/HistoryFile.h"

#include "common/OneLine.h"

#include <QHash>

#include <algorithm>

namespace HistoryFile {

namespace {

// A word as it is sorted among others: without accents, in no particular case.
QString sortingKey(const QString& french)
{
    // Form D splits an accented letter into its base letter and a combining mark, so dropping the
    // marks turns "é" into "e".
    const QString decomposed = french.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark()) {
            key += c;
        }
    }
    // Case folding comes after the marks are stripped, so "Été" and "ete" both give "ete".
    return key.toCaseFolded();
}

} // namespace

QString format(const Record& record)
{
    // The moment with its offset written out, so the line tells the hour the player saw on the clock; an
    // offset of zero too, which Qt would write as "Z".
    const QDateTime when = record.when.toOffsetFromUtc(record.when.offsetFromUtc());
    QString line = when.toString(Qt::ISODate);
    if (line.endsWith(u'Z')) {
        line.chop(1);
        line += QStringLiteral("+00:00");
    }
    // Points are a plain integer and may be negative, as "-4".
    line += u'\t' + QString::number(record.points);
    for (const Word& word : record.words) {
        line += u'\t';
        line += word.right ? u'+' : u'-';
        // OneLine turns any tab or line break in the word into a space, so a word can never add a
        // field or a line. The sign comes first because parse reads it from the field's first
        // character.
        line += OneLine::text(word.french);
    }
    return line;
}

std::optional<Record> parse(QStringView line)
{
    // Splitting keeps empty fields, so two tabs in a row give an empty word field, which fails the
    // sign check below.
    const QList<QStringView> fields = line.split(u'\t');
    // A record needs the date, the points and at least one word field.
    if (fields.size() < 3) {
        return std::nullopt;
    }
    Record record;
    // Only the date and the points are trimmed; a word is taken exactly as it stands after its
    // sign.
    record.when = QDateTime::fromString(fields[0].trimmed().toString(), Qt::ISODate);
    if (!record.when.isValid()) {
        return std::nullopt;
    }
    bool number = false;
    record.points = fields[1].trimmed().toInt(&number);
    if (!number || record.points < lowestPoints || record.points > highestPoints) {
        return std::nullopt;
    }
    record.words.reserve(fields.size() - 2);
    for (qsizetype i = 2; i < fields.size(); ++i) {
        const QStringView field = fields[i];
        if (field.isEmpty() || (field[0] != u'+' && field[0] != u'-')) {
            return std::nullopt;
        }
        // The sign is dropped. "+" alone gives an empty French word, which mostMissed passes over.
        record.words.append({field.mid(1).toString(), field[0] == u'+'});
    }
    return record;
}

QList<Record> parseLines(const QStringList& lines, int* skipped)
{
    QList<Record> records;
    int damaged = 0;
    for (const QString& line : lines) {
        // Blank or whitespace-only lines, such as a trailing empty one, are neither records nor
        // counted as skipped.
        if (line.trimmed().isEmpty()) {
            continue;
        }
        if (std::optional<Record> record = parse(line)) {
            records.append(std::move(*record));
        } else {
            ++damaged;
        }
    }
    if (skipped != nullptr) {
        *skipped = damaged;
    }
    return records;
}

QList<MissedWord> mostMissed(const QList<Record>& records, int count)
{
    // The key is the composed form, so "é" as one character and as "e" plus a mark share one
    // tally. The value is the word's place in the list, which keeps first-seen order until the
    // sort.
    QHash<QString, qsizetype> indexOf; // by the word's composed form
    QList<MissedWord> words;
    for (const Record& record : records) {
        for (const Word& word : record.words) {
            if (word.french.isEmpty()) {
                continue;
            }
            const QString composed = word.french.normalized(QString::NormalizationForm_C);
            auto found = indexOf.find(composed);
            if (found == indexOf.end()) {
                found = indexOf.insert(composed, words.size());
                words.append(MissedWord{});
            }
            MissedWord& tally = words[*found];
            // This is overwritten on every sighting, so the tally shows the spelling last met in
            // record order.
            tally.french = word.french;
            ++tally.asked;
            // A word asked three times and missed twice ends with missed 2 and asked 3.
            tally.missed += word.right ? 0 : 1;
        }
    }
    // Words are removed only after counting, so asked still includes every right answer.
    words.removeIf([](const MissedWord& word) { return word.missed == 0; });
    std::sort(words.begin(), words.end(), [](const MissedWord& a, const MissedWord& b) {
        if (a.missed != b.missed) {
            // A word missed 2 of 2 times comes before one missed 2 of 5 times.
            return a.missed > b.missed;
        }
        if (a.asked != b.asked) {
            return a.asked < b.asked;
        }
        const int byKey = sortingKey(a.french).compare(sortingKey(b.french));
        // The exact comparison breaks ties between words equal apart from accents or case, so the
        // order does not depend on the input order.
        return byKey != 0 ? byKey < 0 : a.french < b.french;
    });
    // A negative count is taken as zero and gives an empty list.
    words.resize(std::min(words.size(), qsizetype(std::max(count, 0))));
    return words;
}

double averageOfLast(const QList<Record>& records, int count)
{
    // The last records are the newest, since records keep file order.
    const qsizetype taken = std::min(records.size(), qsizetype(std::max(count, 0)));
    if (taken == 0) {
        return 0;
    }
    double total = 0;
    for (qsizetype i = records.size() - taken; i < records.size(); ++i) {
        total += records[i].points;
    }
    // Points 85, 60 and 70 give 215 / 3, about 71.67.
    return total / double(taken);
}

} // namespace HistoryFile
