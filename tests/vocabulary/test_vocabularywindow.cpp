/*
 * Drives VocabularyWindow through its named child widgets, as a player would, and checks the
 * Vocabulary rows and the row-count label afterwards. Before calling open(), each test may write
 * the vocabulary file into a PreferencesFolder made fresh in init(). open() loads it as start-up
 * does and shows the window. Dialogs are answered by helpers (answerMessageBox, answerFileDialog,
 * whenModal) set up before the click that raises them. Each helper returns a flag that is read
 * afterwards. The Shift key comes from m_shiftDown, read when a command runs, and load speed from
 * m_pacing, copied when the window is made. The tests cover start-up reading and saving, adding,
 * deleting and editing rows, Load File with its conversions, refusals and progress dialog, and the
 * folder file dialogs start in.
 */
#include "TestSupport.h"
#include "vocabulary/ChangesUnderALoad.h"
#include "vocabulary/PrintVocabularyRow.h"

#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "vocabulary/DefaultVocabulary.h"
#include "vocabulary/Vocabulary.h"
#include "vocabulary/VocabularyWindow.h"
#include "widgets/FileProblem.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace TestSupport;

// Lets VocabularyRows serve as a QTest data column.
Q_DECLARE_METATYPE(VocabularyRows)

namespace {

// Forty rows as a file holds them, with a blank line after the tenth.
QByteArray fortyRowsWithABlankLine()
{
    QByteArray bytes;
    for (int i = 1; i <= 40; ++i) {
        // Rows run from word1/mot1 to word40/mot40, each ended by LF.
        bytes += "word" + QByteArray::number(i) + "\tmot" + QByteArray::number(i) + "\n";
        if (i == 10) {
            bytes += "\n";
        }
    }
    return bytes;
}

VocabularyRows fortyRows()
{
    VocabularyRows rows;
    // The same forty rows as the file holds, without the blank line, which reading must drop.
    for (int i = 1; i <= 40; ++i) {
        rows.append({QStringLiteral("word%1").arg(i), QStringLiteral("mot%1").arg(i)});
    }
    return rows;
}

// Files that are not word lists, made at path; kind names the case.
void makeNonWordList(const QString& kind, const QString& path)
{
    if (kind == "pipe") {
        makePipe(path);
    } else if (kind == "larger_than_the_limit") {
        // The file is one byte over RecordFile::maxFileBytes, which is the smallest size the limit
        // must refuse.
        makeSparseFile(path, RecordFile::maxFileBytes + 1);
    } else if (kind == "binary") {
        // The length 20 is given explicitly because the bytes contain NULs, which would otherwise
        // end the literal early.
        writeFile(path, QByteArray("PK\x03\x04\x14\0\0\0\x08\0word\tmot\n", 20));
    } else if (kind == "control_characters") {
        // Control characters other than tab and line ends, followed by one ordinary row.
        writeFile(path, "\x01\x02\x03\x04\x05\x06\x0e\x0f\x10\x11\x12\tx\n");
    } else if (kind == "broken_utf16") {
        // Dropping the last byte leaves an odd number of bytes after the UTF-16 mark, which UTF-16
        // text cannot have.
        writeFile(path, utf16WithMark("word\tmot\n", true).chopped(1));
    } else {
        // An unknown kind stops the whole run, so a misspelt data row cannot pass by doing
        // nothing.
        qFatal("no such kind of file: %s", qPrintable(kind));
    }
}

// Text of 1 MiB characters, accented letters among them: far longer than a line editor holds unless told.
QString longCell()
{
    // The 14-character phrase is repeated 74899 times (1048576 / 14 rounded down, plus one),
    // giving 1048586 characters. left() then cuts this to exactly 1048576. That is far beyond
    // QLineEdit's default maximum length of 32767.
    return QStringLiteral("très long mot ").repeated((1 << 20) / 14 + 1).left(1 << 20);
}

// A cell for a failure message: its length and its start, with what is not printable written as a code.
QString described(const QString& cell)
{
    QString start;
    for (const QChar c : QStringView(cell).left(16)) {
        start += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    // A cell of 20 characters shows as its length, its first 16 characters, and "..." to mark the
    // rest.
    return QStringLiteral("%1 characters, \"%2%3\"").arg(cell.size()).arg(start, cell.size() > 16 ? "..." : "");
}

// The windows on screen besides the given ones, each named by its kind and title.
QStringList otherWindowsUp(std::initializer_list<const QWidget*> expected)
{
    QStringList others;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        // Only visible top-level windows count. Each is named as its class and title, for example
        // QProgressDialog "Tavelo".
        if (window->isVisible() && std::find(expected.begin(), expected.end(), window) == expected.end()) {
            others.append(QStringLiteral("%1 \"%2\"").arg(window->metaObject()->className(), window->windowTitle()));
        }
    }
    return others;
}

// What was seen of a message box that was kept up for a while before its OK was pressed.
struct WatchedMessage
{
    QString text;
    QString informative;
    // Each intruder is recorded once, however many checks see it.
    QStringList intruders; // other windows that were up, or came in front of it, while it was
};

// Keeps the next message box up for watchMs, noting every other window that comes up besides
// the given one, then presses its OK.
std::shared_ptr<bool> watchMessageBox(const QWidget* window, int watchMs, WatchedMessage* seen)
{
    // The box's text is recorded as soon as it comes up, before it is kept open for watching.
    return whenModal<QMessageBox>([=](QMessageBox* box) {
        seen->text = box->text();
        seen->informative = box->informativeText();
        // The timer is a child of the box, so it goes away with the box.
        auto* watch = new QTimer(box);
        // The clock is shared so that every timeout of the copied lambda measures from the moment
        // the box came up.
        auto shown = std::make_shared<QElapsedTimer>();
        shown->start();
        QObject::connect(watch, &QTimer::timeout, box, [=] {
            QStringList now = otherWindowsUp({window, box});
            // Another modal window active over the box counts as an intruder even if it is not
            // listed by otherwiseUp... by otherWindowsUp.
            if (QApplication::activeModalWidget() != box) {
                now.append(QStringLiteral("something in front of the message"));
            }
            for (const QString& intruder : now) {
                if (!seen->intruders.contains(intruder)) {
                    seen->intruders.append(intruder);
                }
            }
            // After watchMs the watching stops and OK is pressed. A box watched for 1200 ms is
            // therefore answered about 1.2 s after it came up.
            if (shown->elapsed() >= watchMs) {
                watch->stop();
                box->button(QMessageBox::Ok)->click();
            }
        });
        // Windows are checked every 20 ms, so one that comes and goes between two checks is not
        // seen.
        watch->start(20);
    });
}

} // namespace

// Drives the vocabulary window through its own controls, as the player does.
class TestVocabularyWindow : public QObject
{
    Q_OBJECT

private slots:
    // init() and cleanup() run around every test function and each of its data rows.
    void init();
    void cleanup();

    void firstRunUsesTheDefaultList();
    void existingFileIsLoadedInFileOrder();
    void existingEmptyFileGivesAnEmptyTable();
    void unreadableVocabularyFileIsReportedAndKept();
    void startFileIsReadAsThePlayerWroteIt_data();
    void startFileIsReadAsThePlayerWroteIt();
    void refusedStartFileIsLeftAsItIs_data();
    void refusedStartFileIsLeftAsItIs();
    void savesTheTableWithLf();
    void failedWriteSaysWhy();
    void layoutMatchesTheWindowTable();

    // Commands of the window, and editing in the list.
    void addRowAppendsSortsAndClears();
    void addRowKeepsDuplicatesAndEmptyTranslations();
    void addRowWithEmptyWordAddsNothing();
    void addRowWithShiftSortsByFrench();
    void returnPressesTheCurrentDefaultButton();
    void deleteSelectedRow_data();
    void deleteSelectedRow();
    void deleteKeyInACellEditorDeletesText();
    void keysOnAFocusedButtonPressIt_data();
    void keysOnAFocusedButtonPressIt();
    void tabLeavesTheList();
    void rowCountIsGroupedTheSameInEveryLocale();
    void deleteWithoutSelectionChangesNothing();
    void clearTableAsksFirst();
    void useDefaultListReplacesTheTable();
    void closeWindowKeepsEverything();
    void editingACellInPlace();
    void pastedBreaksBecomeSpaces();
    void editThatChangesNothingLeavesTheCell_data();
    void editThatChangesNothingLeavesTheCell();
    void longCellTakesWhatIsTypedAtItsEnd();

