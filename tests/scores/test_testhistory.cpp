/*
 * Exercises TestHistory against a real history file in a temporary preferences folder, with the
 * notices the player would see caught by CollectedNotices. init() gives each test a fresh folder,
 * notice collector and history, and cleanup() destroys them in reverse order. Tests lay down file
 * bytes with prepare() or TestSupport helpers, then drive append(), recordFinished() or load().
 * They compare the file's bytes, the parsed records, readProblem(), skippedLines(), the changed
 * signal and the notice lines. Data-driven cases cover damaged, CR-ended, differently encoded and
 * unreadable files, checking that an append only adds bytes after the existing ones and leaves
 * nothing else in the folder.
 */
#include "TestSupport.h"

#include "common/RecordFile.h"
#include "scores/TestHistory.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace {

// A fixed record with a +01:00 offset, 9 points and two words, the first marked true and the
// second false; sampleLine below is the exact text expected for it, with + for true and - for
// false.
HistoryFile::Record sample()
{
    return {QDateTime::fromString(QStringLiteral("2026-12-13T10:01:20+01:00"), Qt::ISODate),
            9,
            {{QStringLiteral("le chat"), true}, {QStringLiteral("l'élève"), false}}};
}

// The line the sample record makes, with its line break.
const QByteArray sampleLine = QStringLiteral("2026-12-13T10:01:20+01:00\t9\t+le chat\t-l'élève\n").toUtf8();

// A well-formed record ending in a line break; cases that chop that break rely on it being the
// last byte.
const QByteArray goodRecord = "2026-01-01T10:00:00+01:00\t45\t+un\t-deux\n";

} // namespace

// The history of finished tests and its file, with the notices the player would see collected.
class TestTestHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nothingIsWrittenUntilATestIsRecorded();
    void appendMakesTheMissingFolderAndFile();
    void appendKeepsEveryEarlierByte_data();
    void appendKeepsEveryEarlierByte();
    void recordFinishedStampsTheMomentWithItsOffset();
    void recordsReadBackInOrder();
    void appendTakesInWhatChangedInTheFileMeanwhile();
    void unreadableFileIsNeverWrittenOver_data();
    void unreadableFileIsNeverWrittenOver();
    void unreadableFileIsToldOnceWhenRead_data();
    void unreadableFileIsToldOnceWhenRead();
    void folderThatCannotBeMadeIsReported();

private:
    // The path comes from TestHistory itself, so nothingIsWrittenUntilATestIsRecorded checks that
    // it lies inside the data folder of m_prefs.
    QString path() const { return TestHistory::filePath(); }
    // Creates the data folder first, so a file can be laid down even though each test starts with
    // no folder at all.
    void prepare(const QByteArray& bytes) const
    {
        QDir().mkpath(m_prefs->dataFolder());
        writeFile(path(), bytes);
    }

    // Held by unique_ptr so init() can replace all three for every test function and cleanup() can
    // drop them in a chosen order.
    std::unique_ptr<PreferencesFolder> m_prefs;
    std::unique_ptr<CollectedNotices> m_notices;
    std::unique_ptr<TestHistory> m_history;
};

void TestTestHistory::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    m_notices = std::make_unique<CollectedNotices>();
    // The history is given the notices, so it is made after them here and reset before them in
    // cleanup().
    m_history = std::make_unique<TestHistory>(*m_notices);
}

void TestTestHistory::cleanup()
{
    m_history.reset();
    m_notices.reset();
    m_prefs.reset();
}

// records() on a missing file gives nothing and load() reports no problem, and neither may create
// the data folder.
void TestTestHistory::nothingIsWrittenUntilATestIsRecorded()
{
    QCOMPARE(path(), QDir(m_prefs->dataFolder()).filePath(QStringLiteral("tavelohistory.txt")));
    QVERIFY(m_history->records().isEmpty());
    m_history->load();
    QVERIFY(m_history->readProblem().isEmpty());
    QVERIFY2(!QFileInfo::exists(m_prefs->dataFolder()), "reading a missing history made its folder");
    QCOMPARE(m_notices->lines, QStringList());
}

void TestTestHistory::appendMakesTheMissingFolderAndFile()
{
    QVERIFY(!QFileInfo::exists(m_prefs->dataFolder()));
    QSignalSpy changed(m_history.get(), &TestHistory::changed);
    // Appending to a missing folder creates both folder and file, writes exactly one line and
    // emits changed once.
    QVERIFY(m_history->append(sample()));
    QCOMPARE(fileBytes(path()), sampleLine);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_history->records().size(), 1);
    QCOMPARE(m_history->records().first().words, sample().words);
    QCOMPARE(m_notices->lines, QStringList());
}

