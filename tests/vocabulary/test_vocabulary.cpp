/*
 * Tests the Vocabulary object: loading it from the preferences folder, writing it back, editing it
 * and replacing it through a step-by-step WordListImport. init creates a new PreferencesFolder for
 * each test function and cleanup drops it, so a test has a vocabulary file only if it writes one.
 * stepThrough drives an import and checks that the table stays as it was until finish().
 * addMixedFiles builds the mixed-encoding data used by both the load tests and the import tests,
 * and checkSavedAsUtf8AndReadBack checks a save followed by a fresh load. The notices a Vocabulary
 * sends are collected and compared line for line.
 */
#include "TestSupport.h"
#include "vocabulary/ChangesUnderALoad.h"
#include "vocabulary/PrintVocabularyRow.h"

#include "common/Preferences.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/Vocabulary.h"

using namespace TestSupport;

// Lets QTest data columns and QFETCH hold VocabularyRow and VocabularyRows values.
Q_DECLARE_METATYPE(VocabularyRow)
Q_DECLARE_METATYPE(VocabularyRows)

namespace {

// Runs an import's steps to the end, failing the test if the table changes before finish().
bool stepThrough(Vocabulary::WordListImport& import, const Vocabulary& vocabulary)
{
    // A snapshot of the table, compared after each step.
    const CompactRows before = vocabulary.rows();
    int last = import.progress();
    // step() returns true while work remains, so the loop ends when the import has nothing left to
    // do.
    while (import.step()) {
        if (vocabulary.rows() != before) {
            // Returns false with a warning instead of using QVERIFY, which only works in a void
            // function; callers wrap the result in QVERIFY.
            qWarning("the table changed while the word list was still being read or sorted");
            return false;
        }
        // Progress may never go back and may never pass 1000.
        if (import.progress() < last || import.progress() > 1000) {
            qWarning("the progress went from %d to %d", last, import.progress());
            return false;
        }
        last = import.progress();
    }
    // The last step, the one that returned false, must not touch the table either.
    if (vocabulary.rows() != before) {
        qWarning("the table changed before finish()");
        return false;
    }
    return true;
}

// The notices collected, with the reason of each file that could not be read.
class NoticesWithReasons : public CollectedNotices
{
public:
    void cannotRead(const QString& path, const QString& reason) override
    {
        CollectedNotices::cannotRead(path, reason);
        // Keeps reasons in call order; tests read reasons.value(0), which is empty when nothing
        // was reported, so their contains check then fails.
        reasons.append(reason);
    }

    QStringList reasons;
};

// Quit writes the table to its file as UTF-8 throughout, "crème" included, and the next start reads it back
// whole without a word about encodings.
void checkSavedAsUtf8AndReadBack(const Vocabulary& vocabulary, const QString& file, const VocabularyRows& rows)
{
    // writeTo gives an empty string on success and a message when it refuses or fails.
    QCOMPARE(vocabulary.writeTo(file), QString());
    const QByteArray written = fileBytes(file);
    // "cr\xC3\xA8me" is crème in UTF-8 with the LF line end that saving writes.
    QVERIFY2(written.contains("cream\tcr\xC3\xA8me\n"), "crème is saved in UTF-8");
    QVERIFY(QByteArrayView(written).isValidUtf8());
    CollectedNotices again;
    Vocabulary reread(again);
    // load() reads the preferences' vocabulary file, so file must be that path for this read to
    // test what was just written.
    reread.load();
    QCOMPARE(reread.rows(), rows);
    // No notice on the second load means no line needed converting, which shows the saved file is
    // UTF-8.
    QCOMPARE(again.lines, QStringList());
}

} // namespace

