#include "TestSupport.h"
#include "vocabulary/PrintVocabularyRow.h"

#include "common/Preferences.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/Vocabulary.h"

using namespace TestSupport;

Q_DECLARE_METATYPE(VocabularyRow)
Q_DECLARE_METATYPE(VocabularyRows)

namespace {

// What stands at path that cannot be read as a vocabulary; kind names the case.
// Runs an import's steps to the end, failing the test if the table changes before finish().
bool stepThrough(Vocabulary::WordListImport& import, const Vocabulary& vocabulary)
{
    const VocabularyRows before = vocabulary.rows();
    int last = import.progress();
    while (import.step()) {
        if (vocabulary.rows() != before) {
            qWarning("the table changed while the word list was still being read or sorted");
            return false;
        }
        if (import.progress() < last || import.progress() > 1000) {
            qWarning("the progress went from %d to %d", last, import.progress());
            return false;
        }
        last = import.progress();
    }
    if (vocabulary.rows() != before) {
        qWarning("the table changed before finish()");
        return false;
    }
    return true;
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
    void unreadableFileLeavesAnEmptyTableAndIsKept_data();
    void unreadableFileLeavesAnEmptyTableAndIsKept();
    void useDefaultListAndClearReplaceTheTable();

    void importReplacesTheTableOnlyOnFinish_data();
    void importReplacesTheTableOnlyOnFinish();
    void failedImportLeavesTheTable_data();
    void failedImportLeavesTheTable();

    void addRowKeepsEachCellToOneLine_data();
    void addRowKeepsEachCellToOneLine();
    void removeRowTakesOutThatRow();
    void sortOrdersByTheColumn_data();
    void sortOrdersByTheColumn();

private:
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
    QCOMPARE(vocabulary.rowCount(), 1024);
    QCOMPARE(notices.lines, QStringList());
    QVERIFY(vocabulary.worthSaving());
    QVERIFY2(!QFile::exists(vocabularyFile()), "loading writes nothing");
}

void TestVocabulary::loadGivesTheRowsOfTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("encoding"); // the encoding the player is told of; empty for UTF-8
    QTest::addColumn<QByteArray>("saved");

    const QByteArray converted("\xC3\xA9l\xC3\xA8ve\tpupil\nheart\tc\xC5\x93ur\n");
    QTest::addRow("in_file_order") << u"zebra\tzèbre\r\napple\tpomme\r\nmid\tmilieu"_qs.toUtf8()
                                   << VocabularyRows{{"zebra", u"zèbre"_qs}, {"apple", "pomme"}, {"mid", "milieu"}}
                                   << QString() << u"zebra\tzèbre\napple\tpomme\nmid\tmilieu\n"_qs.toUtf8();
    QTest::addRow("blank_lines_passed_over")
        << QByteArray("\r\n\r\nb\t2\r\n\r\n\r\na\t1\n\nc\t3\n\n") << VocabularyRows{{"b", "2"}, {"a", "1"}, {"c", "3"}}
        << QString() << QByteArray("b\t2\na\t1\nc\t3\n");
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
    QCOMPARE(notices.lines,
             encoding.isEmpty() ? QStringList() : QStringList{"converted from " + encoding + ": " + vocabularyFile()});
    QVERIFY(vocabulary.worthSaving());
    QCOMPARE(vocabulary.writeTo(vocabularyFile()), QString());
    QCOMPARE(fileBytes(vocabularyFile()), saved);
}

void TestVocabulary::unreadableFileLeavesAnEmptyTableAndIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("pipe") << "pipe";
    QTest::addRow("binary") << "binary";
    QTest::addRow("folder") << "folder";
}

void TestVocabulary::unreadableFileLeavesAnEmptyTableAndIsKept()
{
    QFETCH(QString, kind);

    QVERIFY(QDir().mkpath(m_prefs->folder()));
    makeUnreadable(kind, vocabularyFile());
    const QString before = fileState(vocabularyFile());

    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    QCOMPARE(vocabulary.rowCount(), 0);
    QCOMPARE(notices.lines, QStringList{"cannot read: " + vocabularyFile()});
    QVERIFY2(!vocabulary.worthSaving(), "an empty table is not written over the unread file");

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
    QCOMPARE(notices.lines.size(), 1);
}

void TestVocabulary::useDefaultListAndClearReplaceTheTable()
{
    m_prefs->write(Preferences::vocabularyFile, "mine\t\xC3\xA0 moi\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"mine", u"à moi"_qs}}));
    vocabulary.useDefaultList();
    QCOMPARE(vocabulary.rows(), DefaultVocabulary::rows());
    vocabulary.clear();
    QCOMPARE(vocabulary.rowCount(), 0);
    QVERIFY2(vocabulary.worthSaving(), "a table the player emptied is saved as it stands");
}

void TestVocabulary::importReplacesTheTableOnlyOnFinish_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("column");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("encoding"); // the encoding the player is told of; empty for UTF-8

    const QByteArray animals("dog\tchien\n\ncat\tchat\nBird\toiseau\n");
    QTest::addRow("sorted_by_english") << animals << 0
                                       << VocabularyRows{{"Bird", "oiseau"}, {"cat", "chat"}, {"dog", "chien"}}
                                       << QString();
    QTest::addRow("sorted_by_french") << animals << 1
                                      << VocabularyRows{{"cat", "chat"}, {"dog", "chien"}, {"Bird", "oiseau"}}
                                      << QString();
    QTest::addRow("empty_file") << QByteArray() << 0 << VocabularyRows{} << QString();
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
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();

    // Steps of a few bytes and rows, so that the table is looked at between many of them.
    Vocabulary::WordListImport import(vocabulary, path, column, {3, 2});
    QVERIFY(stepThrough(import, vocabulary));
    QCOMPARE(notices.lines, QStringList());
    QVERIFY(import.finish());
    QCOMPARE(vocabulary.rows(), rows);
    QCOMPARE(notices.lines,
             encoding.isEmpty() ? QStringList() : QStringList{"converted from " + encoding + ": " + path});
}

void TestVocabulary::failedImportLeavesTheTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("missing") << "missing";
    QTest::addRow("pipe") << "pipe";
    QTest::addRow("binary") << "binary";
    QTest::addRow("folder") << "folder";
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
    QVERIFY(stepThrough(import, vocabulary));
    QVERIFY(!import.finish());
    QCOMPARE(vocabulary.rows(), (VocabularyRows{{"b", "2"}, {"a", "1"}}));
    QCOMPARE(notices.lines, QStringList{"cannot read: " + path});
}

void TestVocabulary::addRowKeepsEachCellToOneLine_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("french");
    QTest::addColumn<VocabularyRow>("kept");

    QTest::addRow("plain") << "cat"
                           << "chat" << VocabularyRow{"cat", "chat"};
    QTest::addRow("no_translation") << "cat" << QString() << VocabularyRow{"cat", ""};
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
    QCOMPARE(fileBytes(vocabularyFile()), "b\t2\na\t1\n" + (kept.english + '\t' + kept.french + '\n').toUtf8());
}

void TestVocabulary::removeRowTakesOutThatRow()
{
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    CollectedNotices notices;
    Vocabulary vocabulary(notices);
    vocabulary.load();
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
