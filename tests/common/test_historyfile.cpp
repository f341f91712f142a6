/*
 * Checks how one test result is written as a history line and read back. `format` writes a record
 * (time with its UTC offset, points, and words each marked right or missed) as one tab-separated
 * line, and `parse` turns such a line back into a record or refuses it. Local helpers build
 * records from "+word" and "-word" texts and flatten a parsed record into one string, so a whole
 * record is checked with a single comparison. Further slots cover three more functions:
 * `parseLines`, which keeps the readable lines and counts some of the rest; `mostMissed`, which
 * ranks missed words across records; and `averageOfLast`, which averages the points of the latest
 * records.
 */
#include "common/HistoryFile.h"

#include <QTest>

using HistoryFile::MissedWord;
using HistoryFile::Record;
using HistoryFile::Word;

Q_DECLARE_METATYPE(QList<Word>)
Q_DECLARE_METATYPE(QList<MissedWord>)
Q_DECLARE_METATYPE(QList<Record>)

namespace {

// Turns an ISO 8601 literal into a QDateTime and ends the run with qFatal if it does not parse, so
// a mistyped date in test data cannot become an invalid time that later formats or compares oddly.
QDateTime at(const char* iso)
{
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    if (!when.isValid()) {
        qFatal("not a date: %s", iso);
    }
    return when;
}

// Words from "+word" and "-word" texts, as they stand in a line.
QList<Word> words(std::initializer_list<const char*> marked)
{
    QList<Word> list;
    for (const char* text : marked) {
        const QString word = QString::fromUtf8(text);
        // Only the first character is the mark, and mid(1) keeps the rest: "+-ment" gives the word
        // "-ment" marked right, and "--é" gives "-é" marked missed. Any first character other than
        // '+' counts as missed.
        list.append({word.mid(1), word.startsWith(u'+')});
    }
    return list;
}

// Every record built here has the same time, for tests where only points and words matter.
Record record(int points, std::initializer_list<const char*> marked)
{
    return {at("2026-01-01T12:00:00+01:00"), points, words(marked)};
}

// A record's fields in one text, to compare and to print.
QString described(const Record& record)
{
    // The time is shown in its own offset, and that offset is written by hand as ±HH:MM from
    // seconds. For -09:30 the offset is -34200, so the sign is '-', 34200 / 3600 gives 09, and
    // 34200 / 60 % 60 gives 30. A time read from 'Z' therefore shows +00:00.
    const int offset = record.when.offsetFromUtc();
    QString text = record.when.toOffsetFromUtc(offset).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
                   + QStringLiteral("%1%2:%3 %4")
                         .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                         .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                         .arg(std::abs(offset) / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(record.points);
    // Each word follows as " +word" or " -word", so spaces at the edges of a word stay visible in
    // the compared text.
    for (const Word& word : record.words) {
        text += (word.right ? QStringLiteral(" +") : QStringLiteral(" -")) + word.french;
    }
    return text;
}

} // namespace

class TestHistoryFile : public QObject
{
    Q_OBJECT

private slots:
    void formatsARecord_data();
    void formatsARecord();
    void readsARecord_data();
    void readsARecord();
    void passesOverWhatIsNotARecord_data();
    void passesOverWhatIsNotARecord();
    void aRecordReadsBackAsWritten_data();
    void aRecordReadsBackAsWritten();
    void linesGiveTheirRecordsAndCountTheRest();
    void mostMissed_data();
    void mostMissed();
    void averageOfLast_data();
    void averageOfLast();
};

// Each row gives the time, points and words, and the exact line `format` must produce. Fields are
// separated by tabs, the offset is always written as ±HH:MM even when the input said Z, negative
// points are kept, and each word is preceded by its + or - mark.
void TestHistoryFile::formatsARecord_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<Word>>("words");
    QTest::addColumn<QString>("line");