    // Load File and Save File, with their dialogs and their progress.
    void loadFile_data();
    void loadFile();
    void loadFileTellsWhatWasConverted_data();
    void loadFileTellsWhatWasConverted();
    void loadFileWithShiftSortsByFrench();
    void cancelledLoadStillSortsAndCounts();
    void unreadableLoadLeavesTableIntact();
    void loadFileRefusesWhatIsNotAWordList_data();
    void loadFileRefusesWhatIsNotAWordList();
    void loadFileRefusesAFileWithoutWords_data();
    void loadFileRefusesAFileWithoutWords();
    void loadFileRefusesAFileThatChangesWhileRead_data();
    void loadFileRefusesAFileThatChangesWhileRead();
    void progressNeverOutlivesItsLoad_data();
    void progressNeverOutlivesItsLoad();
    void longLoadShowsItsProgressAndLoadsEveryRow();
    void cancellingALongLoadLeavesTheTableAsItWas();
    void saveFileThenLoadGivesTheSameRows();
    void saveFileOfEmptyTableIsZeroBytes();
    void fileDialogsOpenInDocumentsOrHome_data();
    void fileDialogsOpenInDocumentsOrHome();
    void editModallyReturnsWhenHidden();

private:
    VocabularyWindow* make();
    VocabularyWindow* open();
    // Valid only after make() or open().
    Vocabulary& vocabulary() { return *m_vocabulary; }
    QString rowCountLabel() { return child<QLabel>(m_window, "RowCount")->text(); }
    void typeRow(const QString& word, const QString& french);
    // The button is found by its object name and clicked directly, so the window need not be
    // active.
    void click(const char* button) { child<QPushButton>(m_window, button)->click(); }
    void selectRow(int row);
    // Opens the editor of a cell as the player does, with a double click; null (with a warning) when none
    // came up.
    QLineEdit* startEditing(int row, int column);
    bool editorOpen(int row, int column);

    // Holds the vocabulary file and the other preferences for one test, so nothing carries over
    // between tests.
    std::unique_ptr<PreferencesFolder> m_prefs;
    // The Shift key as the window reads it when a command runs; a headless display cannot hold it down.
    bool m_shiftDown = false;
    // How the next window made paces a load.
    VocabularyWindow::LoadPacing m_pacing;
    // Passed to the Vocabulary, which reports file problems to the player through it as message
    // boxes.
    std::unique_ptr<FileMessages> m_notices;
    // Made in make(). cleanup() releases it only after the window made on it is deleted.
    std::unique_ptr<Vocabulary> m_vocabulary;
    VocabularyWindow* m_window = nullptr;
};

// Each test starts with no file written, Shift up and the default load pacing.
void TestVocabularyWindow::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    m_shiftDown = false;
    m_pacing = {};
}

void TestVocabularyWindow::cleanup()
{
    // Answers set up for dialogs that never came up are withdrawn first, so they cannot answer a
    // dialog of the next test.
    cancelPendingAnswers();
    // The window goes before the vocabulary and the notices it was made on.
    delete m_window;
    m_window = nullptr;
    m_vocabulary.reset();
    m_notices.reset();
    m_prefs.reset();
}

// Loads the vocabulary as start-up does, telling the player through message boxes, and makes the window
// on it, hidden.
VocabularyWindow* TestVocabularyWindow::make()
{
    // The notices are made before the vocabulary that reports through them.
    m_notices = std::make_unique<FileMessages>();
    m_vocabulary = std::make_unique<Vocabulary>(*m_notices);
    // The file is read here, so an answer to any start-up message box must be set up before open()
    // is called.
    m_vocabulary->load();
    VocabularyWindow::Options options;
    // Shift is read each time a command asks for it. A test can set m_shiftDown after open() and
    // before the click.
    options.shiftKey = [this] { return m_shiftDown; };
    options.loadPacing = m_pacing;
    m_window = new VocabularyWindow(*m_vocabulary, options);
    return m_window;
}

VocabularyWindow* TestVocabularyWindow::open()
{
    make();
    m_window->show();
    // A window that was never exposed only produces a warning. Tests that need keyboard focus wait
    // for activation themselves.
    if (!QTest::qWaitForWindowExposed(m_window)) {
        qWarning("the maintenance window was not exposed");
    }
    return m_window;
}

void TestVocabularyWindow::typeRow(const QString& word, const QString& french)
{
    auto* newWord = child<QLineEdit>(m_window, "NewWord");
    auto* newDescription = child<QLineEdit>(m_window, "NewTranslation");
    // Focus goes to the word field first, as the player would put it there before typing.
    newWord->setFocus();
    // The keys go straight to each field, so the translation is typed without moving focus to it.
    QTest::keyClicks(newWord, word);
    QTest::keyClicks(newDescription, french);
}

void TestVocabularyWindow::selectRow(int row)
{
    auto* list = child<QTableView>(m_window, "WordList");
    // The row is scrolled into view first, so its rectangle lies inside the viewport and the click
    // lands on it.
    list->scrollTo(vocabulary().model()->index(row, 0));
    const QRect cell = list->visualRect(vocabulary().model()->index(row, 0));
    // Row selection clicks the word column.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

QLineEdit* TestVocabularyWindow::startEditing(int row, int column)
{
    auto* list = child<QTableView>(m_window, "WordList");
    const QModelIndex index = vocabulary().model()->index(row, column);
    list->scrollTo(index);
    const QPoint cell = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    // A single click makes the cell current first, then the double click opens its editor.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    // An open editor is the index widget of its cell.
    auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(index));
    if (editor == nullptr) {
        qWarning("double-clicking the cell at row %d, column %d opened no editor", row, column);
    }
    return editor;
}

bool TestVocabularyWindow::editorOpen(int row, int column)
{
    return child<QTableView>(m_window, "WordList")->indexWidget(vocabulary().model()->index(row, column)) != nullptr;
}

void TestVocabularyWindow::firstRunUsesTheDefaultList()
{
    open();
    QCOMPARE(vocabulary().rows(), DefaultVocabulary::rows());
    // The 1024 default rows are shown grouped with a comma.
    QCOMPARE(rowCountLabel(), QString("1,024"));
    // Opening must not write the file. It is written only when the program ends.
    QVERIFY2(!QFile::exists(m_prefs->path(Preferences::vocabularyFile)), "the file is written only at the end");
}

void TestVocabularyWindow::existingFileIsLoadedInFileOrder()
{
    // The first two lines end in CRLF and the last has no line end. The rows must stay in file
    // order, with no sort at start-up.
    m_prefs->write(Preferences::vocabularyFile, "zebra\tzèbre\r\napple\tpomme\r\nmid\tmilieu");
    open();
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"zebra", u"zèbre"_qs}, {"apple", "pomme"}, {"mid", "milieu"}}));
    QCOMPARE(rowCountLabel(), QString("3"));
}

void TestVocabularyWindow::existingEmptyFileGivesAnEmptyTable()
{
    // An empty file is a real, empty list and not a first run, so the default list is not used.
    m_prefs->write(Preferences::vocabularyFile, "");
    open();
    QCOMPARE(vocabulary().rowCount(), 0);
    QCOMPARE(rowCountLabel(), QString("0"));
}

void TestVocabularyWindow::unreadableVocabularyFileIsReportedAndKept()
{
    // A folder where the file should be cannot be read; the player is told, and it is not written over.
    QVERIFY(QDir().mkpath(m_prefs->path(Preferences::vocabularyFile)));
    QString text;
    // The answer is set up before open(), because the file is read while the window is being made.
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    open();
    QVERIFY(*seen);
    QVERIFY2(text.contains(Preferences::vocabularyFile), qPrintable(text));
    QCOMPARE(vocabulary().rowCount(), 0);
    // worthSaving() is false, so nothing is written over the path at quit.
    QVERIFY2(!vocabulary().worthSaving(), "an empty table is not written over the unread file at quit");
    QVERIFY(QFileInfo(m_prefs->path(Preferences::vocabularyFile)).isDir());
}