// The vocabulary of the run without any window: what it reads, what it writes and what it tells the player.
class TestVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadWithoutAFileGivesTheBuiltInList();
    void loadGivesTheRowsOfTheFile_data();
    void loadGivesTheRowsOfTheFile();
    void loadKeepsTheUtf8LinesOfAMixedFile_data();
    void loadKeepsTheUtf8LinesOfAMixedFile();
    void unreadableFileLeavesAnEmptyTableAndIsKept_data();
    void unreadableFileLeavesAnEmptyTableAndIsKept();
    void useDefaultListAndClearReplaceTheTable();

    void importReplacesTheTableOnlyOnFinish_data();
    void importReplacesTheTableOnlyOnFinish();
    void importKeepsTheUtf8LinesOfAMixedFile_data();
    void importKeepsTheUtf8LinesOfAMixedFile();
    void failedImportLeavesTheTable_data();
    void failedImportLeavesTheTable();
    void importOfAFileWithoutWordsIsRefused_data();
    void importOfAFileWithoutWordsIsRefused();
    void importOfAFileThatChangesWhileReadIsRefused_data();
    void importOfAFileThatChangesWhileReadIsRefused();

    void addRowKeepsEachCellToOneLine_data();
    void addRowKeepsEachCellToOneLine();
    void removeRowTakesOutThatRow();
    void sortOrdersByTheColumn_data();
    void sortOrdersByTheColumn();

private:
    // Path of the vocabulary file in this test's preferences folder, which load() reads.
    QString vocabularyFile() const { return m_prefs->path(Preferences::vocabularyFile); }

    std::unique_ptr<PreferencesFolder> m_prefs;
};

void TestVocabulary::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
}

void TestVocabulary::cleanup()
{
    m_prefs.reset();
}

void TestVocabulary::loadWithoutAFileGivesTheBuiltInList()
{
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    QCOMPARE(vocabulary.rows(), DefaultVocabulary::rows());
    // The built-in list holds 1024 rows.
    QCOMPARE(vocabulary.rowCount(), 1024);
    QCOMPARE(notices.lines, QStringList());
    // Even the built-in list, loaded with no file present, counts as worth saving.
    QVERIFY(vocabulary.worthSaving());
    QVERIFY2(!QFile::exists(vocabularyFile()), "loading writes nothing");
}

void TestVocabulary::loadGivesTheRowsOfTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("encoding"); // the encoding the player is told of; empty for UTF-8
    QTest::addColumn<QByteArray>("saved");

    // The UTF-8 form of the two rows used by both the Windows-1252 and the UTF-16 cases, since
    // saving turns each of them into the same bytes.
    const QByteArray converted("\xC3\xA9l\xC3\xA8ve\tpupil\nheart\tc\xC5\x93ur\n");
    // The input has CR LF line ends and no end after the last row; the saved form ends every row,
    // the last one included, with LF.
    QTest::addRow("in_file_order") << u"zebra\tzèbre\r\napple\tpomme\r\nmid\tmilieu"_qs.toUtf8()
                                   << VocabularyRows{{"zebra", u"zèbre"_qs}, {"apple", "pomme"}, {"mid", "milieu"}}
                                   << QString() << u"zebra\tzèbre\napple\tpomme\nmid\tmilieu\n"_qs.toUtf8();
    // Blank lines, whether CR LF or LF, are skipped and the rows keep their file order.
    QTest::addRow("blank_lines_passed_over")
        << QByteArray("\r\n\r\nb\t2\r\n\r\n\r\na\t1\n\nc\t3\n\n") << VocabularyRows{{"b", "2"}, {"a", "1"}, {"c", "3"}}
        << QString() << QByteArray("b\t2\na\t1\nc\t3\n");
    // An empty file loads as an empty table, unlike an unreadable one, and is saved back as empty.
    QTest::addRow("empty_file") << QByteArray() << VocabularyRows{} << QString() << QByteArray();
    QTest::addRow("windows1252") << QByteArray("\xE9l\xE8ve\tpupil\nheart\tc\x9Cur\n")
                                 << VocabularyRows{{u"élève"_qs, "pupil"}, {"heart", u"cœur"_qs}} << "Windows-1252"
                                 << converted;
    QTest::addRow("utf16") << utf16WithMark(u"élève\tpupil\r\nheart\tcœur\r\n"_qs, true)
                           << VocabularyRows{{u"élève"_qs, "pupil"}, {"heart", u"cœur"_qs}} << "UTF-16" << converted;
}

void TestVocabulary::loadGivesTheRowsOfTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, encoding);
    QFETCH(QByteArray, saved);

    m_prefs->write(Preferences::vocabularyFile, bytes);
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    QCOMPARE(vocabulary.rows(), rows);
    // A file not in UTF-8 gives one notice naming the encoding it was converted from and the
    // file's path.
    QCOMPARE(notices.lines,
             encoding.isEmpty() ? QStringList() : QStringList{"converted from " + encoding + ": " + vocabularyFile()});
    QVERIFY(vocabulary.worthSaving());
    QCOMPARE(vocabulary.writeTo(vocabularyFile()), QString());
    QCOMPARE(fileBytes(vocabularyFile()), saved);
}