    QTest::newRow("right and missed") << at("2026-12-13T10:01:20+01:00") << 9 << words({"+le chat", "-la pomme"})
                                      << QStringLiteral("2026-12-13T10:01:20+01:00\t9\t+le chat\t-la pomme");
    QTest::newRow("nothing missed") << at("2026-06-30T23:59:59+02:00") << 10 << words({"+un", "+deux"})
                                    << QStringLiteral("2026-06-30T23:59:59+02:00\t10\t+un\t+deux");
    QTest::newRow("accents") << at("2026-02-01T08:00:00-05:00") << -2 << words({"-élève", "-où est la gare ?"})
                             << QStringLiteral("2026-02-01T08:00:00-05:00\t-2\t-élève\t-où est la gare ?");
    QTest::newRow("offset zero written out") << at("2026-03-01T09:30:00Z") << 5 << words({"+oui"})
                                             << QStringLiteral("2026-03-01T09:30:00+00:00\t5\t+oui");
    // A word may itself begin with a sign; only the first character written is the mark.
    QTest::newRow("word starting with a sign") << at("2026-03-01T09:30:00+01:00") << 4 << words({"+-ment", "--é"})
                                               << QStringLiteral("2026-03-01T09:30:00+01:00\t4\t+-ment\t--é");
    // This word is built directly rather than through words(), so its tab and newline reach
    // `format`, which must turn each one into a space to keep the record on one line.
    QTest::newRow("tab and break become spaces")
        << at("2026-03-01T09:30:00+01:00") << 4 << QList<Word>{{QStringLiteral("a\tb\nc"), true}}
        << QStringLiteral("2026-03-01T09:30:00+01:00\t4\t+a b c");
}

void TestHistoryFile::formatsARecord()
{
    QFETCH(QDateTime, when);
    QFETCH(int, points);
    QFETCH(QList<Word>, words);
    QFETCH(QString, line);
    QCOMPARE(HistoryFile::format({when, points, words}), line);
}

// Each row pairs a line with what described() must give for the parsed record. Spaces around the
// date and the points are tolerated, while spaces inside a word field belong to the word.
void TestHistoryFile::readsARecord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("record");

    QTest::newRow("as written") << QStringLiteral("2026-12-13T10:01:20+01:00\t9\t+le chat\t-la pomme")
                                << QStringLiteral("2026-12-13T10:01:20+01:00 9 +le chat -la pomme");
    QTest::newRow("nothing missed") << QStringLiteral("2026-12-13T10:01:20+01:00\t100\t+un\t+deux")
                                    << QStringLiteral("2026-12-13T10:01:20+01:00 100 +un +deux");
    QTest::newRow("everything missed") << QStringLiteral("2026-12-13T10:01:20+01:00\t-20\t-un\t-deux")
                                       << QStringLiteral("2026-12-13T10:01:20+01:00 -20 -un -deux");
    QTest::newRow("accents") << QStringLiteral("2026-12-13T10:01:20+01:00\t4\t-élève\t+Noël")
                             << QStringLiteral("2026-12-13T10:01:20+01:00 4 -élève +Noël");
    QTest::newRow("other offset kept") << QStringLiteral("2026-12-13T10:01:20-09:30\t0\t+oui")
                                       << QStringLiteral("2026-12-13T10:01:20-09:30 0 +oui");
    // A Z suffix parses as offset zero, which described() writes as +00:00.
    QTest::newRow("Z for UTC") << QStringLiteral("2026-12-13T10:01:20Z\t0\t+oui")
                               << QStringLiteral("2026-12-13T10:01:20+00:00 0 +oui");
    QTest::newRow("spaces around date and points") << QStringLiteral(" 2026-12-13T10:01:20+01:00 \t 7 \t+oui")
                                                   << QStringLiteral("2026-12-13T10:01:20+01:00 7 +oui");
    QTest::newRow("word starting with a sign") << QStringLiteral("2026-12-13T10:01:20+01:00\t4\t+-ment\t--é")
                                               << QStringLiteral("2026-12-13T10:01:20+01:00 4 +-ment --é");
    // Both the leading and the trailing space stay part of the word " il y a ".
    QTest::newRow("spaces kept in words") << QStringLiteral("2026-12-13T10:01:20+01:00\t4\t+ il y a ")
                                          << QStringLiteral("2026-12-13T10:01:20+01:00 4 + il y a ");
}

void TestHistoryFile::readsARecord()
{
    QFETCH(QString, line);
    QFETCH(QString, record);
    const std::optional<Record> read = HistoryFile::parse(line);
    QVERIFY2(read.has_value(), qPrintable(line));
    QCOMPARE(described(*read), record);
}