// before is the file's content, added is exactly what the append must put after it, and records is
// the count parsed afterwards, the new record included.
void TestTestHistory::appendKeepsEveryEarlierByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("added");
    QTest::addColumn<int>("records");

    QTest::newRow("empty file") << QByteArray() << sampleLine << 1;
    QTest::newRow("records") << goodRecord + goodRecord << sampleLine << 3;
    // With no break at the end of the file, the append is expected to write "\n" first; the two
    // earlier records plus the sample make 3.
    QTest::newRow("last line without a break") << goodRecord + goodRecord.chopped(1) << "\n" + sampleLine << 3;
    // Only goodRecord parses here: the text line, the line with month 13 and the 500-point line
    // are all expected not to count, so 1 plus the sample gives 2.
    QTest::newRow("damaged lines") << QByteArray("not a record\n2026-13-45T99:00:00+01:00\t5\t+un\n") + goodRecord
                                          + "2026-01-01T10:00:00+01:00\t500\t+un\n"
                                   << sampleLine << 2;
    // The cut-off last line gets a break before the new record and is not counted, leaving
    // goodRecord plus the sample.
    QTest::newRow("damaged last line without a break") << goodRecord + "2026-01-01T10:00" << "\n" + sampleLine << 2;
    QTest::newRow("blank lines and spaces") << "\n\n   \n" + goodRecord + "\n" << sampleLine << 2;
    // CR LF and a lone CR both count as line ends: only sampleLine is added, no extra break, and
    // the old record still parses.
    QTest::newRow("CR LF") << QByteArray("2026-01-01T10:00:00+01:00\t45\t+un\r\n") << sampleLine << 2;
    QTest::newRow("CR alone at the end") << QByteArray("2026-01-01T10:00:00+01:00\t45\t+un\r") << sampleLine << 2;
    // Bytes that are not valid UTF-8 still leave a readable record, and the new line is added as
    // UTF-8.
    QTest::newRow("Windows-1252 line") << QByteArray("2026-01-01T10:00:00+01:00\t45\t-\xe9l\xe8ve\n") << sampleLine
                                       << 2;
    const QString utf16Line = QStringLiteral("2026-01-01T10:00:00+01:00\t45\t-élève\n");
    const QString sampleText = QString::fromUtf8(sampleLine);
    // With a UTF-16 byte-order mark, the new line is expected in the file's own encoding and byte
    // order, without a second mark.
    QTest::newRow("UTF-16 little-endian") << utf16WithMark(utf16Line, true)
                                          << QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(sampleText))
                                          << 2;
    // The missing last break is added in UTF-16 big-endian, ahead of the sample.
    QTest::newRow("UTF-16 big-endian without last break")
        << utf16WithMark(utf16Line.chopped(1), false)
        << QByteArray(QStringEncoder(QStringEncoder::Utf16BE).encode(u'\n' + sampleText)) << 2;
}

void TestTestHistory::appendKeepsEveryEarlierByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, added);
    QFETCH(int, records);
    prepare(before);
    QVERIFY(m_history->append(sample()));
    // Equality with before plus added shows that no earlier byte was rewritten, including damaged
    // or oddly encoded ones.
    QCOMPARE(fileBytes(path()), before + added);
    QCOMPARE(m_history->records().size(), records);
    QCOMPARE(m_history->records().last().words, sample().words);
    // Read afresh, the file gives the same.
    TestHistory reread(*m_notices);
    QCOMPARE(reread.records().size(), records);
    QVERIFY(reread.readProblem().isEmpty());
    QCOMPARE(m_notices->lines, QStringList());
}

// recordFinished stamps the current local time with its UTC offset; negative points are written as
// such and words keep their order with their +/- marks.
void TestTestHistory::recordFinishedStampsTheMomentWithItsOffset()
{
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(m_history->recordFinished(-3, {{QStringLiteral("non"), false}, {QStringLiteral("oui"), true}}));
    const QDateTime after = QDateTime::currentDateTime();
    const QString line = QString::fromUtf8(fileBytes(path()));
    const QRegularExpression form(QStringLiteral(
        "^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d)\t-3\t-non\t\\+oui\n$"));
    const QRegularExpressionMatch match = form.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    const QDateTime written = QDateTime::fromString(match.captured(1), Qt::ISODate);
    // Compared in whole seconds because the file keeps no fractions: a stamp taken at 10:00:00.7
    // reads back as 10:00:00, and before truncates the same way.
    QVERIFY(written.toSecsSinceEpoch() >= before.toSecsSinceEpoch());
    QVERIFY(written.toSecsSinceEpoch() <= after.toSecsSinceEpoch());
    QCOMPARE(written.offsetFromUtc(), before.offsetFromUtc());
}

