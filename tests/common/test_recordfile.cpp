/*
 * Tests the tab-separated file layer. RecordFile turns raw bytes into lines and writes lines back
 * with LF endings, VocabularyTable turns those lines into two-cell rows and back, and OneLine
 * flattens typed text so a cell never holds a tab or a line break. Reading goes through `parse` or
 * `readFile`, then `fromLines`; writing goes through `toLines`, then `encode`, `writeLines` or
 * `saveFile`. Saving must replace a file whole and leave the old file untouched when a write
 * fails. Reading must refuse folders, pipes, devices, oversized files and binary files, giving a
 * reason and no lines.
 */
#include "common/OneLine.h"
#include "common/RecordFile.h"
#include "vocabulary/VocabularyTable.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

Q_DECLARE_METATYPE(VocabularyRows)

namespace {

// Reads bytes the way a file's contents are read. A refusal is logged as a warning, so a failing
// row shows why it got no rows.
VocabularyRows read(const QByteArray& bytes)
{
    const RecordFile::ReadResult file = RecordFile::parse(bytes);
    if (!file.ok()) {
        qWarning("refused: %s", qPrintable(file.error));
    }
    return VocabularyTable::fromLines(file.lines);
}

// A file that cannot be opened gives a marker text, so the comparison fails visibly instead of
// matching empty contents.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A device that accepts a few bytes and then fails, as a full disk does.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 capacity)
        : m_capacity(capacity)
    {
    }

protected:
    // Nothing reads from this device; -1 reports every read as an error.
    qint64 readData(char*, qint64) override { return -1; }
    // Writes are accepted while the running total stays within capacity. The first write that
    // would go past it fails whole with -1 and sets the error text.
    qint64 writeData(const char*, qint64 size) override
    {
        if (m_written + size > m_capacity) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_written += size;
        return size;
    }

private:
    qint64 m_capacity;
    qint64 m_written = 0;
};

} // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void readsRows_data();
    void readsRows();
    void splitsFields_data();
    void splitsFields();
    void writesLinesWithLf();
    void writesEmptyTableAsZeroBytes();
    void roundTripKeepsCellsExactly();
    void reportsWriteFailure();
    void saveReplacesWholeFile();
    void failedSaveKeepsPreviousFile();
    void saveIntoMissingFolderFails();
    void readReportsMissingAndUnreadableFiles();
    void readRefusesWhatIsNotAnOrdinaryTextFile_data();
    void readRefusesWhatIsNotAnOrdinaryTextFile();
    void readTellsTheEncodingFound();
    void cellTextHasNoBreaks_data();
    void cellTextHasNoBreaks();
};