void TestVocabularyWindow::startFileIsReadAsThePlayerWroteIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("encoding"); // the encoding the player is told of; empty for UTF-8
    QTest::addColumn<QByteArray>("saved");

    QByteArray forty = fortyRowsWithABlankLine();
    // The << chain runs left to right, as C++17 requires. The bytes column therefore takes forty
    // before replace() removes the blank line for the saved column.
    QTest::addRow("blank_line_after_row_10_of_40") << forty << fortyRows() << QString() << forty.replace("\n\n", "\n");
    // Blank lines at the start, middle and end are dropped, and CRLF is saved as LF.
    QTest::addRow("blank_lines_first_and_last")
        << QByteArray("\r\n\r\nb\t2\r\n\r\n\r\na\t1\r\n\r\n") << VocabularyRows{{"b", "2"}, {"a", "1"}} << QString()
        << QByteArray("b\t2\na\t1\n");
    // A Windows-1252 file is read, the player is told, and it is saved as UTF-8.
    QTest::addRow("windows1252") << QByteArray("\xE9l\xE8ve\tpupil\nheart\tc\x9Cur\n")
                                 << VocabularyRows{{u"élève"_qs, "pupil"}, {"heart", u"cœur"_qs}} << "Windows-1252"
                                 << QByteArray("\xC3\xA9l\xC3\xA8ve\tpupil\nheart\tc\xC5\x93ur\n");
    // A single Windows-1252 line among UTF-8 lines is also told as Windows-1252, and the whole
    // file is saved as UTF-8.
    QTest::addRow("windows1252_line_among_utf8")
        << QByteArray("\xC3\xA9l\xC3\xA8ve\tpupil\nheart\tc\x9Cur\n")
        << VocabularyRows{{u"élève"_qs, "pupil"}, {"heart", u"cœur"_qs}} << "Windows-1252"
        << QByteArray("\xC3\xA9l\xC3\xA8ve\tpupil\nheart\tc\xC5\x93ur\n");
    // UTF-16 with its mark, in little- and big-endian order, is saved as UTF-8 with LF line ends.
    QTest::addRow("utf16_little_endian") << utf16WithMark(u"élève\tpupil\r\nheart\tcœur\r\n"_qs, true)
                                         << VocabularyRows{{u"élève"_qs, "pupil"}, {"heart", u"cœur"_qs}} << "UTF-16"
                                         << QByteArray("\xC3\xA9l\xC3\xA8ve\tpupil\nheart\tc\xC5\x93ur\n");
    QTest::addRow("utf16_big_endian") << utf16WithMark(u"élève\tpupil\nheart\tcœur"_qs, false)
                                      << VocabularyRows{{u"élève"_qs, "pupil"}, {"heart", u"cœur"_qs}} << "UTF-16"
                                      << QByteArray("\xC3\xA9l\xC3\xA8ve\tpupil\nheart\tc\xC5\x93ur\n");
    // Vertical tab, form feed and the Unicode line and paragraph separators stay inside cells.
    // They do not split lines, and the file is written back byte for byte.
    const QByteArray controls("a\vb\tc\fd\ne\xE2\x80\xA8"
                              "f\tg\xE2\x80\xA9h\n");
    QTest::addRow("control_characters_kept")
        << controls << VocabularyRows{{"a\vb", "c\fd"}, {u"e\u2028f"_qs, u"g\u2029h"_qs}} << QString() << controls;
}

void TestVocabularyWindow::startFileIsReadAsThePlayerWroteIt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, encoding);
    QFETCH(QByteArray, saved);

    m_prefs->write(Preferences::vocabularyFile, bytes);
    QString text;
    QString informative;
    auto told = answerMessageBox(QMessageBox::Ok, &text, nullptr, &informative);
    open();
    // A message box comes up only when the file was not UTF-8.
    QCOMPARE(*told, !encoding.isEmpty());
    if (*told) {
        QVERIFY2(text.contains(Preferences::vocabularyFile) && text.contains(encoding), qPrintable(text));
        QVERIFY2(informative.contains("UTF-8"), qPrintable(informative));
    }
    QCOMPARE(vocabulary().rows(), rows);
    QCOMPARE(rowCountLabel(), QString::number(rows.size()));
    // A converted file is worth saving even though the player changed nothing, so it gets
    // rewritten as UTF-8.
    QVERIFY(vocabulary().worthSaving());
    // writeTo() returns an empty string on success.
    QCOMPARE(vocabulary().writeTo(m_prefs->path(Preferences::vocabularyFile)), QString());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), saved);
}

void TestVocabularyWindow::refusedStartFileIsLeftAsItIs_data()
{
    QTest::addColumn<QString>("kind");
    // A phrase the informative text must contain for this kind of file.
    QTest::addColumn<QString>("reason");

    QTest::addRow("binary") << "binary"
                            << "NUL";
    QTest::addRow("control_characters") << "control_characters"
                                        << "control characters";
    QTest::addRow("broken_utf16") << "broken_utf16"
                                  << "UTF-16";
    QTest::addRow("pipe") << "pipe"
                          << "pipe";
    QTest::addRow("larger_than_the_limit") << "larger_than_the_limit"
                                           << "256 MB";
}

void TestVocabularyWindow::refusedStartFileIsLeftAsItIs()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString path = m_prefs->path(Preferences::vocabularyFile);
    // The folder is made first, because the file is created directly rather than through
    // m_prefs->write().
    QVERIFY(QDir().mkpath(m_prefs->folder()));
    makeNonWordList(kind, path);
    // A snapshot of the file as it stands, compared after each write attempt to show it was left
    // alone.
    const QString before = fileState(path);

    QString text;
    QString informative;
    auto told = answerMessageBox(QMessageBox::Ok, &text, nullptr, &informative);
    open();
    QVERIFY(*told);
    QVERIFY2(text.contains(Preferences::vocabularyFile), qPrintable(text));
    QVERIFY2(informative.contains(reason), qPrintable(informative));
    QCOMPARE(vocabulary().rowCount(), 0);

    // The player carries on and adds a word: the table is worth saving, but not over the file, and the
    // write says why, so that the quit question can offer to save it elsewhere.
    typeRow("cat", "chat");
    click("AddRow");
    QCOMPARE(vocabulary().rowCount(), 1);
    QVERIFY(vocabulary().worthSaving());
    // The refusal gives the reason the file could not be read.
    const QString refused = vocabulary().writeTo(path);
    QVERIFY2(refused.contains("could not be read"), qPrintable(refused));
    QCOMPARE(fileState(path), before);
    // A second attempt is refused in the same words, so the refusal lasts for the whole session.
    QCOMPARE(vocabulary().writeTo(path), refused);
    QCOMPARE(fileState(path), before);

    // Elsewhere the table is written as usual.
    const QString elsewhere = m_prefs->top() + "/elsewhere.txt";
    QCOMPARE(vocabulary().writeTo(elsewhere), QString());
    QCOMPARE(fileBytes(elsewhere), QByteArray("cat\tchat\n"));
}

void TestVocabularyWindow::savesTheTableWithLf()
{
    // The first row keeps its trailing spaces. A CR alone ends a line. The line holding only a tab
    // gives two empty cells. The fourth line's third field, "d", is not kept.
    m_prefs->write(Preferences::vocabularyFile, "one  \tun\r\t\rb\tc\td\r");
    open();
    QCOMPARE(vocabulary().writeTo(m_prefs->path(Preferences::vocabularyFile)), QString());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), QByteArray("one  \tun\n\t\nb\tc\n"));

    auto seen = answerMessageBox(QMessageBox::Ok);
    // Clearing asks first, and the answer OK is set up just above.
    click("ClearTable");
    QVERIFY(*seen);
    QCOMPARE(vocabulary().writeTo(m_prefs->path(Preferences::vocabularyFile)), QString());
    // An empty table writes an empty file, not a single line end.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), QByteArray());
}

void TestVocabularyWindow::failedWriteSaysWhy()
{
    open();
    // A folder with something inside it stands at the file's path, so the write cannot replace it.
    QVERIFY(QDir().mkpath(m_prefs->path(Preferences::vocabularyFile) + "/blocked"));
    // The write tells what went wrong; the quit question shows it to the player.
    const QString error = vocabulary().writeTo(m_prefs->path(Preferences::vocabularyFile));
    QVERIFY(!error.isEmpty());
    // The failed write left the folder and its contents in place.
    QVERIFY(QFileInfo(m_prefs->path(Preferences::vocabularyFile) + "/blocked").isDir());
}