// Vocabularies that another editor added to in its own encoding: the built-in list as Tavelo saves it
// (UTF-8, 210 of its rows with accents), with lines in Windows-1252 among its lines. Each row holds the
// file, its rows in file order, what the player is told about it and the file Tavelo saves from them.
static void addMixedFiles()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("notice"); // without the file's path
    QTest::addColumn<QByteArray>("saved");

    const VocabularyRows builtIn = DefaultVocabulary::rows();
    // The built-in list with LF line ends and an LF after the last row, which is how it is saved.
    const QByteArray lines = DefaultVocabulary::storedText().replace('\r', '\n') + '\n';
    QVERIFY2(lines.contains("l'\xC3\xA9tranger\n"), "the built-in list holds words in UTF-8");
    // half is the index just after the first LF at or past the middle byte, so the cut falls
    // between lines; for "ab\t1\nc\t2\n" (9 bytes), 9/2 is 4, the LF found is at 4 and half is 5,
    // so the first part holds one line and firstHalf one row.
    const qsizetype half = lines.indexOf('\n', lines.size() / 2) + 1;
    const VocabularyRows firstHalf = builtIn.first(lines.first(half).count('\n'));
    const VocabularyRows secondHalf = builtIn.sliced(firstHalf.size());

    // "crème" as a Windows-1252 editor writes it: è is the single byte E8.
    QTest::addRow("one_windows1252_line_appended")
        << lines + "cream\tcr\xE8me\n"
        << builtIn + VocabularyRows{{"cream", u"crème"_qs}} << "converted 1 line from Windows-1252"
        << lines + "cream\tcr\xC3\xA8me\n";
    QTest::addRow("windows1252_line_appended_without_line_end")
        << lines + "cream\tcr\xE8me" << builtIn + VocabularyRows{{"cream", u"crème"_qs}}
        << "converted 1 line from Windows-1252" << lines + "cream\tcr\xC3\xA8me\n";
    // CR LF line ends, with one Windows-1252 line at the cut and one at the end; the notice counts
    // the converted lines.
    QTest::addRow("two_windows1252_lines_among_cr_lf_lines")
        << QByteArray(lines.first(half)).replace("\n", "\r\n") + "cream\tcr\xE8me\r\n"
               + QByteArray(lines.sliced(half)).replace("\n", "\r\n") + "heart\tc\x9Cur\r\n"
        << firstHalf + VocabularyRows{{"cream", u"crème"_qs}} + secondHalf + VocabularyRows{{"heart", u"cœur"_qs}}
        << "converted 2 lines from Windows-1252"
        << lines.first(half) + "cream\tcr\xC3\xA8me\n" + lines.sliced(half) + "heart\tc\xC5\x93ur\n";
    // A UTF-8 byte order mark before a Windows-1252 line does not make that line UTF-8; the saved
    // file starts without the mark.
    QTest::addRow("windows1252_first_line_after_a_byte_order_mark")
        << "\xEF\xBB\xBF"
           "cream\tcr\xE8me\n"
               + lines
        << VocabularyRows{{"cream", u"crème"_qs}} + builtIn << "converted 1 line from Windows-1252"
        << "cream\tcr\xC3\xA8me\n" + lines;
}

void TestVocabulary::loadKeepsTheUtf8LinesOfAMixedFile_data()
{
    addMixedFiles();
}

void TestVocabulary::loadKeepsTheUtf8LinesOfAMixedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, notice);
    QFETCH(QByteArray, saved);

    m_prefs->write(Preferences::vocabularyFile, bytes);
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    QCOMPARE(vocabulary.rows(), rows);
    // One notice only, giving the count of converted lines and the path.
    QCOMPARE(notices.lines, QStringList{notice + ": " + vocabularyFile()});

    // What quit writes back is UTF-8 throughout, every word as it was read.
    checkSavedAsUtf8AndReadBack(vocabulary, vocabularyFile(), rows);
    QCOMPARE(fileBytes(vocabularyFile()), saved);
}