// Lines `parse` must refuse include these cases: a missing or empty field; a date Qt cannot read,
// or one that names no real day or hour; points that are not a whole number from -20 to 100; and a
// word field that is empty or has no + or - mark. The readsARecord rows show that 100 and -20
// themselves are accepted.
void TestHistoryFile::passesOverWhatIsNotARecord_data()
{
    QTest::addColumn<QString>("line");

    QTest::newRow("empty") << QString();
    QTest::newRow("date alone") << QStringLiteral("2026-12-13T10:01:20+01:00");
    QTest::newRow("no words") << QStringLiteral("2026-12-13T10:01:20+01:00\t9");
    // A tab after the points with nothing following is refused as "no words", not read as one
    // empty word.
    QTest::newRow("no words, tab after points") << QStringLiteral("2026-12-13T10:01:20+01:00\t9\t");
    QTest::newRow("not a date") << QStringLiteral("yesterday\t9\t+oui");
    QTest::newRow("no such day") << QStringLiteral("2026-02-30T10:01:20+01:00\t9\t+oui");
    QTest::newRow("no such hour") << QStringLiteral("2026-12-13T25:01:20+01:00\t9\t+oui");
    QTest::newRow("empty date") << QStringLiteral("\t9\t+oui");
    QTest::newRow("points not a number") << QStringLiteral("2026-12-13T10:01:20+01:00\tnine\t+oui");
    QTest::newRow("points with a fraction") << QStringLiteral("2026-12-13T10:01:20+01:00\t9.5\t+oui");
    QTest::newRow("points empty") << QStringLiteral("2026-12-13T10:01:20+01:00\t\t+oui");
    QTest::newRow("points above the most") << QStringLiteral("2026-12-13T10:01:20+01:00\t101\t+oui");
    QTest::newRow("points below the least") << QStringLiteral("2026-12-13T10:01:20+01:00\t-21\t+oui");
    QTest::newRow("points huge") << QStringLiteral("2026-12-13T10:01:20+01:00\t99999999999999\t+oui");
    QTest::newRow("word without its sign") << QStringLiteral("2026-12-13T10:01:20+01:00\t9\t+oui\tnon");
    QTest::newRow("empty word field") << QStringLiteral("2026-12-13T10:01:20+01:00\t9\t+oui\t\t-non");
    QTest::newRow("trailing tab") << QStringLiteral("2026-12-13T10:01:20+01:00\t9\t+oui\t");
    QTest::newRow("fields in the wrong order") << QStringLiteral("9\t2026-12-13T10:01:20+01:00\t+oui");
    QTest::newRow("vocabulary line") << QStringLiteral("le chat\tthe cat");
}

void TestHistoryFile::passesOverWhatIsNotARecord()
{
    QFETCH(QString, line);
    const std::optional<Record> read = HistoryFile::parse(line);
    // On failure, the message shows the record `parse` wrongly produced; when nothing was read, no
    // record is described.
    QVERIFY2(!read.has_value(), qPrintable(read ? described(*read) : QString()));
}

// The rows cover a full set of twenty words where every index divisible by 3 (0, 3, …, 18) is
// missed, a word whose accents are separate combining marks, and words made only of sign
// characters. Each must come back exactly as it was written.
void TestHistoryFile::aRecordReadsBackAsWritten_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<Word>>("words");

    QList<Word> twenty;
    for (int i = 0; i < 20; ++i) {
        twenty.append({QStringLiteral("mot %1 é").arg(i), i % 3 != 0});
    }
    QTest::newRow("a whole test") << 79 << twenty;
    QTest::newRow("nothing missed") << 100 << words({"+un", "+deux", "+trois"});
    QTest::newRow("everything missed") << -20 << words({"-un", "-deux"});
    QTest::newRow("decomposed accent") << 5 << QList<Word>{{QStringLiteral("e\u0301le\u0300ve"), true}};
    QTest::newRow("word of signs") << 5 << words({"++", "--", "-+"});
}