void TestVocabularyWindow::layoutMatchesTheWindowTable()
{
    open();
    QCOMPARE(m_window->windowTitle(), QString("Tavelo Maintenance"));
    // The window and its controls have fixed sizes and positions in pixels.
    QCOMPARE(m_window->size(), QSize(586, 446));
    const struct
    {
        const char* name;
        QRect geometry;
        const char* text;
    } buttons[] = {
        {"DeleteRow", {208, 327, 157, 20}, "Delete Selected Row"},
        {"AddRow", {34, 327, 104, 20}, "Add Row"},
        {"LoadFile", {34, 406, 80, 20}, "Load File"},
        {"SaveFile", {448, 406, 104, 20}, "Save File"},
        {"ClearTable", {448, 226, 96, 20}, "Clear Table"},
        {"UseDefaultList", {236, 226, 120, 20}, "Use Default List"},
        {"CloseWindow", {448, 327, 104, 20}, "Close Window"},
    };
    for (const auto& expected : buttons) {
        auto* button = child<QPushButton>(m_window, expected.name);
        QCOMPARE(button->geometry(), expected.geometry);
        QCOMPARE(button->text(), QString(expected.text));
        // No button is the default at start, so Return presses nothing until one becomes default.
        QVERIFY2(!button->isDefault(), expected.name);
    }
    QCOMPARE(child<QTableView>(m_window, "WordList")->geometry(), QRect(18, 36, 550, 169));
    QCOMPARE(child<QLabel>(m_window, "RowCountCaption")->text(), QString("Number of rows:"));
    QCOMPARE(child<QLabel>(m_window, "WordColumnCaption")->text(), QString("Word or Phrase"));
    QCOMPARE(child<QLabel>(m_window, "TranslationColumnCaption")->text(), QString("French Translation"));
    auto* characters = child<QLineEdit>(m_window, "UnusualCharacters");
    QVERIFY(characters->isReadOnly());
    // The characters field is read-only and offers text for copying.
    QCOMPARE(characters->text(), u"Unusual characters (f/u/w copy/paste): ' â à ç ë ê è é ï ô œ û ù"_qs);
}

void TestVocabularyWindow::addRowAppendsSortsAndClears()
{
    m_prefs->write(Preferences::vocabularyFile, "dog\tchien\nbird\toiseau\n");
    open();
    typeRow("cat", "");
    // Typing a word makes Add Row the default button.
    QVERIFY(child<QPushButton>(m_window, "AddRow")->isDefault());
    click("AddRow");
    // The added row is sorted in with the rest by word, and the file's order "dog, bird" is lost
    // to that sort.
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"bird", "oiseau"}, {"cat", ""}, {"dog", "chien"}}));
    QCOMPARE(child<QLineEdit>(m_window, "NewWord")->text(), QString());
    QCOMPARE(child<QLineEdit>(m_window, "NewTranslation")->text(), QString());
    QVERIFY(child<QLineEdit>(m_window, "NewWord")->hasFocus());
    // Once the row is added, Add Row is no longer the default.
    QVERIFY(!child<QPushButton>(m_window, "AddRow")->isDefault());
    QCOMPARE(rowCountLabel(), QString("3"));
}

void TestVocabularyWindow::addRowKeepsDuplicatesAndEmptyTranslations()
{
    open();
    typeRow("zoo", "");
    click("AddRow");
    // A word that is already in the list is still added, so the count becomes 1025.
    QCOMPARE(vocabulary().rowCount(), 1025);
    QCOMPARE(rowCountLabel(), QString("1,025"));
    // The last four rows show that the new "zoo" with no translation comes after the existing
    // "zoo", keeping the earlier row first among equal words.
    QCOMPARE(vocabulary().rows().toList().mid(1021),
             (VocabularyRows{{"zoo", "zoo"}, {"zoo", ""}, {"zoology", "zoologie"}, {"zucchini", "courgettes"}}));
}

void TestVocabularyWindow::addRowWithEmptyWordAddsNothing()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    open();
    typeRow("", "orphelin");
    click("AddRow");
    // No row is added and no sort runs, so the file order b, a remains. The translation stays
    // typed.
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"b", "2"}, {"a", "1"}}));
    QCOMPARE(child<QLineEdit>(m_window, "NewTranslation")->text(), QString("orphelin"));

    // The translation field still holds "orphelin", and a word of three spaces is not empty, so
    // this row is added.
    typeRow("   ", "");
    click("AddRow");
    QCOMPARE(vocabulary().rowCount(), 3);
}

void TestVocabularyWindow::addRowWithShiftSortsByFrench()
{
    m_prefs->write(Preferences::vocabularyFile, "apple\tpomme\ndog\tchien\n");
    open();
    typeRow("bird", "oiseau");
    m_shiftDown = true;
    click("AddRow");
    // Shift makes the add sort by the French column: chien, oiseau, pomme.
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"dog", "chien"}, {"bird", "oiseau"}, {"apple", "pomme"}}));
}

void TestVocabularyWindow::returnPressesTheCurrentDefaultButton()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\nc\t3\n");
    open();
    m_window->activateWindow();
    // Return reaches the default button only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    typeRow("a", "1");
    // Return in the translation field presses the default Add Row.
    QTest::keyClick(child<QLineEdit>(m_window, "NewTranslation"), Qt::Key_Return);
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"a", "1"}, {"b", "2"}, {"c", "3"}}));

    // Nothing is the default now, so Return does nothing.
    QTest::keyClick(child<QLineEdit>(m_window, "NewWord"), Qt::Key_Return);
    QCOMPARE(vocabulary().rowCount(), 3);

    selectRow(1);
    // Selecting a row moves the default from Add Row to Delete Selected Row.
    QVERIFY(child<QPushButton>(m_window, "DeleteRow")->isDefault());
    QVERIFY(!child<QPushButton>(m_window, "AddRow")->isDefault());
    // Return in the list now deletes the selected row b, and the default is dropped again.
    QTest::keyClick(child<QTableView>(m_window, "WordList"), Qt::Key_Return);
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"a", "1"}, {"c", "3"}}));
    QVERIFY(!child<QPushButton>(m_window, "DeleteRow")->isDefault());
}

// Delete Selected Row, by its button or by the Delete key in the list.
void TestVocabularyWindow::deleteSelectedRow_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("row");
    QTest::addColumn<VocabularyRows>("left");
    for (const bool byKey : {false, true}) {
        const char* how = byKey ? "delete_key" : "button";
        // The file order is c, a, b. Deleting row 0 leaves a, b; row 1 leaves c, b; row 2 leaves
        // c, a.
        QTest::addRow("%s_first", how) << byKey << 0 << VocabularyRows{{"a", "1"}, {"b", "2"}};
        QTest::addRow("%s_middle", how) << byKey << 1 << VocabularyRows{{"c", "3"}, {"b", "2"}};
        QTest::addRow("%s_last", how) << byKey << 2 << VocabularyRows{{"c", "3"}, {"a", "1"}};
    }
}