// Each row gives file bytes and the rows expected. CR, LF and CRLF each end a line, even mixed in
// one file. A line with no tab gives an empty second cell, a third field is dropped, blank lines
// give no row, and spaces are kept. Each line is read as UTF-8 or, where that fails, as
// Windows-1252, and a leading byte order mark is honoured.
void TestRecordFile::readsRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");

    QTest::addRow("lf") << QByteArray("apple\tpomme\ncat\tchat\n")
                        << VocabularyRows{{"apple", "pomme"}, {"cat", "chat"}};
    QTest::addRow("cr_lf") << QByteArray("apple\tpomme\r\ncat\tchat\r\n")
                           << VocabularyRows{{"apple", "pomme"}, {"cat", "chat"}};
    QTest::addRow("cr_alone") << QByteArray("apple\tpomme\rcat\tchat\r")
                              << VocabularyRows{{"apple", "pomme"}, {"cat", "chat"}};
    // A lone CR, then a CRLF, then an LF each end one line, and the last line needs no terminator.
    QTest::addRow("mixed_terminators") << QByteArray("a\t1\rb\t2\r\nc\t3\nd\t4")
                                       << VocabularyRows{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
    QTest::addRow("no_final_terminator") << QByteArray("apple\tpomme") << VocabularyRows{{"apple", "pomme"}};
    QTest::addRow("no_tab") << QByteArray("apple\n") << VocabularyRows{{"apple", ""}};
    QTest::addRow("two_tabs") << QByteArray("a\tb\tc\n") << VocabularyRows{{"a", "b"}};
    // A line holding only a tab is not blank: it gives a row of two empty cells.
    QTest::addRow("lone_tab") << QByteArray("\t\n") << VocabularyRows{{"", ""}};
    QTest::addRow("empty_word") << QByteArray("\tchat\n") << VocabularyRows{{"", "chat"}};
    // A blank line holds no row; the rows after it are read all the same.
    QTest::addRow("blank_line_in_middle")
        << QByteArray("a\t1\nb\t2\n\nc\t3\n") << VocabularyRows{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    QTest::addRow("blank_crlf_lines_in_middle")
        << QByteArray("a\t1\r\n\r\n\r\nc\t3\r\n") << VocabularyRows{{"a", "1"}, {"c", "3"}};
    // Two CRs in a row are an empty line between them, not a pair.
    QTest::addRow("blank_cr_line_in_middle") << QByteArray("a\t1\r\rc\t3\r") << VocabularyRows{{"a", "1"}, {"c", "3"}};
    QTest::addRow("first_line_empty") << QByteArray("\na\t1\n") << VocabularyRows{{"a", "1"}};
    QTest::addRow("blank_lines_at_the_end") << QByteArray("a\t1\n\n\n") << VocabularyRows{{"a", "1"}};
    QTest::addRow("only_blank_lines") << QByteArray("\r\n\n\r") << VocabularyRows{};
    QTest::addRow("empty_file") << QByteArray() << VocabularyRows{};
    QTest::addRow("spaces_kept") << QByteArray(" one  \t un \nDimanche      \tx\n")
                                 << VocabularyRows{{" one  ", " un "}, {"Dimanche      ", "x"}};
    QTest::addRow("byte_order_mark") << QByteArray("\xEF\xBB\xBF"
                                                   "apple\tpomme\n")
                                     << VocabularyRows{{"apple", "pomme"}};
    QTest::addRow("accents") << QByteArray("sister\ts\xC5\x93ur (f)\nUnited States\t\xC3\x89tats-Unis\n")
                             << VocabularyRows{{"sister", u"sœur (f)"_qs}, {"United States", u"États-Unis"_qs}};
    // These bytes are not valid UTF-8, so each line falls back to Windows-1252.
    QTest::addRow("windows1252") << QByteArray("caf\xE9\tx\n\x9Cuf\tegg\n")
                                 << VocabularyRows{{u"café"_qs, "x"}, {u"œuf"_qs, "egg"}};
    // Each line is read in its own encoding, whatever its line end.
    QTest::addRow("windows1252_lines_among_utf8")
        << QByteArray("\xC3\xA9t\xC3\xA9\tsummer\r\ncr\xE8me\tcream\r"
                      "s\xC5\x93ur\tsister\n\x9Cuf\tegg")
        << VocabularyRows{{u"été"_qs, "summer"}, {u"crème"_qs, "cream"}, {u"sœur"_qs, "sister"}, {u"œuf"_qs, "egg"}};
    // The length of 10 is given so the NUL bytes inside the UTF-16 text are kept instead of ending
    // the literal.
    QTest::addRow("utf16_with_byte_order_mark") << QByteArray("\xFF\xFE"
                                                              "a\0\t\0\xE9\0\n\0",
                                                              10)
                                                << VocabularyRows{{"a", u"é"_qs}};
    // Only a tab and a line break end a cell; every other character read is kept.
    QTest::addRow("control_characters_kept") << QByteArray("a\vb\tc\fd\ne\xE2\x80\xA8"
                                                           "f\tg\xE2\x80\xA9h\n")
                                             << VocabularyRows{{"a\vb", "c\fd"}, {u"e\u2028f"_qs, u"g\u2029h"_qs}};
}

void TestRecordFile::readsRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QCOMPARE(read(bytes), rows);
}

