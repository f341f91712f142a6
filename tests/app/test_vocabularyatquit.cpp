#include "RunningApp.h"
#include "TestSupport.h"

#include "common/Preferences.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/Vocabulary.h"
#include "vocabulary/VocabularyWindow.h"

#include <QAction>
#include <QFile>

#include <sys/stat.h>

using namespace TestSupport;

namespace {

// Which file stands at a path, and when it was last written: a file written again is a new file (the
// writer replaces it whole), and one changed in place has a new modification time.
struct FileStamp
{
    bool exists = false;
    quint64 inode = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {true, quint64(status.st_ino), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// A vocabulary file exactly as Tavelo writes it: UTF-8, one row a line, its two cells joined by a tab, LF
// after every line.
const QByteArray asWritten("zebra\tz\xC3\xA8" "bre\napple\tpomme\nmid\tmilieu\n");

} // namespace

Q_DECLARE_METATYPE(std::function<void(App&)>)

// Quitting writes the vocabulary file only when that changes it: a table that is as it was read from its
// file, or last written to it, and whose file holds what writing it would put there, leaves the file alone.
class TestVocabularyAtQuit : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_prefs = std::make_unique<PreferencesFolder>(); }
    void cleanup()
    {
        cancelPendingAnswers();
        m_app.end();
        m_prefs.reset();
    }

    void fileAsReadIsLeftAlone_data();
    void fileAsReadIsLeftAlone();
    void everyEditIsWritten_data();
    void everyEditIsWritten();
    void fileChangedByAnotherProgramIsWrittenOver_data();
    void fileChangedByAnotherProgramIsWrittenOver();
    void fileWrittenAtAnEarlierQuitIsLeftAloneNextTime();

private:
    QString vocabularyFile() const { return m_prefs->path(Preferences::vocabularyFile); }
    void quit()
    {
        m_app.item("quit")->trigger();
        QVERIFY(m_app.app() == nullptr || m_app.main() == nullptr || !m_app.main()->isVisible());
        m_app.end();
    }

    std::unique_ptr<PreferencesFolder> m_prefs;
    RunningApp m_app;
};

// What the file holds at start, and what it holds after a quit with no change made to the table. Anything
// that makes the file's bytes differ from the writer's (another encoding, other line ends, a byte-order
// mark, blank lines, a line without a tab or with more than one) has the file written again.
void TestVocabularyAtQuit::fileAsReadIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty with noFile
    QTest::addColumn<bool>("noFile");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("rewritten");

    QTest::addRow("as_tavelo_writes_it") << asWritten << false << asWritten << false;
    QTest::addRow("empty_file") << QByteArray() << false << QByteArray() << false;
    QTest::addRow("crlf_line_ends") << QByteArray(asWritten).replace("\n", "\r\n") << false << asWritten << true;
    QTest::addRow("cr_line_ends") << QByteArray(asWritten).replace('\n', '\r') << false << asWritten << true;
    QTest::addRow("one_crlf_line_end") << QByteArray(asWritten).replace("pomme\n", "pomme\r\n") << false
                                       << asWritten << true;
    QTest::addRow("no_line_end_after_the_last_row") << asWritten.chopped(1) << false << asWritten << true;
    QTest::addRow("byte_order_mark") << "\xEF\xBB\xBF" + asWritten << false << asWritten << true;
    QTest::addRow("blank_line") << QByteArray(asWritten).replace("pomme\n", "pomme\n\n") << false << asWritten
                                << true;
    QTest::addRow("blank_first_line") << "\n" + asWritten << false << asWritten << true;
    QTest::addRow("windows1252") << QByteArray(asWritten).replace("\xC3\xA8", "\xE8") << false << asWritten << true;
    QTest::addRow("utf16") << utf16WithMark(QString::fromUtf8(asWritten), true) << false << asWritten << true;
    QTest::addRow("line_without_a_tab") << QByteArray(asWritten).replace("mid\tmilieu", "mid") << false
                                        << QByteArray(asWritten).replace("mid\tmilieu", "mid\t") << true;
    QTest::addRow("third_field") << QByteArray(asWritten).replace("milieu", "milieu\tcentre") << false << asWritten
                                 << true;
    // A first start has the built-in list, and writes it at quit as always.
    const QByteArray builtIn = DefaultVocabulary::storedText().replace('\r', '\n') + '\n';
    QTest::addRow("no_file_yet") << QByteArray() << true << builtIn << true;
}

void TestVocabularyAtQuit::fileAsReadIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, noFile);
    QFETCH(QByteArray, saved);
    QFETCH(bool, rewritten);

    if (noFile) {
        QVERIFY(QDir().mkpath(m_prefs->folder()));
    } else {
        m_prefs->write(Preferences::vocabularyFile, bytes);
    }
    const FileStamp before = stampOf(vocabularyFile());
    // A message box about the encoding may come up at start; it is answered.
    m_app.create();
    whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); }, 2000);
    m_app.app()->startUp();
    QCOMPARE(stampOf(vocabularyFile()), before); // nothing is written before quit
    quit();
    QCOMPARE(fileBytes(vocabularyFile()), saved);
    QCOMPARE(stampOf(vocabularyFile()) != before, rewritten);
}