void TestVocabularyWindow::deleteSelectedRow()
{
    QFETCH(bool, byKey);
    QFETCH(int, row);
    QFETCH(VocabularyRows, left);
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    open();
    auto* list = child<QTableView>(m_window, "WordList");
    if (byKey) {
        // The Delete key needs keyboard focus, so the window must be active.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    selectRow(row);
    const auto deleteOnce = [&] {
        if (byKey) {
            // The key goes to whatever holds focus, which must be the list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        } else {
            click("DeleteRow");
        }
    };
    if (byKey) {
        // The click that selected the row left focus in the list.
        QCOMPARE(QApplication::focusWidget(), list);
    }
    deleteOnce();
    QCOMPARE(vocabulary().rows(), left);
    QCOMPARE(rowCountLabel(), QString("2"));
    QVERIFY(!child<QPushButton>(m_window, "DeleteRow")->isDefault());

    // No other row is chosen in its place: deleting again deletes nothing.
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    deleteOnce();
    // Neither the key nor the button may delete anything while no row is selected.
    deleteOnce();
    QCOMPARE(vocabulary().rows(), left);
}

void TestVocabularyWindow::deleteKeyInACellEditorDeletesText()
{
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QLineEdit* editor = startEditing(1, 1);
    QVERIFY(editor != nullptr);
    // The double click must give focus to the cell editor, so the Delete key goes there.
    QCOMPARE(QApplication::focusWidget(), editor);
    editor->setText("uno");
    editor->setCursorPosition(0);
    // With the cursor at the start of "uno", Delete removes the "u". The row stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(editor->text(), QString("no"));
    QVERIFY(editorOpen(1, 1));
    QCOMPARE(vocabulary().rowCount(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // QTRY_COMPARE waits, because the view commits the edit only once the key event has been
    // handled.
    QTRY_COMPARE(vocabulary().rows(), (VocabularyRows{{"c", "3"}, {"a", "no"}, {"b", "2"}}));
}

void TestVocabularyWindow::keysOnAFocusedButtonPressIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // Enter comes from the number pad and carries the keypad modifier.
    QTest::addRow("enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::addRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// With a row selected Delete Selected Row is the default, yet the key on the focused Close Window presses
// Close Window: the row stays.
void TestVocabularyWindow::keysOnAFocusedButtonPressIt()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    selectRow(1);
    QVERIFY(child<QPushButton>(m_window, "DeleteRow")->isDefault());
    // Focus arrives as by Tab, so the button holds focus in the same way it would after tabbing to
    // it.
    child<QPushButton>(m_window, "CloseWindow")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    // Close Window hides the window.
    QVERIFY2(!m_window->isVisible(), "the key did not press the focused Close Window");
    QCOMPARE(vocabulary().rowCount(), 3);
}

void TestVocabularyWindow::tabLeavesTheList()
{
    m_prefs->write(Preferences::vocabularyFile, "c\t3\na\t1\nb\t2\n");
    open();
    selectRow(1);
    auto* list = child<QTableView>(m_window, "WordList");
    list->setFocus();
    // Tab leaves the list for Delete Selected Row, and the row selection stays.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(m_window, "DeleteRow"));
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The next Tab goes on to Add Row.
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(m_window, "AddRow"));
}

void TestVocabularyWindow::rowCountIsGroupedTheSameInEveryLocale()
{
    // The count reads "1,024" for every player, whatever their language.
    const QLocale before;
    // German groups thousands with a dot and would show "1.024".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    click("DeleteRow"); // a command that shows the grouped count
    const QString shown = rowCountLabel();
    // The locale is restored before the comparison. A failing QCOMPARE returns at once and would
    // otherwise leave German in place for later tests.
    QLocale::setDefault(before);
    QCOMPARE(shown, QString("1,024"));
}

void TestVocabularyWindow::deleteWithoutSelectionChangesNothing()
{
    open();
    click("DeleteRow");
    QCOMPARE(vocabulary().rowCount(), 1024);
    QCOMPARE(rowCountLabel(), QString("1,024"));
}

void TestVocabularyWindow::clearTableAsksFirst()
{
    open();
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // defaultButton receives the box's default button as it was shown.
    auto seen = answerMessageBox(QMessageBox::Cancel, &text, &defaultButton);
    click("ClearTable");
    QVERIFY(*seen);
    QCOMPARE(text, QString("Last chance - I'm going to clear the table!"));
    // Cancel is the default, so a Return at the question keeps the table.
    QCOMPARE(defaultButton, QMessageBox::Cancel);
    QCOMPARE(vocabulary().rowCount(), 1024);
    QCOMPARE(rowCountLabel(), QString("1,024"));

    seen = answerMessageBox(QMessageBox::Ok);
    click("ClearTable");
    QVERIFY(*seen);
    QCOMPARE(vocabulary().rowCount(), 0);
    QCOMPARE(rowCountLabel(), QString("0"));
}

void TestVocabularyWindow::useDefaultListReplacesTheTable()
{
    m_prefs->write(Preferences::vocabularyFile, "mine\tà moi\n");
    open();
    click("UseDefaultList");
    QCOMPARE(vocabulary().rows(), DefaultVocabulary::rows());
    // Right after Use Default List the count shows ungrouped, unlike after the other commands
    // checked here.
    QCOMPARE(rowCountLabel(), QString("1024"));
    click("UseDefaultList");
    // Using the default list again still gives 1024 rows, with nothing added twice.
    QCOMPARE(vocabulary().rowCount(), 1024);

    typeRow("aardvark", "oryctope");
    click("AddRow");
    QCOMPARE(rowCountLabel(), QString("1,025"));
    // "aardvark" is sorted in at row 3, and the count is shown grouped again.
    QCOMPARE(vocabulary().cell(3, 0), QString("aardvark"));
}

void TestVocabularyWindow::closeWindowKeepsEverything()
{
    m_prefs->write(Preferences::vocabularyFile, "a\t1\nb\t2\n");
    open();
    selectRow(1);
    // A translation typed but not added must survive the close.
    child<QLineEdit>(m_window, "NewTranslation")->setText("draft");
    click("CloseWindow");
    QVERIFY(!m_window->isVisible());
    // Closing only hides it: the same window, with what it held, comes back.
    const QPointer<VocabularyWindow> kept(m_window);
    // Deferred deletions are run now. If closing had called deleteLater(), the QPointer would now
    // be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(kept != nullptr, "closing the window destroyed it");
    m_window->show();
    QCOMPARE(vocabulary().rowCount(), 2);
    QCOMPARE(child<QLineEdit>(m_window, "NewTranslation")->text(), QString("draft"));
    // The row selection made before the close is also kept.
    QCOMPARE(child<QTableView>(m_window, "WordList")->selectionModel()->selectedRows().value(0).row(), 1);
}

void TestVocabularyWindow::editingACellInPlace()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto* list = child<QTableView>(m_window, "WordList");
    // The translation cell of the first row, "b".
    const QPoint cell = list->visualRect(vocabulary().model()->index(0, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor != nullptr, "double-clicking a cell opens its editor");
    editor->selectAll();
    // The pasted text holds a tab and a CRLF. Each becomes one space, giving "deux deux fois".
    QApplication::clipboard()->setText("deux\tdeux\r\nfois");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits an edit once the key event is over.
    QTRY_COMPARE(vocabulary().rows(), (VocabularyRows{{"b", "deux deux fois"}, {"a", "1"}}));

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    // An empty translation is accepted. The row stays, and the count remains 2.
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(vocabulary().rows(), (VocabularyRows{{"b", ""}, {"a", "1"}}));
    QCOMPARE(rowCountLabel(), QString("2"));
}

void TestVocabularyWindow::pastedBreaksBecomeSpaces()
{
    open();
    auto* newWord = child<QLineEdit>(m_window, "NewWord");
    newWord->setFocus();
    QApplication::clipboard()->setText("ice\tcream");
    QTest::keyClick(newWord, Qt::Key_V, Qt::ControlModifier);
    // A pasted tab becomes a space in the new-word field.
    QCOMPARE(newWord->text(), QString("ice cream"));
    // Text set from code has its break replaced too, not only text pasted by the player.
    newWord->setText("a\nb");
    QCOMPARE(newWord->text(), QString("a b"));
}

void TestVocabularyWindow::editThatChangesNothingLeavesTheCell_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("column");

    // A cell of 1048576 characters must reach the editor whole, in spite of QLineEdit's default
    // length limit.
    QTest::addRow("long_word") << longCell() << 0;
    QTest::addRow("long_translation") << longCell() << 1;
    // Kept as the file held them; what the player types is kept to one line, but nothing was typed.
    QTest::addRow("vertical_tab") << u"a\vb"_qs << 0;
    QTest::addRow("line_separator") << u"c\u2028d"_qs << 1;
}

void TestVocabularyWindow::editThatChangesNothingLeavesTheCell()
{
    QFETCH(QString, cell);
    QFETCH(int, column);

    const QString other = column == 0 ? QStringLiteral("mot") : QStringLiteral("word");
    // The first line puts the cell in the chosen column and a fixed word in the other. A second
    // row follows.
    const QByteArray first = (column == 0 ? cell + '\t' + other : other + '\t' + cell).toUtf8() + '\n';
    m_prefs->write(Preferences::vocabularyFile, first + "z\tzed\n");
    open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    QLineEdit* editor = startEditing(0, column);
    QVERIFY(editor != nullptr);
    // The editor must show the whole cell, unchanged.
    QVERIFY2(editor->text() == cell,
             qPrintable("the editor holds " + described(editor->text()) + " of the cell's " + described(cell)));
    // Return without typing ends the edit.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(0, column));
    QVERIFY2(vocabulary().cell(0, column) == cell,
             qPrintable("the cell of " + described(cell) + " holds " + described(vocabulary().cell(0, column))
                        + " after the edit"));
    QCOMPARE(vocabulary().cell(0, 1 - column), other);

    QCOMPARE(vocabulary().writeTo(m_prefs->path(Preferences::vocabularyFile)), QString());
    // Writing the file back gives exactly the bytes that were read.
    QVERIFY2(fileBytes(m_prefs->path(Preferences::vocabularyFile)) == first + "z\tzed\n",
             "the table is written back as it was read");
}

void TestVocabularyWindow::longCellTakesWhatIsTypedAtItsEnd()
{
    const QString cell = longCell();
    m_prefs->write(Preferences::vocabularyFile, "word\t" + cell.toUtf8() + "\n");
    open();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    QLineEdit* editor = startEditing(0, 1);
    QVERIFY(editor != nullptr);
    // End moves to the very end of the 1048576 characters, so " etc" lands after them, beyond the
    // default length limit.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " etc");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(0, 1));
    QVERIFY2(vocabulary().cell(0, 1) == cell + " etc",
             qPrintable("the cell holds " + described(vocabulary().cell(0, 1)) + " and does not end in \" etc\""));
}

void TestVocabularyWindow::loadFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");
    QTest::addColumn<QString>("label");
    // Load File sorts by word, unlike reading at start-up, so the expected rows are in sorted
    // order.
    QTest::addColumn<QString>("encoding"); // the encoding the player is told of; empty for UTF-8

    QTest::addRow("three_rows_sorted") << QByteArray("dog\tchien\ncat\tchat\nbird\toiseau\n")
                                       << VocabularyRows{{"bird", "oiseau"}, {"cat", "chat"}, {"dog", "chien"}} << "3"
                                       << QString();
    // A blank CRLF line inside the file is dropped.
    QTest::addRow("blank_third_line") << QByteArray("b\t2\r\na\t1\r\n\r\nc\t3\r\n")
                                      << VocabularyRows{{"a", "1"}, {"b", "2"}, {"c", "3"}} << "3" << QString();
    // Lines ended by CR alone and holding no tab give empty translations.
    QTest::addRow("lines_without_tab") << QByteArray("beta\ralpha\r") << VocabularyRows{{"alpha", ""}, {"beta", ""}}
                                       << "2" << QString();
    QTest::addRow("first_line_empty") << QByteArray("\nx\ty\n") << VocabularyRows{{"x", "y"}} << "1" << QString();
    // The expected rows are the forty rows after the table's own sort. word10 to word19 therefore
    // come between word1 and word2.
    QTest::addRow("forty_rows_with_a_blank_line") << fortyRowsWithABlankLine() << [] {
        VocabularyRows rows = fortyRows();
        VocabularyTable::sort(rows, 0);
        return rows;
    }() << "40" << QString();
    QTest::addRow("windows1252") << QByteArray("\xE9l\xE8ve\tpupil\nc\x9Cur\theart\n")
                                 << VocabularyRows{{u"cœur"_qs, "heart"}, {u"élève"_qs, "pupil"}} << "2"
                                 << "Windows-1252";
    QTest::addRow("utf16_little_endian") << utf16WithMark(u"élève\tpupil\r\ncœur\theart\r\n"_qs, true)
                                         << VocabularyRows{{u"cœur"_qs, "heart"}, {u"élève"_qs, "pupil"}} << "2"
                                         << "UTF-16";
    QTest::addRow("utf16_big_endian") << utf16WithMark(u"élève\tpupil\ncœur\theart"_qs, false)
                                      << VocabularyRows{{u"cœur"_qs, "heart"}, {u"élève"_qs, "pupil"}} << "2"
                                      << "UTF-16";
    // Control characters and the Unicode separators stay inside cells, and the rows are sorted by
    // word.
    QTest::addRow("control_characters_kept")
        << QByteArray("b\vb\tc\fc\na\xE2\x80\xA8"
                      "a\tz\xE2\x80\xA9z\n")
        << VocabularyRows{{u"a\u2028a"_qs, u"z\u2029z"_qs}, {"b\vb", "c\fc"}} << "2" << QString();
}