void TestRecordFile::splitsFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // `split` keeps the text before the first tab as the first field and the text up to any second
    // tab as the second; anything further is dropped, and a missing part is empty.
    QTest::addRow("two_fields") << "Bob\t35"
                                << "Bob"
                                << "35";
    QTest::addRow("no_tab") << "Bob"
                            << "Bob"
                            << "";
    QTest::addRow("third_field_ignored") << "Bob\t35\textra"
                                         << "Bob"
                                         << "35";
    QTest::addRow("empty_second") << "Bob\t"
                                  << "Bob"
                                  << "";
    QTest::addRow("empty_line") << ""
                                << ""
                                << "";
}

void TestRecordFile::splitsFields()
{
    QFETCH(QString, line);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const RecordFile::Fields fields = RecordFile::split(line);
    QCOMPARE(fields.first, first);
    QCOMPARE(fields.second, second);
}

// Every line, the last included, ends with a single LF, and a row of two empty cells still writes
// its tab.
void TestRecordFile::writesLinesWithLf()
{
    const VocabularyRows rows{{"apple", "pomme"}, {"one  ", "un"}, {"", ""}};
    QCOMPARE(RecordFile::encode(VocabularyTable::toLines(rows)), QByteArray("apple\tpomme\none  \tun\n\t\n"));
}

// Saving no lines still creates the file, with zero bytes in it.
void TestRecordFile::writesEmptyTableAsZeroBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.txt");
    QCOMPARE(RecordFile::saveFile(path, {}), QString());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
}

// Leading and trailing spaces, runs of spaces, non-ASCII letters and empty cells must all come
// back unchanged through `saveFile` and `readFile`.
void TestRecordFile::roundTripKeepsCellsExactly()
{
    const VocabularyRows rows{{" lead", "trail "},
                              {"how much / many    ", "combien"},
                              {u"Noël"_qs, u"œuf"_qs},
                              {"", "empty word"},
                              {"empty translation", ""}};
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    QCOMPARE(RecordFile::saveFile(path, VocabularyTable::toLines(rows)), QString());
    const RecordFile::ReadResult back = RecordFile::readFile(path);
    QVERIFY(back.ok());
    QCOMPARE(VocabularyTable::fromLines(back.lines), rows);
}

void TestRecordFile::reportsWriteFailure()
{
    // With room for only 10 bytes, the first line cannot fit, so `writeLines` must return the
    // device's error text.
    FailingDevice device(10);
    // QIODevice refuses writes on a closed device before writeData is reached, so the device is
    // opened first.
    device.open(QIODevice::WriteOnly);
    QCOMPARE(RecordFile::writeLines(&device, {"a long enough line", "another"}), QString("No space left on device"));
}

// A second, shorter save must leave only its own bytes, with nothing left over from the longer
// first file.
void TestRecordFile::saveReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    QCOMPARE(RecordFile::saveFile(path, {"a\t1", "b\t2", "c\t3"}), QString());
    QCOMPARE(RecordFile::saveFile(path, {"d\t4"}), QString());
    QCOMPARE(fileBytes(path), QByteArray("d\t4\n"));
}