// A text line and a blank line sit among three records; only the text line counts as skipped.
void TestTestHistory::recordsReadBackInOrder()
{
    prepare("2026-01-01T10:00:00+01:00\t45\t+un\t-deux\n"
            "a line of my own\n"
            "2026-01-02T10:00:00+01:00\t-20\t-trois\n"
            "\n"
            "2026-01-03T10:00:00+01:00\t100\t+élève\n");
    // records() is called with no load() first, so the history is expected to read the file on
    // first use.
    const QList<HistoryFile::Record>& records = m_history->records();
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0].points, 45);
    QCOMPARE(records[1].points, -20);
    QCOMPARE(records[2].points, 100);
    QCOMPARE(records[2].words, (QList<HistoryFile::Word>{{QStringLiteral("élève"), true}}));
    QCOMPARE(records[0].when.date(), QDate(2026, 1, 1));
    QCOMPARE(m_history->skippedLines(), 1);
    QCOMPARE(m_notices->lines, QStringList());
}

void TestTestHistory::appendTakesInWhatChangedInTheFileMeanwhile()
{
    // The first read sees one record; the file then changes behind the history's back.
    prepare(goodRecord);
    QCOMPARE(m_history->records().size(), 1);
    // The player adds a line by hand while Tavelo runs.
    prepare(goodRecord + goodRecord + "my note\n");
    // The append is expected to re-read the file: the two records, the note (skipped) and the new
    // record give 3 records and 1 skipped line.
    QVERIFY(m_history->append(sample()));
    QCOMPARE(fileBytes(path()), goodRecord + goodRecord + "my note\n" + sampleLine);
    QCOMPARE(m_history->records().size(), 3);
    QCOMPARE(m_history->skippedLines(), 1);
}

void TestTestHistory::unreadableFileIsNeverWrittenOver_data()
{
    addUnreadableKinds();
    // Beyond the kinds TestSupport provides, a file one byte over RecordFile::maxFileBytes, made
    // sparse so no real data is written.
    QTest::newRow("too large") << QStringLiteral("too large");
}

void TestTestHistory::unreadableFileIsNeverWrittenOver()
{
    QFETCH(QString, kind);
    QDir().mkpath(m_prefs->dataFolder());
    if (kind == QLatin1String("too large")) {
        makeSparseFile(path(), RecordFile::maxFileBytes + 1);
    } else {
        makeUnreadable(kind, path());
    }
    // A snapshot of the file taken before the attempts, compared afterwards to show it was left
    // untouched.
    const QString state = fileState(path());
    QSignalSpy changed(m_history.get(), &TestHistory::changed);

    // Both ways of recording fail, yet only one "not saved" notice is expected for the two
    // attempts.
    QVERIFY(!m_history->append(sample()));
    QVERIFY(!m_history->recordFinished(5, {{QStringLiteral("oui"), true}}));

    QCOMPARE(fileState(path()), state);
    // The player hears of it once, not at every test.
    QCOMPARE(m_notices->lines, QStringList{QStringLiteral("not saved: ") + path()});
    QVERIFY(m_history->records().isEmpty());
    QVERIFY(!m_history->readProblem().isEmpty());
    // At least one changed signal is required, without fixing how many.
    QVERIFY(changed.count() >= 1);
    // Nothing was left beside it either.
    QCOMPARE(QDir(m_prefs->dataFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("tavelohistory.txt")});
}

void TestTestHistory::unreadableFileIsToldOnceWhenRead_data()
{
    addUnreadableKinds();
}

void TestTestHistory::unreadableFileIsToldOnceWhenRead()
{
    QFETCH(QString, kind);
    QDir().mkpath(m_prefs->dataFolder());
    makeUnreadable(kind, path());
    const QString state = fileState(path());

    // records(), readProblem() and an explicit load() all meet the unreadable file, and still
    // exactly one "cannot read" notice is expected.
    QVERIFY(m_history->records().isEmpty());
    QVERIFY(!m_history->readProblem().isEmpty());
    m_history->load();
    QCOMPARE(m_notices->lines, QStringList{QStringLiteral("cannot read: ") + path()});
    QVERIFY(!m_history->append(sample()));
    QCOMPARE(fileState(path()), state);
    // Told already that it cannot be read, the player is not told again when a test goes unrecorded.
    QCOMPARE(m_notices->lines, QStringList{QStringLiteral("cannot read: ") + path()});
}

// A plain file stands where the data folder should be, so creating the folder fails.
void TestTestHistory::folderThatCannotBeMadeIsReported()
{
    // A file of the player's stands where the folder would be.
    QDir().mkpath(QFileInfo(m_prefs->dataFolder()).absolutePath());
    writeFile(m_prefs->dataFolder(), "mine\n");
    QVERIFY(!m_history->append(sample()));
    QCOMPARE(m_notices->lines, QStringList{QStringLiteral("cannot write: ") + path()});
    // The player's file must survive byte for byte.
    QCOMPARE(fileBytes(m_prefs->dataFolder()), QByteArray("mine\n"));
}

QTEST_MAIN(TestTestHistory)
#include "test_testhistory.moc"