void TestVocabularyWindow::loadFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, label);
    QFETCH(QString, encoding);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, bytes);
    open();
    QString title;
    auto seen = answerFileDialog(path, &title);
    QString text;
    // Any message box that comes up is recorded and accepted, so the load can finish.
    auto told = whenModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    // The callback does nothing. The flag only shows whether a progress dialog ever came up.
    auto progress = whenModal<QProgressDialog>([](QProgressDialog*) {});
    click("LoadFile");
    QVERIFY(*seen);
    // The open dialog's title as the player sees it.
    QCOMPARE(title, QString("Select a Text file"));
    QCOMPARE(vocabulary().rows(), rows);
    QCOMPARE(rowCountLabel(), label);
    QCOMPARE(*told, !encoding.isEmpty());
    if (*told) {
        QVERIFY2(text.contains("words.txt") && text.contains(encoding), qPrintable(text));
    }
    // This load uses the default pacing, so it ends before its progress dialog would show.
    QVERIFY2(!*progress, "a quick load shows no progress");
}

void TestVocabularyWindow::loadFileTellsWhatWasConverted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VocabularyRows>("rows");
    // The opening words depend on whether the whole file was converted or only some lines.
    QTest::addColumn<QString>("told");        // how the message begins, up to the file's name
    QTest::addColumn<QString>("explanation"); // how its informative text begins

    const QString wholeFile = QStringLiteral("It is not in UTF-8");
    const QString someLines = QStringLiteral("The rest of the file is in UTF-8");
    QTest::addRow("whole_file_windows1252")
        << QByteArray("\xE9l\xE8ve\tpupil\nc\x9Cur\theart\n")
        << VocabularyRows{{u"cœur"_qs, "heart"}, {u"élève"_qs, "pupil"}} << "Tavelo read the file" << wholeFile;
    QTest::addRow("whole_file_utf16") << utf16WithMark(u"élève\tpupil\r\ncœur\theart\r\n"_qs, true)
                                      << VocabularyRows{{u"cœur"_qs, "heart"}, {u"élève"_qs, "pupil"}}
                                      << "Tavelo read the file" << wholeFile;
    QTest::addRow("one_windows1252_line_among_utf8")
        << QByteArray("\xC3\xA9t\xC3\xA9\tsummer\ncr\xE8me\tcream\nsister\ts\xC5\x93ur\n")
        << VocabularyRows{{u"crème"_qs, "cream"}, {"sister", u"sœur"_qs}, {u"été"_qs, "summer"}}
        << "Tavelo read one line of the file" << someLines;
    // Three lines are Windows-1252. The blank CRLF line is dropped, and the last line has no line
    // end.
    QTest::addRow("three_windows1252_lines_among_utf8")
        << QByteArray("\xC3\xA9t\xC3\xA9\tsummer\r\ncr\xE8me\tcream\r\nheart\tc\x9Cur\r\n\r\n\xE9l\xE8ve\tpupil")
        << VocabularyRows{{u"crème"_qs, "cream"}, {"heart", u"cœur"_qs}, {u"élève"_qs, "pupil"}, {u"été"_qs, "summer"}}
        << "Tavelo read 3 lines of the file" << someLines;
}

void TestVocabularyWindow::loadFileTellsWhatWasConverted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VocabularyRows, rows);
    QFETCH(QString, told);
    QFETCH(QString, explanation);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, bytes);
    open();
    auto seen = answerFileDialog(path);
    QString text;
    QString informative;
    auto shown = answerMessageBox(QMessageBox::Ok, &text, nullptr, &informative);
    click("LoadFile");
    QVERIFY(*seen);
    QTRY_VERIFY(*shown);
    // The message names the file in quotes, with the platform's separators.
    const QString name = QString("\"%1\"").arg(QDir::toNativeSeparators(path));
    QVERIFY2(text.startsWith(told + " " + name + " as "), qPrintable(text));
    // A file starting with the little-endian UTF-16 mark is told as UTF-16, and any other is told
    // as Windows-1252.
    QVERIFY2(text.contains(name + (bytes.startsWith("\xFF\xFE") ? " as UTF-16 text." : " as Windows-1252 text.")),
             qPrintable(text));
    QVERIFY2(informative.startsWith(explanation) && informative.contains("will save them as UTF-8"),
             qPrintable(informative));
    QCOMPARE(vocabulary().rows(), rows);
}

void TestVocabularyWindow::loadFileWithShiftSortsByFrench()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, "dog\tchien\ncat\tchat\nbird\toiseau\n");
    open();
    // Shift is set before the click, so the load sorts by French: chat, chien, oiseau.
    m_shiftDown = true;
    auto seen = answerFileDialog(path);
    click("LoadFile");
    QVERIFY(*seen);
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"cat", "chat"}, {"dog", "chien"}, {"bird", "oiseau"}}));
}

void TestVocabularyWindow::cancelledLoadStillSortsAndCounts()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\nA\t1\nc\t3\n");
    open();
    click("UseDefaultList");
    QCOMPARE(rowCountLabel(), QString("1024"));
    // An empty path answers the file dialog as if it was cancelled.
    auto seen = answerFileDialog(QString());
    click("LoadFile");
    QVERIFY(*seen);
    // Even with no file chosen, the command sorts the rows and shows the count grouped again.
    QCOMPARE(rowCountLabel(), QString("1,024"));
    QCOMPARE(vocabulary().rows(), DefaultVocabulary::rows());
}

void TestVocabularyWindow::unreadableLoadLeavesTableIntact()
{
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    open();
    // The process's own memory file opens but cannot be read from its start: a read error, even for root.
    auto chosen = answerFileDialog(QStringLiteral("/proc/self/mem"));
    QString text;
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY(*told);
    QVERIFY2(text.contains("mem"), qPrintable(text));
    // The table stays as it was, but sorted by the load's command: a comes before b.
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"a", "1"}, {"b", "2"}}));
}

void TestVocabularyWindow::loadFileRefusesWhatIsNotAWordList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::addRow("pipe") << "pipe"
                          << "pipe";
    // A path starting with "/" is used as it stands instead of a made file.
    QTest::addRow("endless_device") << "/dev/zero"
                                    << "device";
    QTest::addRow("larger_than_the_limit")
        << "larger_than_the_limit" << QString::number(RecordFile::maxFileBytes / (1024 * 1024)) + " MB";
    QTest::addRow("binary") << "binary"
                            << "not a text file";
    QTest::addRow("control_characters") << "control_characters"
                                        << "not a text file";
    QTest::addRow("broken_utf16") << "broken_utf16"
                                  << "UTF-16";
}