void TestRecordFile::failedSaveKeepsPreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    QCOMPARE(RecordFile::saveFile(path, {"kept\tgardé"}), QString());

    // A file-size limit makes the write fail part-way, as a full disk would, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ignoring SIGXFSZ lets a write past the limit fail with an error instead of ending the
    // process. 200 lines of 9 bytes each come to 1800 bytes, far past the 64-byte limit. The old
    // limit is restored at once, so later tests can write freely.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const QString error = RecordFile::saveFile(path, QStringList(200, QStringLiteral("word\tmot")));
    setrlimit(RLIMIT_FSIZE, &previous);

    QVERIFY2(!error.isEmpty(), "a save that could not write everything must report it");
    // The earlier file keeps its exact bytes, and no temporary or partial file is left beside it.
    QCOMPARE(fileBytes(path), QByteArray("kept\tgard\xC3\xA9\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"words.txt"});
}

void TestRecordFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    // Missing parent folders are not created: the save reports an error and nothing appears at the
    // path.
    const QString path = dir.filePath("no/such/folder/words.txt");
    QVERIFY(!RecordFile::saveFile(path, {"a\tb"}).isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestRecordFile::readReportsMissingAndUnreadableFiles()
{
    QTemporaryDir dir;
    QVERIFY(!RecordFile::readFile(dir.filePath("missing.txt")).ok());
    // A folder whose name looks like a text file must be refused as well.
    QVERIFY(QDir(dir.path()).mkdir("folder.txt"));
    QVERIFY(!RecordFile::readFile(dir.filePath("folder.txt")).ok());
}

// Each row names what to put at the path and a word the error must contain. For the size row, that
// word is `maxFileBytes` in whole megabytes, computed as `maxFileBytes / (1024 * 1024)`.
void TestRecordFile::readRefusesWhatIsNotAnOrdinaryTextFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::addRow("folder") << "folder"
                            << "folder";
    QTest::addRow("named_pipe") << "pipe"
                                << "pipe";
    QTest::addRow("endless_device") << "/dev/zero"
                                    << "device";
    QTest::addRow("larger_than_the_limit")
        << "large" << QString::number(RecordFile::maxFileBytes / (1024 * 1024)) + " MB";
    QTest::addRow("binary") << "binary"
                            << "not a text file";
}

void TestRecordFile::readRefusesWhatIsNotAnOrdinaryTextFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QString path = dir.filePath("words.txt");
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "pipe") {
        // Opening a pipe waits for a writer, so a reader that opened it would never return.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(RecordFile::maxFileBytes + 1)); // sparse: no time, no disk
    } else if (kind == "binary") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Binary bytes are written with an explicit length, so the NULs among them reach the file.
        file.write(QByteArray("\x7F"
                              "ELF\x02\x01\x01\0\0\0",
                              10));
    } else {
        // Any other kind is itself a path, such as the endless /dev/zero device.
        path = kind;
    }
    const RecordFile::ReadResult result = RecordFile::readFile(path);
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // A refused read carries no lines at all.
    QVERIFY(result.lines.isEmpty());
}

// The file's only line is not valid UTF-8, so it is read as Windows-1252. The report names that
// encoding and counts one converted line covering the whole file.
void TestRecordFile::readTellsTheEncodingFound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xE9l\xE8ve\tpupil\n");
    file.close();
    const RecordFile::ReadResult result = RecordFile::readFile(path);
    QVERIFY(result.ok());
    QCOMPARE(result.conversion.from, TextDecoding::Encoding::Windows1252);
    QCOMPARE(result.conversion.lines, 1);
    QVERIFY(result.conversion.wholeFile);
    QCOMPARE(result.lines, QStringList{u"élève\tpupil"_qs});
}

// OneLine::text turns each tab and each line break into one space. CRLF counts as a single break
// and the Unicode paragraph separator counts as a break, so two LFs give two spaces. Outer spaces
// are left alone.
void TestRecordFile::cellTextHasNoBreaks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::addRow("plain") << "chat"
                           << "chat";
    QTest::addRow("tab") << "a\tb"
                         << "a b";
    QTest::addRow("lf") << "a\nb"
                        << "a b";
    QTest::addRow("cr_lf_is_one_break") << "a\r\nb"
                                        << "a b";
    QTest::addRow("cr") << "a\rb"
                        << "a b";
    QTest::addRow("two_breaks") << "a\n\nb"
                                << "a  b";
    QTest::addRow("outer_spaces_kept") << "  a\t"
                                       << "  a ";
    QTest::addRow("paragraph_separator") << u"a\u2029b"_qs << "a b";
}

void TestRecordFile::cellTextHasNoBreaks()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(OneLine::text(typed), kept);
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "test_recordfile.moc"