// Each kind of change to the table, on a file as Tavelo writes it, and the file quit then leaves.
void TestVocabularyAtQuit::everyEditIsWritten_data()
{
    using Edit = std::function<void(App&)>;
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("rewritten");

    const auto cellEdit = [](int row, int column, const QString& text) {
        return Edit([=](App& app) {
            QAbstractItemModel* model = app.vocabulary().model();
            QVERIFY(model->setData(model->index(row, column), text));
        });
    };
    QTest::addRow("cell_edited") << cellEdit(1, 1, "pomme verte")
                                 << QByteArray(asWritten).replace("pomme", "pomme verte") << true;
    QTest::addRow("cell_edit_that_changes_nothing") << cellEdit(1, 1, "pomme") << asWritten << false;
    QTest::addRow("cell_edited_and_edited_back")
        << Edit([=](App& app) {
               cellEdit(1, 1, "poire")(app);
               cellEdit(1, 1, "pomme")(app);
           })
        << asWritten << true;
    QTest::addRow("row_added") << Edit([](App& app) { app.vocabulary().addRow("cat", "chat"); })
                               << asWritten + "cat\tchat\n" << true;
    QTest::addRow("row_deleted") << Edit([](App& app) { app.vocabulary().removeRow(0); })
                                 << asWritten.sliced(asWritten.indexOf('\n') + 1) << true;
    QTest::addRow("sorted") << Edit([](App& app) { app.vocabulary().sort(0); })
                            << QByteArray("apple\tpomme\nmid\tmilieu\nzebra\tz\xC3\xA8" "bre\n") << true;
    QTest::addRow("cleared") << Edit([](App& app) { app.vocabulary().clear(); }) << QByteArray() << true;
    const QByteArray builtIn = DefaultVocabulary::storedText().replace('\r', '\n') + '\n';
    QTest::addRow("default_list_restored") << Edit([](App& app) { app.vocabulary().useDefaultList(); }) << builtIn
                                           << true;
    QTest::addRow("word_list_loaded") << Edit([](App& app) {
        QTemporaryDir dir;
        const QString list = dir.filePath("list.txt");
        writeFile(list, "b\t2\na\t1\n");
        QVERIFY(app.windows().maintenance()->loadWordList(list));
    }) << QByteArray("a\t1\nb\t2\n") << true;
}

void TestVocabularyAtQuit::everyEditIsWritten()
{
    using Edit = std::function<void(App&)>;
    QFETCH(Edit, edit);
    QFETCH(QByteArray, saved);
    QFETCH(bool, rewritten);

    m_prefs->write(Preferences::vocabularyFile, asWritten);
    const FileStamp before = stampOf(vocabularyFile());
    m_app.start();
    edit(*m_app.app());
    QCOMPARE(stampOf(vocabularyFile()), before);
    quit();
    QCOMPARE(fileBytes(vocabularyFile()), saved);
    QCOMPARE(stampOf(vocabularyFile()) != before, rewritten);
}

// Another program changes the file while Tavelo runs: quit writes the table over it, as it always has.
void TestVocabularyAtQuit::fileChangedByAnotherProgramIsWrittenOver_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("inPlace"); // or replaced by a new file, as most editors save

    QTest::addRow("replaced") << QByteArray("other\tautre\n") << false;
    QTest::addRow("changed_in_place") << QByteArray("other\tautre\n") << true;
    QTest::addRow("changed_in_place_keeping_its_size") << QByteArray(asWritten).replace("mid", "mad") << true;
    QTest::addRow("emptied") << QByteArray() << true;
}

void TestVocabularyAtQuit::fileChangedByAnotherProgramIsWrittenOver()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, inPlace);

    m_prefs->write(Preferences::vocabularyFile, asWritten);
    m_app.start();
    if (inPlace) {
        writeFile(vocabularyFile(), written);
    } else {
        const QString other = vocabularyFile() + ".new";
        writeFile(other, written);
        QVERIFY(QFile::remove(vocabularyFile()));
        QVERIFY(QFile::rename(other, vocabularyFile()));
    }
    const FileStamp changed = stampOf(vocabularyFile());
    quit();
    QCOMPARE(fileBytes(vocabularyFile()), asWritten);
    QVERIFY(stampOf(vocabularyFile()) != changed);
}

// What a quit wrote is what the next run reads: the quit after it has nothing to write.
void TestVocabularyAtQuit::fileWrittenAtAnEarlierQuitIsLeftAloneNextTime()
{
    m_prefs->write(Preferences::vocabularyFile, QByteArray(asWritten).replace("\n", "\r\n"));
    m_app.start();
    m_app.app()->vocabulary().addRow("cat", "chat");
    quit();
    const QByteArray saved = asWritten + "cat\tchat\n";
    QCOMPARE(fileBytes(vocabularyFile()), saved);
    const FileStamp written = stampOf(vocabularyFile());

    m_app.start();
    QCOMPARE(m_app.app()->vocabulary().rowCount(), 4);
    quit();
    QCOMPARE(fileBytes(vocabularyFile()), saved);
    QCOMPARE(stampOf(vocabularyFile()), written);
}

QTEST_APPLESS_MAIN(TestVocabularyAtQuit)
#include "test_vocabularyatquit.moc"