void TestVocabularyWindow::loadFileRefusesWhatIsNotAWordList()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QString path = kind;
    if (!kind.startsWith('/')) {
        path = dir.filePath("words.txt");
        // The file is made before the window opens, so nothing about it changes during the load.
        makeNonWordList(kind, path);
    }
    const QString before = fileState(path);
    m_prefs->write(Preferences::vocabularyFile, "apple\tpomme\nbird\toiseau\n");
    open();
    const CompactRows rows = vocabulary().rows();

    auto chosen = answerFileDialog(path);
    QString text;
    QString informative;
    auto told = answerMessageBox(QMessageBox::Ok, &text, nullptr, &informative);
    QElapsedTimer clock;
    clock.start();
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY(*told);
    QVERIFY2(text.contains(QFileInfo(path).fileName()), qPrintable(text));
    QVERIFY2(informative.contains(reason), qPrintable(informative));
    // A refused file must be turned away within 5 seconds, before it is read to its end. This
    // matters because /dev/zero has no end and a pipe with no writer could block.
    QVERIFY2(clock.elapsed() < 5000, "a refused file is refused at once");
    QCOMPARE(vocabulary().rows(), rows);
    QCOMPARE(rowCountLabel(), QString("2"));
    // The device is not ours, so only the made files are checked for being left alone.
    if (!kind.startsWith('/')) {
        QCOMPARE(fileState(path), before);
    }
}

void TestVocabularyWindow::loadFileRefusesAFileWithoutWords_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Files with no words: an empty one, blank lines only, only the UTF-8 mark, and the UTF-16
    // mark followed by blank lines.
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("blank_lines") << QByteArray("\n\r\n\r\n");
    QTest::addRow("utf8_mark_only") << QByteArray("\xEF\xBB\xBF");
    QTest::addRow("utf16_mark_and_blank_lines") << utf16WithMark(u"\r\n\r\n"_qs, true);
}

void TestVocabularyWindow::loadFileRefusesAFileWithoutWords()
{
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath("nothing.txt");
    writeFile(path, bytes);
    m_prefs->write(Preferences::vocabularyFile, "apple\tpomme\nbird\toiseau\n");
    open();
    const CompactRows rows = vocabulary().rows();

    auto chosen = answerFileDialog(path);
    QString text;
    QString informative;
    auto told = answerMessageBox(QMessageBox::Ok, &text, nullptr, &informative);
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY2(*told, "the player is told why the table stays as it was");
    QVERIFY2(text.contains("nothing.txt"), qPrintable(text));
    QVERIFY2(informative.contains("holds no words"), qPrintable(informative));
    QCOMPARE(vocabulary().rows(), rows);
    QCOMPARE(rowCountLabel(), QString("2"));
    // The refused file is left exactly as it was.
    QCOMPARE(fileBytes(path), bytes);
}

void TestVocabularyWindow::loadFileRefusesAFileThatChangesWhileRead_data()
{
    QTest::addColumn<QString>("change");
    // One data row for each kind of change that ChangesUnderALoad can make to the file.
    for (const char* kind : ChangesUnderALoad::kinds) {
        QTest::newRow(kind) << QString::fromLatin1(kind);
    }
}

void TestVocabularyWindow::loadFileRefusesAFileThatChangesWhileRead()
{
    QFETCH(QString, change);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    writeFile(path, ChangesUnderALoad::longWordList());
    m_prefs->write(Preferences::vocabularyFile, "apple\tpomme\nbird\toiseau\n");
    // Read a few bytes at a time, so that the other program comes in while the file is being read.
    m_pacing = {0, {4, 64}};
    open();
    const CompactRows rows = vocabulary().rows();

    auto chosen = answerFileDialog(path);
    int progressAtChange = -1;
    QString failedChange;
    auto changed = whenModal<QProgressDialog>([&](QProgressDialog* progress) {
        progressAtChange = progress->value();
        // An empty result means the change was made. Anything else describes why it was not.
        failedChange = ChangesUnderALoad::changeUnderLoad(change, path);
    });
    QString text;
    QString informative;
    auto told = whenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        informative = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY2(*changed, "the load showed no progress, so the file was not changed while it was read");
    QVERIFY2(failedChange.isEmpty(), qPrintable(failedChange));
    // Reading is the first tenth of the load's first half.
    QVERIFY2(progressAtChange < 50,
             qPrintable(QStringLiteral("the file changed only once it had been read (progress %1); read it in "
                                       "smaller steps")
                            .arg(progressAtChange)));
    QVERIFY2(*told, "the player is told why the table stays as it was");
    QVERIFY2(text.contains("words.txt"), qPrintable(text));
    QVERIFY2(informative.contains("changed while Tavelo was reading it"), qPrintable(informative));
    QCOMPARE(vocabulary().rows(), rows);
    QCOMPARE(rowCountLabel(), QString("2"));
}

void TestVocabularyWindow::progressNeverOutlivesItsLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("progressAfterMs");
    QTest::addColumn<int>("stepSize"); // bytes read and rows sorted at each step; 0 for the usual steps
    QTest::addColumn<bool>("loaded");

    // A slow load shows its progress at once; a quick one is over before its progress would come up.
    const struct
    {
        const char* name;
        int progressAfterMs;
        int stepSize;
    } pacings[] = {{"slow", 0, 2}, {"quick", 300, 0}};
    const struct
    {
        const char* name;
        bool loaded;
    } kinds[] = {
        {"pipe", false},       // refused before it is read
        {"binary", false},     // refused once it has been read
        {"no_words", false},   // read, and found to hold nothing
        {"windows1252", true}, // converted
        {"utf16", true},       // converted
    };
    for (const auto& kind : kinds) {
        for (const auto& pacing : pacings) {
            QTest::addRow("%s_%s", kind.name, pacing.name)
                << QString::fromLatin1(kind.name) << pacing.progressAfterMs << pacing.stepSize << kind.loaded;
        }
    }
}

void TestVocabularyWindow::progressNeverOutlivesItsLoad()
{
    QFETCH(QString, kind);
    QFETCH(int, progressAfterMs);
    QFETCH(int, stepSize);
    QFETCH(bool, loaded);

    QTemporaryDir dir;
    const QString path = dir.filePath("words.txt");
    QByteArray text;
    // 50 rows, "élève 0" to "élève 49", in Windows-1252, each with the translation "pupil".
    for (int i = 0; i < 50; ++i) {
        text += "\xE9l\xE8ve " + QByteArray::number(i) + "\tpupil\n";
    }
    if (kind == "no_words") {
        writeFile(path, "\n\n\n");
    } else if (kind == "windows1252") {
        writeFile(path, text);
    } else if (kind == "utf16") {
        // The same rows as little-endian UTF-16 with its mark.
        writeFile(path, utf16WithMark(QString::fromLatin1(text), true));
    } else {
        makeNonWordList(kind, path);
    }
    m_prefs->write(Preferences::vocabularyFile, "apple\tpomme\nbird\toiseau\n");
    m_pacing.progressAfterMs = progressAfterMs;
    if (stepSize > 0) {
        // Bytes read and rows sorted at each step are both set to the row's step size.
        m_pacing.steps = {stepSize, stepSize};
    }
    open();
    const CompactRows before = vocabulary().rows();

    auto chosen = answerFileDialog(path);
    WatchedMessage message;
    // The message is held up for 1200 ms while other windows are watched for. A progress dialog
    // that lingered or came back during that time would be caught.
    auto told = watchMessageBox(m_window, 1200, &message);
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY2(*told, "the player is told of the file");
    QVERIFY2(message.text.contains("words.txt"), qPrintable(message.text));
    QVERIFY2(message.intruders.isEmpty(),
             qPrintable("while the message was up: " + message.intruders.join(QStringLiteral(", "))));

    // Once the message is answered, nothing else comes up.
    QTest::qWait(1000);
    QCOMPARE(otherWindowsUp({m_window}), QStringList());
    // The progress dialog must be gone, not just hidden.
    QVERIFY2(m_window->findChild<QProgressDialog*>() == nullptr, "the progress dialog outlived its load");
    if (loaded) {
        // A converted file replaces the table with its 50 rows. A refused or empty one leaves the
        // two earlier rows.
        QCOMPARE(vocabulary().rowCount(), 50);
        QCOMPARE(rowCountLabel(), QString("50"));
    } else {
        QCOMPARE(vocabulary().rows(), before);
        QCOMPARE(rowCountLabel(), QString("2"));
    }
}