void TestVocabulary::unreadableFileLeavesAnEmptyTableAndIsKept_data()
{
    addUnreadableKinds();
}

void TestVocabulary::unreadableFileLeavesAnEmptyTableAndIsKept()
{
    QFETCH(QString, kind);

    QVERIFY(QDir().mkpath(m_prefs->folder()));
    makeUnreadable(kind, vocabularyFile());
    // A snapshot of the file, used below to show that refused writes leave it as it was.
    const QString before = fileState(vocabularyFile());

    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    // An unreadable file gives an empty table, not the built-in list.
    QCOMPARE(vocabulary.rowCount(), 0);
    QCOMPARE(notices.lines, QStringList{"cannot read: " + vocabularyFile()});
    QVERIFY2(!vocabulary.worthSaving(), "an empty table is not written over the unread file");

    // Writing over the unread file is refused with a message, while writing elsewhere gives an
    // empty file.
    const QString refused = vocabulary.writeTo(vocabularyFile());
    QVERIFY2(refused.contains("could not be read"), qPrintable(refused));
    QCOMPARE(fileState(vocabularyFile()), before);
    const QString elsewhere = m_prefs->top() + "/elsewhere.txt";
    QCOMPARE(vocabulary.writeTo(elsewhere), QString());
    QCOMPARE(fileBytes(elsewhere), QByteArray());

    // Words added since are worth saving, but still not over the file.
    vocabulary.addRow("cat", "chat");
    QVERIFY(vocabulary.worthSaving());
    QCOMPARE(vocabulary.writeTo(vocabularyFile()), refused);
    QCOMPARE(fileState(vocabularyFile()), before);
    QCOMPARE(vocabulary.writeTo(elsewhere), QString());
    QCOMPARE(fileBytes(elsewhere), QByteArray("cat\tchat\n"));
    // The refusals add no notices; the only notice is the one from load.
    QCOMPARE(notices.lines.size(), 1);
}

void TestVocabulary::useDefaultListAndClearReplaceTheTable()
{
    m_prefs->write(Preferences::vocabularyFile, "mine\t\xC3\xA0 moi\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"mine", u"à moi"_qs}}));
    // useDefaultList replaces the loaded row outright; the row from the file does not stay.
    vocabulary.useDefaultList();
    QCOMPARE(vocabulary.rows(), DefaultVocabulary::rows());
    vocabulary.clear();
    QCOMPARE(vocabulary.rowCount(), 0);
    // Unlike the empty table left by an unreadable file, a table the player cleared is worth
    // saving.
    QVERIFY2(vocabulary.worthSaving(), "a table the player emptied is saved as it stands");
}

void TestVocabulary::importReplacesTheTableOnlyOnFinish_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("column");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("encoding"); // the encoding the player is told of; empty for UTF-8

    const QByteArray animals("dog\tchien\n\ncat\tchat\nBird\toiseau\n");
    // Sorting ignores letter case: "Bird" comes before "cat" and "dog".
    QTest::addRow("sorted_by_english") << animals << 0
                                       << VocabularyRows{{"Bird", "oiseau"}, {"cat", "chat"}, {"dog", "chien"}}
                                       << QString();
    QTest::addRow("sorted_by_french") << animals << 1
                                      << VocabularyRows{{"cat", "chat"}, {"dog", "chien"}, {"Bird", "oiseau"}}
                                      << QString();
    QTest::addRow("windows1252") << QByteArray("\xE9l\xE8ve\tpupil\nc\x9Cur\theart\n") << 0
                                 << VocabularyRows{{u"cœur"_qs, "heart"}, {u"élève"_qs, "pupil"}} << "Windows-1252";
    QTest::addRow("utf16") << utf16WithMark(u"élève\tpupil\ncœur\theart"_qs, false) << 1
                           << VocabularyRows{{u"cœur"_qs, "heart"}, {u"élève"_qs, "pupil"}} << "UTF-16";
}