void TestHistoryFile::aRecordReadsBackAsWritten()
{
    QFETCH(int, points);
    QFETCH(QList<Word>, words);
    // The current time is moved into a fixed offset equal to its own, so `format` writes a ±HH:MM
    // offset and the offset can be checked after parsing. Only whole seconds are compared below.
    const QDateTime now = QDateTime::currentDateTime();
    const Record written{now.toOffsetFromUtc(now.offsetFromUtc()), points, words};
    const std::optional<Record> read = HistoryFile::parse(HistoryFile::format(written));
    QVERIFY(read.has_value());
    // Whole seconds are kept.
    QCOMPARE(read->when.toSecsSinceEpoch(), written.when.toSecsSinceEpoch());
    QCOMPARE(read->when.offsetFromUtc(), now.offsetFromUtc());
    QCOMPARE(read->points, points);
    QCOMPARE(read->words, words);
}

// Four of the six lines give no record, yet `skipped` must come out as 2. The start value of -1
// makes sure `parseLines` writes the count instead of leaving it alone. The two records come back
// in input order.
void TestHistoryFile::linesGiveTheirRecordsAndCountTheRest()
{
    const QStringList lines{QStringLiteral("2026-01-01T10:00:00+01:00\t5\t+un"),
                            QString(),
                            QStringLiteral("my own note"),
                            QStringLiteral("   "),
                            QStringLiteral("2026-01-02T10:00:00+01:00\t200\t+un"),
                            QStringLiteral("2026-01-03T10:00:00+01:00\t-1\t-deux")};
    int skipped = -1;
    const QList<Record> records = HistoryFile::parseLines(lines, &skipped);
    QCOMPARE(skipped, 2);
    QStringList read;
    for (const Record& record : records) {
        read.append(described(record));
    }
    QCOMPARE(read, QStringList({QStringLiteral("2026-01-01T10:00:00+01:00 5 +un"),
                                QStringLiteral("2026-01-03T10:00:00+01:00 -1 -deux")}));
}

// Each expected entry is a word, its misses and its asks across all records. Words never missed
// are left out. Entries are ordered by most misses, then by fewer asks, then alphabetically,
// ignoring accents and case, and `count` caps the length of the list.
void TestHistoryFile::mostMissed_data()
{
    QTest::addColumn<QList<Record>>("records");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<MissedWord>>("listed");

    QTest::newRow("no tests") << QList<Record>{} << 10 << QList<MissedWord>{};
    QTest::newRow("nothing missed") << QList<Record>{record(10, {"+un", "+deux"}), record(5, {"+un"})} << 10
                                    << QList<MissedWord>{};
    // "un" is missed twice in three asks and comes first. "deux" and "trois" are each missed once
    // in two asks, so alphabetical order puts "deux" first. "quatre" is never missed and is
    // absent.
    QTest::newRow("counts across tests")
        << QList<Record>{record(0, {"-un", "+deux", "-trois"}), record(0, {"-un", "-deux", "+trois"}),
                         record(0, {"+un", "+quatre"})}
        << 10
        << QList<MissedWord>{{QStringLiteral("un"), 2, 3},
                             {QStringLiteral("deux"), 1, 2},
                             {QStringLiteral("trois"), 1, 2}};
    // Both words are missed twice. "rare" was asked twice and "souvent" four times, since a word
    // repeated within one record counts each time, so "rare" comes first.
    QTest::newRow("as many misses: fewer asked first")
        << QList<Record>{record(0, {"-souvent", "-rare", "+souvent"}), record(0, {"-souvent", "+souvent"}),
                         record(0, {"-rare"})}
        << 10 << QList<MissedWord>{{QStringLiteral("rare"), 2, 2}, {QStringLiteral("souvent"), 2, 4}};
    QTest::newRow("then alphabetical, accents and case aside")
        << QList<Record>{record(0, {"-zèbre", "-Été", "-eau", "-étoile", "-Bonjour", "-avoir"})} << 10
        << QList<MissedWord>{{QStringLiteral("avoir"), 1, 1},  {QStringLiteral("Bonjour"), 1, 1},
                             {QStringLiteral("eau"), 1, 1},    {QStringLiteral("Été"), 1, 1},
                             {QStringLiteral("étoile"), 1, 1}, {QStringLiteral("zèbre"), 1, 1}};
    // The composed and decomposed spellings count as one word with 2 misses in 2 asks, listed in
    // the form from the later record.
    QTest::newRow("composed and decomposed accents are one word, shown as last asked")
        << QList<Record>{record(0, {"-\u00e9l\u00e8ve"}), record(0, {"-e\u0301le\u0300ve"})} << 10
        << QList<MissedWord>{{QStringLiteral("e\u0301le\u0300ve"), 2, 2}};
    // Case splits words, although sorting ignores it. Both words are missed once, and "Paris" (1
    // ask) comes before "paris" (2 asks).
    QTest::newRow("letter case makes another word")
        << QList<Record>{record(0, {"-Paris", "-paris", "+paris"})} << 10
        << QList<MissedWord>{{QStringLiteral("Paris"), 1, 1}, {QStringLiteral("paris"), 1, 2}};
    // A lone "-" gives an empty word, which is never listed.
    QTest::newRow("empty word not listed") << QList<Record>{record(0, {"-", "-un"})} << 10
                                           << QList<MissedWord>{{QStringLiteral("un"), 1, 1}};

    // Twelve words missed from 12 times down to once: the ten most missed are listed.
    QList<Record> twelve;
    QList<MissedWord> topTen;
    for (int word = 1; word <= 12; ++word) {
        const QString french = QStringLiteral("mot%1").arg(word, 2, 10, QLatin1Char('0'));
        for (int time = 0; time < 13 - word; ++time) {
            // Each record holds one missed word, so word n gets 13 - n records and as many misses
            // and asks: mot01 gets 12, mot12 gets 1.
            twelve.append({at("2026-01-01T12:00:00+01:00"), -1, {{french, false}}});
        }
        // Only mot01 to mot10, with 12 down to 3 misses, are expected; zero-padding keeps their
        // names in the same order as their counts.
        if (word <= 10) {
            topTen.append({french, 13 - word, 13 - word});
        }
    }
    QTest::newRow("ten of twelve") << twelve << 10 << topTen;
    QTest::newRow("three of twelve") << twelve << 3 << topTen.mid(0, 3);
    QTest::newRow("none asked for") << twelve << 0 << QList<MissedWord>{};
}