void TestVocabularyWindow::longLoadShowsItsProgressAndLoadsEveryRow()
{
    // Tiny steps make a small file load as slowly as a huge one: the progress comes up, and every row of
    // the file arrives, whatever chunk boundary falls inside a line or inside a letter.
    QByteArray bytes;
    VocabularyRows rows;
    for (int i = 0; i < 3000; ++i) {
        // Words are numbered from 2999 down to 0, padded to four digits, so their text order
        // matches their number order.
        const QString word = QStringLiteral("élève %1").arg(2999 - i, 4, 10, QChar(u'0'));
        bytes += word.toUtf8() + "\tc\xC5\x93ur\r\n";
        // The file runs from 2999 down, so prepending builds the list in ascending order, which is
        // the sorted result.
        rows.prepend({word, u"cœur"_qs});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    writeFile(path, bytes);
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\n");
    // The progress dialog shows at once, and each step reads 2 bytes and sorts 2 rows.
    m_pacing = {0, {2, 2}};
    open();

    auto chosen = answerFileDialog(path);
    QString title;
    QString label;
    // Notes the dialog's title and label when it comes up.
    auto progress = whenModal<QProgressDialog>([&](QProgressDialog* dialog) {
        title = dialog->windowTitle();
        label = dialog->labelText();
    });
    auto told = whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY(*progress);
    QCOMPARE(title, QString("Tavelo"));
    QVERIFY2(label.contains("long.txt"), qPrintable(label));
    // UTF-8 with CRLF line ends needs no message.
    QVERIFY2(!*told, "nothing to tell");
    QCOMPARE(vocabulary().rows(), rows);
    QCOMPARE(rowCountLabel(), QString("3,000"));
    // The progress dialog may still exist afterwards, but it must no longer be shown.
    QVERIFY(m_window->findChild<QProgressDialog*>() == nullptr
            || !m_window->findChild<QProgressDialog*>()->isVisible());
}

void TestVocabularyWindow::cancellingALongLoadLeavesTheTableAsItWas()
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i) {
        bytes += "word " + QByteArray::number(i) + "\tmot\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    writeFile(path, bytes);
    // Not in order, so that a sort would show.
    m_prefs->write(Preferences::vocabularyFile, "b\t2\na\t1\nc\t3\n");
    // 16 bytes are read and 4 rows sorted at each step, so 20000 rows are far from done when
    // Cancel is pressed.
    m_pacing = {0, {16, 4}};
    open();
    const CompactRows rows = vocabulary().rows();

    auto chosen = answerFileDialog(path);
    auto cancelled = whenModal<QProgressDialog>([](QProgressDialog* dialog) {
        // The only push button in the progress dialog is its Cancel.
        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), QString("Cancel"));
        cancel->click();
    });
    auto told = whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    click("LoadFile");
    QVERIFY(*chosen);
    QVERIFY(*cancelled);
    QVERIFY2(!*told, "a cancelled load tells nothing");
    QCOMPARE(vocabulary().rows(), rows);
    // The count stays 3, and the table's unsorted file order stays as well.
    QCOMPARE(rowCountLabel(), QString("3"));
}

void TestVocabularyWindow::saveFileThenLoadGivesTheSameRows()
{
    // Leading and trailing spaces and an empty translation are kept as they are.
    m_prefs->write(Preferences::vocabularyFile, "z\tzed  \n  a\t\nÉté\tsummer\n");
    open();
    QTemporaryDir dir;
    const QString path = dir.filePath("export.txt");
    auto seen = answerFileDialog(path);
    click("SaveFile");
    QVERIFY(*seen);
    // Save File writes rows in table order, which is still the file order here, in UTF-8 with LF
    // line ends.
    QCOMPARE(fileBytes(path), QByteArray("z\tzed  \n  a\t\n\xC3\x89t\xC3\xA9\tsummer\n"));
    // Saving does not sort the table.
    QCOMPARE(vocabulary().cell(0, 0), QString("z"));

    click("UseDefaultList");
    seen = answerFileDialog(path);
    click("LoadFile");
    QVERIFY(*seen);
    // Loading the export back sorts it: "  a" comes first because of its leading spaces, then "z",
    // then "Été".
    QCOMPARE(vocabulary().rows(), (VocabularyRows{{"  a", ""}, {"z", "zed  "}, {u"Été"_qs, "summer"}}));
    // The vocabulary file is either not yet written or still holds the rows it started with.
    QVERIFY2(!QFile::exists(m_prefs->path(Preferences::vocabularyFile))
                 || fileBytes(m_prefs->path(Preferences::vocabularyFile)).startsWith("z\tzed"),
             "Save File leaves the vocabulary file alone");
}

void TestVocabularyWindow::saveFileOfEmptyTableIsZeroBytes()
{
    m_prefs->write(Preferences::vocabularyFile, "");
    open();
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.txt");
    writeFile(path, "old content\n");
    auto seen = answerFileDialog(path);
    // The save dialog picks an existing file, and the overwrite question is answered Yes.
    auto overwrite = answerMessageBox(QMessageBox::Yes);
    click("SaveFile");
    QVERIFY(*seen);
    // The old content is replaced by zero bytes.
    QCOMPARE(fileBytes(path), QByteArray());
    Q_UNUSED(overwrite);
}

void TestVocabularyWindow::fileDialogsOpenInDocumentsOrHome_data()
{
    QTest::addColumn<QString>("button");
    // What the player's settings name as the Documents folder ("" for none: Documents in the home folder).
    QTest::addColumn<QString>("named");
    // What stands there: "missing", "folder" or "file".
    QTest::addColumn<QString>("standing");
    QTest::addColumn<bool>("opensInDocuments");
    for (const char* button : {"LoadFile", "SaveFile"}) {
        // Gives each data row a short prefix, load or save.
        const QString load = QLatin1String(button) == QLatin1String("LoadFile") ? "load" : "save";
        // With no Documents folder, the dialogs open in the home folder.
        QTest::addRow("%s_without_documents", qPrintable(load)) << button << "" << "missing" << false;
        QTest::addRow("%s_with_documents", qPrintable(load)) << button << "" << "folder" << true;
        // A file named Documents is not a folder, so the home folder is used.
        QTest::addRow("%s_with_a_file_named_documents", qPrintable(load)) << button << "" << "file" << false;
        // A Documents folder named in the settings but missing also falls back to home.
        QTest::addRow("%s_with_a_named_folder_missing", qPrintable(load)) << button << "Papiers" << "missing" << false;
        QTest::addRow("%s_with_a_named_folder", qPrintable(load)) << button << "Papiers" << "folder" << true;
    }
}

void TestVocabularyWindow::fileDialogsOpenInDocumentsOrHome()
{
    QFETCH(QString, button);
    QFETCH(QString, named);
    QFETCH(QString, standing);
    QFETCH(bool, opensInDocuments);
    // A home folder for this test. home.path() is where the dialogs may start.
    const HomeFolder home;
    if (!named.isEmpty()) {
        // The XDG user-dirs settings file names the Documents folder relative to $HOME.
        writeFile(m_prefs->top() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/" + named.toUtf8() + "\"\n");
    }
    const QString documents = home.path() + u'/' + (named.isEmpty() ? QStringLiteral("Documents") : named);
    if (standing == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(documents));
    } else if (standing == QLatin1String("file")) {
        writeFile(documents, "not a folder\n");
    }
    open();
    FileDialogStart start;
    // The flag records the folder and file name the next file dialog starts with.
    auto seen = noteFileDialogStart(&start);
    click(button.toLatin1().constData());
    QVERIFY(*seen);
    QCOMPARE(start.folder, opensInDocuments ? documents : home.path());
    // Neither dialog proposes a file name.
    QCOMPARE(start.name, QString());
}

void TestVocabularyWindow::editModallyReturnsWhenHidden()
{
    VocabularyWindow* window = make();
    bool returned = false;
    // The timer fires inside editModally()'s wait, while the window is up and modal, and closes it
    // from there.
    QTimer::singleShot(50, window, [&] {
        QVERIFY(window->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), window);
        QVERIFY(!returned);
        child<QPushButton>(window, "CloseWindow")->click();
    });
    // editModally() shows the window modally and returns only once the window is hidden.
    window->editModally();
    returned = true;
    QVERIFY(!window->isVisible());
    // Once it has returned, the window is no longer modal.
    QCOMPARE(window->windowModality(), Qt::NonModal);
}

QTEST_MAIN(TestVocabularyWindow)
#include "test_vocabularywindow.moc"