void TestVocabulary::importReplacesTheTableOnlyOnFinish()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, column);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, encoding);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, bytes);
    // The current table differs from every expected result, so a replacement shows and a partial
    // one shows too.
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();

    // Steps of a few bytes and rows, so that the table is looked at between many of them.
    Vocabulary::WordListImport import(vocabulary, path, column, {3, 2});
    QVERIFY(stepThrough(import, vocabulary));
    // Conversion notices wait for finish(); while the import runs it reports nothing.
    QCOMPARE(notices.lines, QStringList());
    // finish() returns true when it replaces the table, and the rows come out sorted by the chosen
    // column.
    QVERIFY(import.finish());
    QCOMPARE(vocabulary.rows(), rows);
    QCOMPARE(notices.lines,
             encoding.isEmpty() ? QStringList() : QStringList{"converted from " + encoding + ": " + path});
}

void TestVocabulary::importKeepsTheUtf8LinesOfAMixedFile_data()
{
    addMixedFiles();
}

void TestVocabulary::importKeepsTheUtf8LinesOfAMixedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, notice);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, bytes);
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();

    // Chunks of an odd size, so that the file is read in many steps that cut UTF-8 sequences apart.
    Vocabulary::WordListImport import(vocabulary, path, 1, {4093, 64});
    QVERIFY(stepThrough(import, vocabulary));
    QCOMPARE(notices.lines, QStringList());
    QVERIFY(import.finish());
    // The import sorts by column 1, so the file's rows are expected in that order.
    VocabularyRows sorted = rows;
    VocabularyTable::sort(sorted, 1);
    QCOMPARE(vocabulary.rows(), sorted);
    QCOMPARE(notices.lines, QStringList{notice + ": " + path});

    checkSavedAsUtf8AndReadBack(vocabulary, vocabularyFile(), sorted);
}

void TestVocabulary::failedImportLeavesTheTable_data()
{
    addUnreadableKinds(true);
}

void TestVocabulary::failedImportLeavesTheTable()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    makeUnreadable(kind, path);
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();

    Vocabulary::WordListImport import(vocabulary, path, 0, {});
    // Even a failed import runs through its steps without touching the table; finish() then
    // reports the failure.
    QVERIFY(stepThrough(import, vocabulary));
    QVERIFY(!import.finish());
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"b", "2"}, {"a", "1"}}));
    QCOMPARE(notices.lines, QStringList{"cannot read: " + path});
}

void TestVocabulary::importOfAFileWithoutWordsIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Every case holds line ends or byte order marks at most, so no row can be read from any of
    // them.
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("blank_lines_lf") << QByteArray("\n\n\n");
    QTest::addRow("blank_lines_crlf") << QByteArray("\r\n\r\n");
    QTest::addRow("blank_lines_cr") << QByteArray("\r\r\r");
    QTest::addRow("utf8_mark_only") << QByteArray("\xEF\xBB\xBF");
    QTest::addRow("utf8_mark_and_blank_lines") << QByteArray("\xEF\xBB\xBF\n\r\n\r");
    QTest::addRow("utf16_little_endian_mark_only") << utf16WithMark(QString(), true);
    QTest::addRow("utf16_big_endian_mark_and_blank_lines") << utf16WithMark(u"\r\n\n\r"_qs, false);
}

void TestVocabulary::importOfAFileWithoutWordsIsRefused()
{
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, bytes);
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    NoticesWithReasons notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();

    Vocabulary::WordListImport import(vocabulary, path, 0, {3, 2});
    QVERIFY(stepThrough(import, vocabulary));
    QVERIFY2(!import.finish(), "a file without words does not replace the table");
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"b", "2"}, {"a", "1"}}));
    QCOMPARE(notices.lines, QStringList{"cannot read: " + path});
    // The reason given for the refusal, not just the path, tells the player the file holds no
    // words.
    QVERIFY2(notices.reasons.value(0).contains("holds no words"), qPrintable(notices.reasons.value(0)));
    // The import does not change the file it reads.
    QCOMPARE(fileBytes(path), bytes);
}

void TestVocabulary::importOfAFileThatChangesWhileReadIsRefused_data()
{
    QTest::addColumn<QString>("change");
    for (const char* kind : ChangesUnderALoad::kinds) {
        // One data row for each kind of change that ChangesUnderALoad knows.
        QTest::newRow(kind) << QString::fromLatin1(kind);
    }
}