void TestHistoryFile::mostMissed()
{
    QFETCH(QList<Record>, records);
    QFETCH(int, count);
    QFETCH(QList<MissedWord>, listed);
    const QList<MissedWord> found = HistoryFile::mostMissed(records, count);
    QStringList foundText;
    QStringList listedText;
    for (const MissedWord& word : found) {
        // Entries are compared as "word missed/asked" text so a failure prints readable lists.
        foundText.append(QStringLiteral("%1 %2/%3").arg(word.french).arg(word.missed).arg(word.asked));
    }
    for (const MissedWord& word : listed) {
        listedText.append(QStringLiteral("%1 %2/%3").arg(word.french).arg(word.missed).arg(word.asked));
    }
    QCOMPARE(foundText, listedText);
}

// Only the points of the last `count` records are averaged, or of all records if there are fewer,
// and no records give 0. In "the last ten of twelve", the two leading 100s fall outside the
// window, leaving 1 to 10, whose mean is 55 / 10 = 5.5. "the last three" averages 60, 70 and 80 to
// 70.
void TestHistoryFile::averageOfLast_data()
{
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("average");

    QTest::newRow("none") << QList<int>{} << 10 << 0.0;
    QTest::newRow("one") << QList<int>{42} << 10 << 42.0;
    QTest::newRow("fewer than ten") << QList<int>{10, 20, 45} << 10 << 25.0;
    QTest::newRow("negative") << QList<int>{-20, -5} << 10 << -12.5;
    QTest::newRow("exactly ten") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 10 << 5.5;
    QTest::newRow("the last ten of twelve") << QList<int>{100, 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 10 << 5.5;
    QTest::newRow("the last three") << QList<int>{50, 60, 70, 80} << 3 << 70.0;
}

void TestHistoryFile::averageOfLast()
{
    QFETCH(QList<int>, points);
    QFETCH(int, count);
    QFETCH(double, average);
    QList<Record> records;
    for (const int each : points) {
        records.append(record(each, {"+un"}));
    }
    QCOMPARE(HistoryFile::averageOfLast(records, count), average);
}

// QTEST_APPLESS_MAIN runs the slots without any application object.
QTEST_APPLESS_MAIN(TestHistoryFile)
#include "test_historyfile.moc"