void TestVocabulary::importOfAFileThatChangesWhileReadIsRefused()
{
    QFETCH(QString, change);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, ChangesUnderALoad::longWordList());
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    NoticesWithReasons notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();

    // A few steps in, the file is open and partly read when the other program changes it.
    Vocabulary::WordListImport import(vocabulary, path, 0, {16, 16});
    for (int step = 0; step < 200; ++step) {
        // Each of these early steps must report more work, so the import is still running when the
        // file changes.
        QVERIFY(import.step());
    }
    // Progress goes up to 1000, so a value between 1 and 49 means under 5% read: the file is open
    // and only partly read.
    QVERIFY2(import.progress() > 0 && import.progress() < 50,
             qPrintable(QStringLiteral("the file should be partly read; progress is %1").arg(import.progress())));
    // changeUnderLoad returns an empty string when the change was made and a message when it could
    // not be.
    const QString failed = ChangesUnderALoad::changeUnderLoad(change, path);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    QVERIFY(stepThrough(import, vocabulary));
    QVERIFY2(!import.finish(), "a file that changed while it was read does not replace the table");
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"b", "2"}, {"a", "1"}}));
    QCOMPARE(notices.lines, QStringList{"cannot read: " + path});
    QVERIFY2(notices.reasons.value(0).contains("changed while Tavelo was reading it"),
             qPrintable(notices.reasons.value(0)));
}

void TestVocabulary::addRowKeepsEachCellToOneLine_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("french");
    QTest::addColumn<VocabularyRow>("kept");

    QTest::addRow("plain") << "cat"
                           << "chat" << VocabularyRow{"cat", "chat"};
    // A null QString gives an empty French cell, not a missing one.
    QTest::addRow("no_translation") << "cat" << QString() << VocabularyRow{"cat", ""};
    // Tabs and line breaks become single spaces, with CR LF counting as one break ("a\r\nb" gives
    // "a b"), so that each cell stays on one line of the saved file.
    QTest::addRow("tabs") << "ice\tcream"
                          << "glace\t" << VocabularyRow{"ice cream", "glace "};
    QTest::addRow("line_breaks") << "a\r\nb"
                                 << "c\nd\re" << VocabularyRow{"a b", "c d e"};
    QTest::addRow("outer_spaces_kept") << "  one "
                                       << " un  " << VocabularyRow{"  one ", " un  "};
}

void TestVocabulary::addRowKeepsEachCellToOneLine()
{
    QFETCH(QString, english);
    QFETCH(QString, french);
    QFETCH(VocabularyRow, kept);

    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    vocabulary.addRow(english, french);
    // Appended as it stands: sorting is the window's doing.
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"b", "2"}, {"a", "1"}, kept}));
    QCOMPARE(vocabulary.writeTo(vocabularyFile()), QString());
    // The saved row is the two cells joined by a tab and ended with LF, in UTF-8.
    QCOMPARE(fileBytes(vocabularyFile()), "b\t2\na\t1\n" + (kept.english + '\t' + kept.french + '\n').toUtf8());
}

void TestVocabulary::removeRowTakesOutThatRow()
{
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    // The index counts rows in table order, not sorted order, so index 1 is "a".
    vocabulary.removeRow(1);
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"c", "3"}, {"b", "2"}}));
}

void TestVocabulary::sortOrdersByTheColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<VocabularyRows>("rows");

    // Letter case is ignored, and rows that compare equal keep their order.
    QTest::addRow("english") << 0
                             << VocabularyRows{
                                    {"apple", "pomme"}, {"Bird", "oiseau"}, {"bird", "moineau"}, {"dog", "chien"}};
    // By French: chien, moineau, oiseau, pomme.
    QTest::addRow("french") << 1
                            << VocabularyRows{
                                   {"dog", "chien"}, {"bird", "moineau"}, {"Bird", "oiseau"}, {"apple", "pomme"}};
}

void TestVocabulary::sortOrdersByTheColumn()
{
    QFETCH(int, column);
    QFETCH(VocabularyRows, rows);

    m_prefs->write(Preferences::vocabularyFile, "dog\tchien\nBird\toiseau\napple\tpomme\nbird\tmoineau\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    vocabulary.sort(column);
    QCOMPARE(vocabulary.rows(), rows);
}

QTEST_GUILESS_MAIN(TestVocabulary)
#include "test_vocabulary.moc"
