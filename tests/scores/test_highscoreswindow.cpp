/*
 * Checks the high-score table's file and its two windows by driving their widgets as a player
 * would, then comparing what the list's model shows with the bytes on disk. Every test starts from
 * a new preferences folder made in init. Tests of the High Scores window alone build a HighScores
 * table and its window through readScores or openScores. Tests that cross windows build the whole
 * program through makeApp or startApp and end a test with openDialog, which emits the main
 * window's testFinished; scores() then picks whichever table exists. Message boxes are answered by
 * arrangements made before the step that raises them, and cleanup drops unused ones and destroys
 * the standalone window before its table.
 */
#include "AppParts.h"
#include "TestSupport.h"
#include "scores/PrintScoreRow.h"

#include "common/Preferences.h"
#include "quiz/MainWindow.h"
#include "quiz/Quiz.h"
#include "scores/HighScoreTable.h"
#include "scores/HighScores.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryWindow.h"
#include "widgets/FileProblem.h"

#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

#include <memory>

using namespace TestSupport;

// ScoreRows is used as a QTest data column in fileIsLoadedAndWrittenBack_data, and
// addColumn<ScoreRows> needs the type known to Qt's meta-type system.
Q_DECLARE_METATYPE(ScoreRows)

namespace {

// A file's bytes from its lines, each ended by LF as the game writes them.
QByteArray fileOf(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    // Every line gets its LF, the last one included, so {"a\t3", "b\t2"} gives the eight bytes a,
    // TAB, 3, LF, b, TAB, 2, LF.
    for (const char* line : lines) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

// Types each character as a key press, accented letters included, which QTest::keyClicks refuses.
void typeText(QWidget* widget, const QString& text)
{
    // Each character goes alone with Key_unknown and only its text, so the receiving field judges
    // the character itself; "Zoë" arrives as three events, the ë among them.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// One line many times: repeated(" \t0", 10) is the 40-byte file of ten blank rows scored 0, and
// repeated("\t", 10) the 20 bytes of ten empty rows.
QByteArray repeated(const char* line, int times)
{
    QByteArray bytes;
    for (int i = 0; i < times; ++i) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

// Ten rows in falling order with jo's 5 last, so a score of 6 beats the tenth row and tests below
// rely on that (45 lands sixth, 100 first).
const QByteArray tenScores =
    fileOf({"ann\t90", "bob\t80", "cy\t70", "dee\t60", "eve\t50", "fay\t40", "gus\t30", "hal\t20", "ivy\t10", "jo\t5"});

// A cell as the window's list shows it.
QString shownCell(const HighScoresWindow* window, int row, int column)
{
    // Reads the display text through the model, not the painted widget, so a cell counts as shown
    // whether or not it is on screen; column 0 holds the name, column 1 the score.
    return window->scoreList()->model()->index(row, column).data().toString();
}

// The rows as the window's list shows them.
ScoreRows shownRows(const HighScoresWindow* window)
{
    ScoreRows rows;
    // The model's own rowCount sets the length, so a table cut or padded to ten gives ten rows to
    // compare against the data rows.
    for (int row = 0; row < window->scoreList()->model()->rowCount(); ++row) {
        rows.append({shownCell(window, row, 0), shownCell(window, row, 1)});
    }
    return rows;
}

bool editorOpen(const HighScoresWindow* window)
{
    // The editor is found by its object name among the list's children; the tests take its absence
    // to mean the edit has ended, its text kept or put back.
    return window->scoreList()->findChild<QLineEdit*>(QStringLiteral("NameEditor")) != nullptr;
}

} // namespace

// Drives the High Scores window and the name-entry window through their own controls, as the player does.
// The High Scores window alone is tried on its table; where the play goes from one window to another, the
// windows are the program's own, made and joined as the application makes them.
class TestHighScoresWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function and each data row, so every
    // row starts from a new preferences folder and ends with its windows gone.
    void init();
    void cleanup();

    // The High Scores window and its file.
    void firstStartCreatesTheDefaultFile();
    // Each _data function feeds the test of the same name one row at a time; QFETCH in the test
    // reads the columns by the names given here.
    void fileIsLoadedAndWrittenBack_data();
    void fileIsLoadedAndWrittenBack();
    void unreadableFileIsReported();
    void fileInAnotherEncodingIsConverted_data();
    void fileInAnotherEncodingIsConverted();
    void unreadableFileIsNeverWrittenOver_data();
    void unreadableFileIsNeverWrittenOver();
    void uncreatableFileIsReported();
    void failedSaveIsReported();
    void layoutMatchesTheWindowTable();
    void renamingSavesAsTheNameIsTyped();
    void renamingToAnEmptyName();
    void renamingTurnsBreaksIntoSpaces();
    void escapePutsTheNameBack();
    void longNameIsEditedWhole();
    void scoresCannotBeEdited();
    void failedWritesWhileTypingAreReportedOnceAtTheEnd();
    void clearScoresCancelChangesNothing();
    void clearScoresOkClearsListAndFile();
    void closedWindowIsCreatedAgainFromTheFile();
    void tabLeavesTheScoreList_data();
    void tabLeavesTheScoreList();
    void keysOnFocusedClearScoresAskFirst_data();
    void keysOnFocusedClearScoresAskFirst();

    // The name-entry window.
    void dialogLayout();
    void nameMask_data();
    void nameMask();
    void pastedNameIsMasked();
    void enterBecomesDefaultOnTheFirstChange();
    void prefilledNameMakesEnterDefaultAtOnce();
    void entryPath_data();
    void entryPath();
    void entryThatNoLongerQualifiesFallsOut();
    void entryWhenHighScoresWindowWasClosed();
    void entryWhenHighScoresWindowNeverExisted();
    void secondEntryReusesTheHiddenDialog();
    void untouchedEmptyFieldKeepsReturnInactive();
    void closeBoxEntersNothing();
    void typingReplacesTheNameShown();

private:
    // The table read from its file and a High Scores window showing it, as the program makes them when the
    // window is first needed; the window is not shown.
    HighScoresWindow* readScores();
    // The same, shown and in front.
    HighScoresWindow* openScores();
    // The program's parts, nothing read yet.
    AppParts& makeApp();
    // The program's parts as start-up leaves them: the table read, its window hidden, the main window at rest.
    AppParts& startApp();
    // Ends a test of m_points points as the main window does; returns the name-entry window it brought up,
    // in front, or null (with a warning) when none came.
    NameEntryWindow* openDialog();
    // Which table a test sees depends on how it began: the program's once makeApp has run, else
    // the one readScores made; one of the two must exist, as *m_scores is dereferenced unchecked.
    HighScores& scores() { return m_parts ? m_parts->highScores() : *m_scores; }
    // The file's path comes from the test's own preferences folder, so each test reads and writes
    // only its own copy.
    QString scoresPath() const { return m_prefs->path(Preferences::highScoreFile); }
    QByteArray scoresFile() const { return fileBytes(scoresPath()); }
    static QLineEdit* startRenaming(HighScoresWindow* window, int row);
    static void activate(QWidget* window);
    static void waitUntilClosed(QWidget* window);

    // Made first in init and reset last in cleanup, after every part that reads or writes in its
    // folder.
    std::unique_ptr<PreferencesFolder> m_prefs;
    // For the High Scores window alone.
    std::unique_ptr<FileMessages> m_notices;
    // Built in readScores on *m_notices, which is why m_notices lives from init to the end of
    // cleanup.
    std::unique_ptr<HighScores> m_scores;
    // Built on *m_scores, so it has to go before m_scores is replaced or destroyed; readScores and
    // cleanup both reset it first.
    std::unique_ptr<HighScoresWindow> m_window;
    // For play that goes from one window to another.
    std::unique_ptr<AppParts> m_parts;
    int m_points = 0; // the score of the test that opens the dialog
};

void TestHighScoresWindow::init()
{
    // Made anew for every test and data row: firstStartCreatesTheDefaultFile needs the score file
    // absent at its start.
    m_prefs = std::make_unique<PreferencesFolder>();
    m_notices = std::make_unique<FileMessages>();
    // Enough to enter the table of a first start.
    m_points = 50;
}

void TestHighScoresWindow::cleanup()
{
    // Answers arranged for message boxes that never came are dropped before anything else, so none
    // of them answers a box in the next test.
    cancelPendingAnswers();
    // The standalone window goes before the table it was built on, then the program's parts, then
    // what they all used.
    m_window.reset();
    m_scores.reset();
    m_parts.reset();
    m_notices.reset();
    m_prefs.reset();
}

HighScoresWindow* TestHighScoresWindow::readScores()
{
    // The old window is destroyed before its table is replaced, so it never shows a HighScores
    // that no longer exists.
    m_window.reset();
    m_scores = std::make_unique<HighScores>(*m_notices);
    // The table is read before the window is made on it, so the window's first rows are the
    // file's.
    m_scores->load();
    m_window = std::make_unique<HighScoresWindow>(*m_scores);
    return m_window.get();
}

HighScoresWindow* TestHighScoresWindow::openScores()
{
    HighScoresWindow* window = readScores();
    activate(window);
    return window;
}

AppParts& TestHighScoresWindow::makeApp()
{
    // Replaces any earlier parts; nothing is read until open() runs or a window asks for the
    // table.
    m_parts = std::make_unique<AppParts>();
    return *m_parts;
}

AppParts& TestHighScoresWindow::startApp()
{
    AppParts& parts = makeApp();
    // Any message box raised while start-up reads the table must be arranged for before this call,
    // as unreadableFileIsNeverWrittenOver does.
    parts.open();
    // The applause for a top-ten score is no concern here.
    parts.settings().setSoundOn(false);
    return parts;
}

NameEntryWindow* TestHighScoresWindow::openDialog()
{
    // Emitting the main window's own signal ends a test of m_points points, built with an empty
    // second part; what the program connects to it decides whether the name-entry window comes.
    emit m_parts->windows().main()->testFinished(TestResult{m_points, {}});
    // existingNameEntry only looks and makes nothing, so a null result here means the finished
    // test brought up no window.
    NameEntryWindow* dialog = m_parts->windows().existingNameEntry();
    // A window kept hidden from an earlier entry counts as none; secondEntryReusesTheHiddenDialog
    // relies on the same window coming back visible.
    if (dialog == nullptr || !dialog->isVisible()) {
        qWarning("a test of %d points brought up no name-entry window", m_points);
        return nullptr;
    }
    // A window that is shown but never becomes active is still returned with only a warning, so
    // tests that type into it then fail at their own checks.
    if (!QTest::qWaitForWindowActive(dialog)) {
        qWarning("the name-entry window did not become active");
    }
    return dialog;
}

QLineEdit* TestHighScoresWindow::startRenaming(HighScoresWindow* window, int row)
{
    QTableView* list = window->scoreList();
    // The centre of the name cell in viewport coordinates, where the mouse events are sent.
    const QPoint cell = list->visualRect(list->model()->index(row, 0)).center();
    // The single click comes before the double click, as a player's first press would, so the
    // double click lands on a cell that is already current.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    // The editor is found by focus rather than by name, so null means no line editor took the
    // focus, as scoresCannotBeEdited expects for a score cell.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

void TestHighScoresWindow::activate(QWidget* window)
{
    // Showing alone does not make a window active: activateWindow asks for it and the wait gives
    // up with a warning rather than failing the test here.
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        qWarning("the %s did not become active", window->metaObject()->className());
    }
}

void TestHighScoresWindow::waitUntilClosed(QWidget* window)
{
    // The QPointer turns null once the window is deleted, so the wait passes only if closing
    // destroys the window rather than hiding it; a failed QVERIFY here returns from this helper
    // and marks the test failed.
    QPointer<QWidget> guard(window);
    QVERIFY(window->close());
    QTRY_VERIFY(guard.isNull());
}

// ---- The High Scores window ----------------------------------------------------------------------------

void TestHighScoresWindow::firstStartCreatesTheDefaultFile()
{
    // The folder is new, so no file exists yet and reading has to create one.
    QVERIFY(!QFile::exists(scoresPath()));
    HighScoresWindow* window = readScores();
    // Reading alone wrote the file: ten rows of a single space and 0, 40 bytes in all.
    QCOMPARE(scoresFile(), repeated(" \t0", 10));
    QCOMPARE(scores().rowCount(), 10);
    for (int row = 0; row < 10; ++row) {
        QCOMPARE(shownCell(window, row, 0), QString(" "));
        QCOMPARE(shownCell(window, row, 1), QString("0"));
    }
    // With every row at 0, a score of 1 already beats the tenth row.
    QVERIFY(scores().qualifies(1));
}

void TestHighScoresWindow::fileIsLoadedAndWrittenBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ScoreRows>("rows");
    QTest::addColumn<QByteArray>("written");

    // A default ScoreRow has an empty name and an empty score; a file shorter than ten lines is
    // padded with such rows, and each is written back as a lone tab.
    const ScoreRow empty;
    QTest::addRow("three_lines") << fileOf({"ann\t30", "bob\t20", "cy\t10"})
                                 << ScoreRows{{"ann", "30"}, {"bob", "20"}, {"cy", "10"}, empty, empty,
                                              empty,         empty,         empty,        empty, empty}
                                 << fileOf({"ann\t30", "bob\t20", "cy\t10", "\t", "\t", "\t", "\t", "\t", "\t", "\t"});
    // A line with no tab is all name and no score; written back, it gains the tab.
    QTest::addRow("line_without_tab")
        << fileOf({"just a name", "b\t5"})
        << ScoreRows{{"just a name", ""}, {"b", "5"}, empty, empty, empty, empty, empty, empty, empty, empty}
        << fileOf({"just a name\t", "b\t5", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t"});
    // Scores are kept as the text read, so "007" and " 5" are not turned into 7 and 5, and a full
    // file of ten rows comes back byte for byte.
    QTest::addRow("leading_zeros_kept")
        << fileOf({"bond\t007", "x\t 5", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0"})
        << ScoreRows{{"bond", "007"}, {"x", " 5"}, {" ", "0"}, {" ", "0"}, {" ", "0"},
                     {" ", "0"},      {" ", "0"},  {" ", "0"}, {" ", "0"}, {" ", "0"}}
        << fileOf({"bond\t007", "x\t 5", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0"});
    // Reading keeps the file's order; only an entry sorts the table, as the last row of
    // entryPath_data shows.
    QTest::addRow("out_of_order_kept") << fileOf({"low\t1", "high\t99"})
                                       << ScoreRows{{"low", "1"}, {"high", "99"}, empty, empty, empty,
                                                    empty,        empty,          empty, empty, empty}
                                       << fileOf(
                                              {"low\t1", "high\t99", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t"});
    // CR LF and a lone CR both end a line when read, and every line is written back with LF.
    QTest::addRow("crlf_and_cr_read") << QByteArray("a\t3\r\nb\t2\rc\t1\r\n")
                                      << ScoreRows{{"a", "3"}, {"b", "2"}, {"c", "1"}, empty, empty,
                                                   empty,      empty,      empty,      empty, empty}
                                      << fileOf({"a\t3", "b\t2", "c\t1", "\t", "\t", "\t", "\t", "\t", "\t", "\t"});
    // A last line without its LF is still read as a row.
    QTest::addRow("last_line_unterminated")
        << QByteArray("a\t3\nb\t2")
        << ScoreRows{{"a", "3"}, {"b", "2"}, empty, empty, empty, empty, empty, empty, empty, empty}
        << fileOf({"a\t3", "b\t2", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t"});
    // Twelve lines are read as ten: kim and lou are dropped, and the file written back is
    // tenScores alone.
    QTest::addRow("more_than_ten_lines") << tenScores + fileOf({"kim\t1", "lou\t0"})
                                         << ScoreRows{{"ann", "90"}, {"bob", "80"}, {"cy", "70"},  {"dee", "60"},
                                                      {"eve", "50"}, {"fay", "40"}, {"gus", "30"}, {"hal", "20"},
                                                      {"ivy", "10"}, {"jo", "5"}}
                                         << tenScores;
    // Only the first tab splits a line; what follows a second one is lost, so "a\t12\tnote"
    // becomes "a\t12" and "b\t\t" gets an empty score.
    QTest::addRow("second_tab_dropped") << fileOf({"a\t12\tnote", "b\t\t"})
                                        << ScoreRows{{"a", "12"}, {"b", ""}, empty, empty, empty,
                                                     empty,       empty,     empty, empty, empty}
                                        << fileOf({"a\t12", "b\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t"});
    // No bytes at all give ten empty rows, unlike a missing file, which gives the " \t0" rows of
    // firstStartCreatesTheDefaultFile.
    QTest::addRow("empty_file") << QByteArray() << ScoreRows(10, empty) << repeated("\t", 10);
    // The UTF-8 byte order mark is skipped when read and not written back; ë keeps its two UTF-8
    // bytes.
    QTest::addRow("utf8_with_bom")
        << QByteArray("\xEF\xBB\xBFZo\xC3\xAB\t12\n")
        << ScoreRows{{u"Zoë"_qs, "12"}, empty, empty, empty, empty, empty, empty, empty, empty, empty}
        << QByteArray("Zo\xC3\xAB\t12\n") + repeated("\t", 9);
}

void TestHighScoresWindow::fileIsLoadedAndWrittenBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ScoreRows, rows);
    QFETCH(QByteArray, written);

    m_prefs->write(Preferences::highScoreFile, bytes);
    HighScoresWindow* window = readScores();
    QCOMPARE(shownRows(window), rows);
    QCOMPARE(scoresFile(), bytes); // reading alone writes nothing
    // Only this explicit save writes the file, turning the bytes read into the written column.
    QVERIFY(scores().save());
    QCOMPARE(scoresFile(), written);
}

void TestHighScoresWindow::unreadableFileIsReported()
{
    // A folder where the file should be exists but cannot be read as a file.
    QVERIFY(QDir().mkpath(scoresPath()));
    QString text;
    // The answer is arranged before readScores, since the report is expected to come up during the
    // read itself.
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    HighScoresWindow* window = readScores();
    QVERIFY(*seen);
    QVERIFY2(text.contains(Preferences::highScoreFile), qPrintable(text));
    QCOMPARE(scores().rowCount(), 10);
    // ScoreRows(10) is ten default rows, each with an empty name and an empty score: the table is
    // still usable though nothing was read.
    QCOMPARE(shownRows(window), ScoreRows(10));
}

void TestHighScoresWindow::fileInAnotherEncodingIsConverted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("opening"); // how the message begins, up to the file's name

    // The whole file in Windows-1252, where ë and é are single bytes, so it is not valid UTF-8;
    // both names must still come out as written.
    QTest::addRow("windows1252") << QByteArray("Zo\xEB\t12\nC\xE9line\t7\n") << "Windows-1252"
                                 << "Tavelo read the file";
    // The same two rows in UTF-16, with CR LF ends here and LF in the next row; the message names
    // UTF-16 for either byte order.
    QTest::addRow("utf16_little_endian") << utf16WithMark(u"Zoë\t12\r\nCéline\t7\r\n"_qs, true) << "UTF-16"
                                         << "Tavelo read the file";
    QTest::addRow("utf16_big_endian") << utf16WithMark(u"Zoë\t12\nCéline\t7\n"_qs, false) << "UTF-16"
                                      << "Tavelo read the file";
    // Another editor's line among Tavelo's own: only that line is read as Windows-1252.
    QTest::addRow("one_windows1252_line_among_utf8") << QByteArray("Zo\xC3\xAB\t12\nC\xE9line\t7\n") << "Windows-1252"
                                                     << "Tavelo read one line of the file";
    // The reverse mix, with CR LF ends: the UTF-8 line stays as it is and the other is read as
    // Windows-1252, so the message still names that encoding and one line.
    QTest::addRow("one_utf8_line_among_windows1252_cr_lf")
        << QByteArray("Zo\xEB\t12\r\nC\xC3\xA9line\t7\r\n") << "Windows-1252"
        << "Tavelo read one line of the file";
}

void TestHighScoresWindow::fileInAnotherEncodingIsConverted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, opening);

    m_prefs->write(Preferences::highScoreFile, bytes);
    // makeApp without open(): windows.highScores() below makes the window and reads the table on
    // demand, which is when the message is expected.
    AppWindows& windows = makeApp().windows();
    QString text;
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    HighScoresWindow* window = windows.highScores();
    QVERIFY(*told);
    QVERIFY2(text.contains(Preferences::highScoreFile) && text.contains(encoding), qPrintable(text));
    // The opening is followed by a space and the quoted file name, so the check pins the sentence
    // up to where the name begins.
    QVERIFY2(text.startsWith(opening + " \""), qPrintable(text));
    // Only the first two rows came from the file; the other eight are padding.
    QCOMPARE(shownRows(window).first(2), (ScoreRows{{u"Zoë"_qs, "12"}, {u"Céline"_qs, "7"}}));
    QCOMPARE(scoresFile(), bytes); // reading alone writes nothing

    // The window made again reads the same file; the player has been told already.
    waitUntilClosed(window);
    // whenModal accepts any box that comes; reading the same file a second time must raise none,
    // so told has to stay false.
    told = whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    window = windows.highScores();
    QVERIFY2(!*told, "the player is told once");
    QVERIFY(scores().save());
    // Saving writes UTF-8 with LF ends, the two rows and eight padded empty ones, whatever
    // encoding the file had before.
    QCOMPARE(scoresFile(), QByteArray("Zo\xC3\xAB\t12\nC\xC3\xA9line\t7\n") + repeated("\t", 8));
}

void TestHighScoresWindow::unreadableFileIsNeverWrittenOver_data()
{
    // One data row per kind of unreadable file that TestSupport knows how to make.
    addUnreadableKinds();
}

void TestHighScoresWindow::unreadableFileIsNeverWrittenOver()
{
    QFETCH(QString, kind);

    QVERIFY(QDir().mkpath(m_prefs->folder()));
    // The length 18 is given because the bytes hold NULs: 7 for "ann\t90\n", 4 control bytes and 7
    // for "bob\t80\n"; without it the array would end at the first NUL.
    makeUnreadable(kind, scoresPath(), QByteArray("ann\t90\n\0\0\x01\x02" "bob\t80\n", 18));
    // Taken before start-up, so every later check compares with the file exactly as it was made.
    const QString before = fileState(scoresPath());

    // Start-up reads the table for the hidden High Scores window.
    auto told = answerMessageBox(QMessageBox::Ok);
    AppWindows& windows = startApp().windows();
    QVERIFY(*told);
    QCOMPARE(scores().rowCount(), 10);
    HighScoresWindow* window = windows.existingHighScores();
    QVERIFY(window != nullptr);

    // A new entry is shown but not saved, and the player hears why.
    QString text;
    told = answerMessageBox(QMessageBox::Ok, &text);
    // 50 ranks above the ten empty rows an unreadable file leaves (see unreadableFileIsReported),
    // so the entry qualifies and the dialog comes.
    m_points = 50;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Neo");
    child<QPushButton>(dialog, "Enter")->click();
    QVERIFY(*told);
    // This second message is about the refused save: it names the file and the high scores.
    QVERIFY2(text.contains(Preferences::highScoreFile) && text.contains("high scores"), qPrintable(text));
    // The same window stays on show with the entry at the top, though nothing reached the disk.
    QCOMPARE(windows.existingHighScores(), window);
    QCOMPARE(shownCell(window, 0, 0), QString("Neo"));
    QCOMPARE(fileState(scoresPath()), before);

    // Renaming and clearing leave the file as it is too, without telling the player again.
    cancelPendingAnswers();
    told = whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    // The High Scores window has to be in front for the mouse events of startRenaming to reach its
    // list.
    activate(window);
    QLineEdit* editor = startRenaming(window, 0);
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Max");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(window));
    QCOMPARE(shownCell(window, 0, 0), QString("Max"));
    QVERIFY2(!*told, "the player is told once");
    QCOMPARE(fileState(scoresPath()), before);

    cancelPendingAnswers();
    auto confirmed = answerMessageBox(QMessageBox::Ok, &text);
    window->clearScoresButton()->click();
    QVERIFY(*confirmed);
    // This box is the Clear Scores question, not a file report; answering Ok goes on to clear.
    QCOMPARE(text, QString("Last chance - I'm going to clear the scores!"));
    told = whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    // A short wait gives any box raised after the clear time to come up before told is read.
    QTest::qWait(50);
    QVERIFY2(!*told, "the player is told once");
    // Cleared rows show an empty name and 0, unlike padded rows, whose score is empty.
    QCOMPARE(shownRows(window), ScoreRows(10, ScoreRow{"", "0"}));
    QCOMPARE(fileState(scoresPath()), before);
}

void TestHighScoresWindow::uncreatableFileIsReported()
{
    // A file standing where the preferences folder belongs: nothing can be created in it.
    QFileInfo folder(m_prefs->folder());
    // folder.path() is the preferences folder's parent; it is made so the blocking file can be
    // written in the folder's place.
    QVERIFY(QDir().mkpath(folder.path()));
    writeFile(folder.filePath(), "in the way");
    QString text;
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    readScores();
    QVERIFY(*seen);
    QVERIFY2(text.contains(Preferences::highScoreFile), qPrintable(text));
    // Ten rows still, though no file could be made.
    QCOMPARE(scores().rowCount(), 10);
}

void TestHighScoresWindow::failedSaveIsReported()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = readScores();
    // After the window has read the file, its path is taken by a folder holding a subfolder, so
    // saving a file there fails.
    QVERIFY(QFile::remove(scoresPath()));
    QVERIFY(QDir().mkpath(scoresPath() + "/blocked"));
    QString text;
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    // save() returns false and reports; the table in memory keeps ann at the top, as the last
    // check shows.
    QVERIFY(!scores().save());
    QVERIFY(*seen);
    QVERIFY2(text.contains(Preferences::highScoreFile), qPrintable(text));
    QCOMPARE(shownCell(window, 0, 0), QString("ann"));
}

void TestHighScoresWindow::layoutMatchesTheWindowTable()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    QCOMPARE(window->windowTitle(), QString("High Scores"));
    // A fixed 250 by 236 window: the minimum equals the maximum, so it cannot be resized.
    QCOMPARE(window->size(), QSize(250, 236));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));

    QTableView* list = child<QTableView>(window, "ScoreList");
    QCOMPARE(window->scoreList(), list);
    // The list sits 20 pixels in from the left and top: 20 + 210 + 20 = 250 across.
    QCOMPARE(list->geometry(), QRect(20, 20, 210, 158));
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QString("Score"));
    QVERIFY(list->horizontalHeader()->isVisible());
    QVERIFY(!list->verticalHeader()->isVisible());
    QVERIFY(list->showGrid());
    QCOMPARE(list->gridStyle(), Qt::SolidLine);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(list->font().pixelSize(), 12);
    QVERIFY(!list->font().bold());
    // The name column takes 136 pixels of the viewport and the score column the rest, with no
    // scroll bar taking room.
    QCOMPARE(list->columnWidth(0), 136);
    QCOMPARE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());

    // Every one of the ten rows is wholly in view, the heading above them.
    const QRect lastRow = list->visualRect(list->model()->index(9, 1));
    QVERIFY2(list->viewport()->rect().contains(lastRow), "row 10 is cut off");
    // Capitals, descenders and digits give the tallest ink a name or score can need.
    const QRect ink = list->fontMetrics().tightBoundingRect(QStringLiteral("Wqjy0189"));
    QVERIFY2(ink.height() <= lastRow.height(), "names and scores do not fit their rows");

    const QModelIndex name = list->model()->index(3, 0);
    const QModelIndex score = list->model()->index(3, 1);
    QCOMPARE(name.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(score.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(name.flags() & Qt::ItemIsEditable);
    // Names are editable and scores not; scoresCannotBeEdited checks the same through the mouse
    // and setData.
    QVERIFY(!(score.flags() & Qt::ItemIsEditable));

    QPushButton* clear = child<QPushButton>(window, "ClearScores");
    QCOMPARE(window->clearScoresButton(), clear);
    QCOMPARE(clear->geometry(), QRect(75, 196, 100, 20));
    QCOMPARE(clear->text(), QString("Clear Scores"));
    QVERIFY(clear->font().bold());
    QCOMPARE(clear->font().pixelSize(), 12);
    // Clear Scores is not the default button; keysOnFocusedClearScoresAskFirst presses it only
    // once it has the focus.
    QVERIFY(!clear->isDefault());
}

void TestHighScoresWindow::renamingSavesAsTheNameIsTyped()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    // Row 2 is cy's, with 70.
    QLineEdit* editor = startRenaming(window, 2);
    QVERIFY2(editor != nullptr, "double-clicking a name opens its editor");
    QCOMPARE(editor->text(), QString("cy"));
    // With all selected, the first key replaces the name rather than adding to it.
    editor->selectAll();

    // Each change of the editor's text reaches the file before the edit ends.
    QString typed;
    for (const QChar c : QStringLiteral("Zed")) {
        // The names typed are plain letters, so toLatin1 gives each one's key.
        QTest::keyClick(editor, c.toLatin1());
        typed += c;
        QCOMPARE(shownCell(window, 2, 0), typed);
        QCOMPARE(scoresFile().split('\n').value(2), (typed + "\t70").toUtf8());
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor may close only after further events, so the check waits for it.
    QTRY_VERIFY(!editorOpen(window));

    QByteArray expected = tenScores;
    // Only row 2 differs from tenScores.
    expected.replace("cy\t70", "Zed\t70");
    QCOMPARE(scoresFile(), expected);

    // A later start shows the new name.
    QCOMPARE(shownCell(readScores(), 2, 0), QString("Zed"));
}

void TestHighScoresWindow::renamingToAnEmptyName()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    QLineEdit* editor = startRenaming(window, 0);
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(shownCell(window, 0, 0), QString());
    // With the name deleted, row 0 is written as a tab and its score, "\t90", and the next line is
    // untouched.
    QVERIFY(scoresFile().startsWith("\t90\nbob\t80\n"));
}

void TestHighScoresWindow::renamingTurnsBreaksIntoSpaces()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    QLineEdit* editor = startRenaming(window, 1);
    QVERIFY(editor != nullptr);
    editor->selectAll();
    // The clipboard text holds a tab, a CR LF and an LF; each break becomes one space, CR LF
    // included, giving "Mary Jo Smith Jr".
    QApplication::clipboard()->setText("Mary\tJo\r\nSmith\nJr");
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(window));
    QCOMPARE(shownCell(window, 1, 0), QString("Mary Jo Smith Jr"));
    QVERIFY(scoresFile().startsWith("ann\t90\nMary Jo Smith Jr\t80\ncy\t70\n"));
    // Ten LFs: the pasted breaks did not split the row into more lines of the file.
    QCOMPARE(scoresFile().count('\n'), 10);
    // Read back from the file, the row comes as one name with bob's 80.
    QCOMPARE(shownRows(readScores()).value(1), (ScoreRow{"Mary Jo Smith Jr", "80"}));
}

void TestHighScoresWindow::escapePutsTheNameBack()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    QLineEdit* editor = startRenaming(window, 4);
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Oops");
    // While the editor is open, the file already holds the typed name on eve's line, with her 50.
    QCOMPARE(scoresFile().split('\n').value(4), QByteArray("Oops\t50"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!editorOpen(window));
    // Escape puts eve back both on screen and in the file, undoing the saves made while typing.
    QCOMPARE(shownCell(window, 4, 0), QString("eve"));
    QCOMPARE(scoresFile(), tenScores);
    // The editor took the Escape: the window stays open. The next one, on the list, closes it.
    QVERIFY2(window->isVisible(), "Escape in the name's editor closed the window");
    QCOMPARE(QApplication::focusWidget(), window->scoreList());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(scoresFile(), tenScores);
}

void TestHighScoresWindow::longNameIsEditedWhole()
{
    // A name of 1 MiB characters, far longer than a line editor holds unless told.
    const QString name = QStringLiteral("Zoë ").repeated(1 << 18);
    QByteArray file = tenScores;
    // The long name takes cy's place, so it is on the third line of the file.
    file.replace("cy\t70", name.toUtf8() + "\t70");
    m_prefs->write(Preferences::highScoreFile, file);
    HighScoresWindow* window = openScores();

    // Opened and left with Return, the name stays whole, and so does the file.
    QLineEdit* editor = startRenaming(window, 2);
    QVERIFY2(editor != nullptr, "double-clicking a name opens its editor");
    // A failure prints only the two lengths, not the million characters themselves.
    QVERIFY2(editor->text() == name, qPrintable(QStringLiteral("the editor holds %1 of the name's %2 characters")
                                                    .arg(editor->text().size())
                                                    .arg(name.size())));
    // A QLineEdit holds at most 32767 characters unless its maxLength is raised, far fewer than
    // 1,048,576; Return with no change must still keep the whole name.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(window));
    const QString kept = shownCell(window, 2, 0);
    QVERIFY2(kept == name, qPrintable(QStringLiteral("the name holds %1 characters after the edit").arg(kept.size())));
    QVERIFY2(scoresFile() == file, "the file is as it was");

    // What is typed at its end is added to it.
    editor = startRenaming(window, 2);
    QVERIFY(editor != nullptr);
    // End moves the cursor past the whole name, so Jr is added at its end, 1,048,578 characters in
    // all.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "Jr");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(window));
    const QString longer = shownCell(window, 2, 0);
    QVERIFY2(longer == name + "Jr", qPrintable(QStringLiteral("the name holds %1 characters and does not end in "
                                                              "\"Jr\"")
                                                   .arg(longer.size())));
    file.replace(name.toUtf8() + "\t70", (name + "Jr\t70").toUtf8());
    QVERIFY2(scoresFile() == file, "the file holds the longer name");
}

void TestHighScoresWindow::scoresCannotBeEdited()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    QTableView* list = window->scoreList();
    // Row 0's score cell, holding ann's 90.
    const QPoint cell = list->visualRect(list->model()->index(0, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(!editorOpen(window));
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
    // The model refuses setData on a score too, not only the view refusing to open an editor.
    QVERIFY(!list->model()->setData(list->model()->index(0, 1), "999"));
    QCOMPARE(shownCell(window, 0, 1), QString("90"));
    QCOMPARE(scoresFile(), tenScores);
}

void TestHighScoresWindow::failedWritesWhileTypingAreReportedOnceAtTheEnd()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    // As in failedSaveIsReported, a folder takes the file's path after the window has read it, so
    // each save made while typing fails.
    QVERIFY(QFile::remove(scoresPath()));
    QVERIFY(QDir().mkpath(scoresPath() + "/blocked"));

    QString text;
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    QLineEdit* editor = startRenaming(window, 0);
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "xyz");
    // Three failed saves, one per letter, raise no box while the editor is open.
    QVERIFY2(!*seen, "no message while the name is typed");
    QCOMPARE(shownCell(window, 0, 0), QString("xyz"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The single report comes once Return ends the edit; the check waits for it to be raised.
    QTRY_VERIFY(*seen);
    QVERIFY2(text.contains(Preferences::highScoreFile), qPrintable(text));
    // The name shown keeps the typed text though it was never saved.
    QCOMPARE(shownCell(window, 0, 0), QString("xyz"));
}

void TestHighScoresWindow::clearScoresCancelChangesNothing()
{
    // CR LF line ends would become LF if the file were written again.
    QByteArray bytes = tenScores;
    bytes.replace("\n", "\r\n");
    m_prefs->write(Preferences::highScoreFile, bytes);
    HighScoresWindow* window = openScores();
    const ScoreRows before = shownRows(window);

    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title = "unset";
    // whenModal passes the bare widget here, so the box's details are copied out inside the
    // callback while it is still open and checked after the click.
    auto seen = whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        // The default button is turned into a standard button so it can be compared with Cancel
        // below.
        defaultButton = box->standardButton(box->defaultButton());
        QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        // Clicking Cancel, not closing the box, is the answer given.
        box->button(QMessageBox::Cancel)->click();
    });
    window->clearScoresButton()->click();
    QVERIFY(*seen);
    QCOMPARE(text, QString("Last chance - I'm going to clear the scores!"));
    // The title started as "unset", so an empty title here also shows the callback ran and read
    // it.
    QCOMPARE(title, QString());
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(defaultButton, QMessageBox::Cancel);
    QCOMPARE(shownRows(window), before);
    // The file keeps its CR LF ends, which shows Cancel wrote nothing.
    QCOMPARE(scoresFile(), bytes);
}

void TestHighScoresWindow::clearScoresOkClearsListAndFile()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    auto seen = answerMessageBox(QMessageBox::Ok);
    window->clearScoresButton()->click();
    QVERIFY(*seen);
    // Clearing leaves ten rows with an empty name and 0, which the file holds as "\t0" lines.
    QCOMPARE(shownRows(window), ScoreRows(10, ScoreRow{"", "0"}));
    QCOMPARE(scoresFile(), repeated("\t0", 10));
    // With every row at 0, a score of 1 qualifies again.
    QVERIFY(scores().qualifies(1));
}

void TestHighScoresWindow::closedWindowIsCreatedAgainFromTheFile()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    // makeApp without open(): showScores makes the first High Scores window itself.
    AppWindows& windows = makeApp().windows();
    windows.showScores();
    HighScoresWindow* window = windows.existingHighScores();
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Row 9 is jo's, with 5; Max takes its place.
    QLineEdit* editor = startRenaming(window, 9);
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Max");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(window));
    QCOMPARE(shownCell(window, 9, 0), QString("Max"));

    waitUntilClosed(window);
    // The closed window is gone from AppWindows, so the next call to highScores() has to make a
    // new one.
    QCOMPARE(windows.existingHighScores(), nullptr);

    // The file is the table: what it holds now is what the next window shows.
    QByteArray changed = scoresFile();
    // The renaming reached the file before the window closed.
    QVERIFY(changed.contains("Max\t5\n"));
    changed.replace("ann\t90", "Ann\t91");
    // The file is changed outside the program: a new name and a new score for the first row.
    writeFile(scoresPath(), changed);
    HighScoresWindow* again = windows.highScores();
    QCOMPARE(scores().rowCount(), 10);
    QCOMPARE(shownRows(again).first(), (ScoreRow{"Ann", "91"}));
    QCOMPARE(shownRows(again).last(), (ScoreRow{"Max", "5"}));
    // A second call returns the same window; only a closed one is made again.
    QCOMPARE(windows.highScores(), again);
}

void TestHighScoresWindow::tabLeavesTheScoreList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addRow("tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
    // Shift+Tab arrives as Key_Backtab with Shift held, as Qt reports it.
    QTest::addRow("shift_tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// The list and Clear Scores are the window's two stops: Tab and Shift+Tab go from one to the other, the
// list's selection staying as it was, rather than from cell to cell.
void TestHighScoresWindow::tabLeavesTheScoreList()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    QTableView* list = window->scoreList();
    // Clicking row 2's name selects that row and gives the list the focus.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(QApplication::focusWidget(), list);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(QApplication::focusWidget(), window->clearScoresButton());
    // The selection stays on row 2 while the focus is on the button.
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 2);
    // The same key pressed again comes back to the list: with two stops, Tab and Shift+Tab both
    // alternate between them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentIndex().row(), 2);
}

void TestHighScoresWindow::keysOnFocusedClearScoresAskFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // The number pad's Enter is Key_Enter with the keypad modifier, as Qt reports it.
    QTest::addRow("enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::addRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// Reached by Tab from the list, Clear Scores is pressed from the keyboard and asks first, as a click does.
void TestHighScoresWindow::keysOnFocusedClearScoresAskFirst()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    m_prefs->write(Preferences::highScoreFile, tenScores);
    HighScoresWindow* window = openScores();
    // The focus is put on the list directly; Tab from there must reach Clear Scores.
    window->scoreList()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window->scoreList(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->clearScoresButton());

    QString text;
    // Cancel first, so the file has to stay as it was.
    auto seen = answerMessageBox(QMessageBox::Cancel, &text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QVERIFY2(*seen, "the key did not press Clear Scores");
    QCOMPARE(text, QString("Last chance - I'm going to clear the scores!"));
    QCOMPARE(scoresFile(), tenScores);

    // Once the question is answered and the window is active again, the keyboard is back on Clear Scores.
    activate(window);
    QCOMPARE(QApplication::focusWidget(), window->clearScoresButton());
    // Ok this time: the same key clears, and the file becomes ten "\t0" lines.
    seen = answerMessageBox(QMessageBox::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QVERIFY(*seen);
    QCOMPARE(scoresFile(), repeated("\t0", 10));
}

// ---- The name-entry window -----------------------------------------------------------------------------

void TestHighScoresWindow::dialogLayout()
{
    // No file is written, so the table is a first start's, in which init's 50 points qualify.
    startApp();
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    // A plain top-level widget, not a QDialog, and not modal: the main window stays usable while
    // the name is asked.
    QVERIFY(qobject_cast<QDialog*>(dialog) == nullptr);
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->windowModality(), Qt::NonModal);
    QCOMPARE(dialog->windowTitle(), QString("Congratulations!"));
    QCOMPARE(dialog->size(), QSize(358, 95));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // At 600, 70, where entryPath also finds the High Scores window once the name is entered.
    QCOMPARE(dialog->geometry().topLeft(), QPoint(600, 70));
    QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* title = child<QLabel>(dialog, "Title");
    QCOMPARE(title->geometry(), QRect(20, 20, 318, 20));
    QCOMPARE(title->text(), QString("Congratulations!  Your score is in the top ten."));
    QVERIFY(title->alignment() & Qt::AlignHCenter);
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 12);
    // The whole heading's width against the label's 318 pixels: it must fit on one line.
    QVERIFY2(title->fontMetrics().horizontalAdvance(title->text()) <= title->width(), "the heading is cut off");

    auto* nameLabel = child<QLabel>(dialog, "NameCaption");
    QCOMPARE(nameLabel->geometry(), QRect(40, 55, 47, 20));
    QCOMPARE(nameLabel->text(), QString("Name:"));
    QVERIFY(nameLabel->font().bold());
    QVERIFY(nameLabel->fontMetrics().horizontalAdvance(nameLabel->text()) <= nameLabel->width());

    auto* field = child<QLineEdit>(dialog, "NameField");
    QCOMPARE(field->geometry(), QRect(86, 55, 100, 22));
    QCOMPARE(field->text(), QString());
    QVERIFY(field->hasFrame());
    QVERIFY(!field->font().bold());
    QCOMPARE(field->font().pixelSize(), 12);

    auto* enter = child<QPushButton>(dialog, "Enter");
    QCOMPARE(enter->geometry(), QRect(234, 55, 80, 20));
    QCOMPARE(enter->text(), QString("Enter"));
    QVERIFY(!enter->font().bold());
    // Not the default at first; enterBecomesDefaultOnTheFirstChange makes it so only once the name
    // changes.
    QVERIFY(!enter->isDefault());

    // Tab order: the field, then Enter.
    field->setFocus();
    QVERIFY(field->hasFocus());
    // The next widget in the focus chain after the field is the button, so Tab goes from the field
    // to Enter.
    QCOMPARE(field->nextInFocusChain(), enter);
}

void TestHighScoresWindow::nameMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::addRow("letters_and_digits") << "Kim2024"
                                        << "Kim2024";
    // Hyphen, space and ! are dropped while the letters and digits keep their order: "Jean-Luc
    // 99!" becomes "JeanLuc99".
    QTest::addRow("others_refused") << "Jean-Luc 99!"
                                    << "JeanLuc99";
    // Only unaccented letters pass: ë, the space and É drop, leaving Z, o and a.
    QTest::addRow("accents_refused") << u"Zoë Éa"_qs << "Zoa";
    // Fourteen letters typed, ten kept: the field takes at most ten.
    QTest::addRow("ten_at_most") << "abcdefghijklmn"
                                 << "abcdefghij";
    // When nothing typed is allowed, the field stays empty.
    QTest::addRow("only_refused") << "-_ .!"
                                  << "";
}

void TestHighScoresWindow::nameMask()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    startApp();
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    auto* field = child<QLineEdit>(dialog, "NameField");
    // typeText rather than keyClicks, since some rows carry accented letters.
    typeText(field, typed);
    QCOMPARE(field->text(), kept);
}

void TestHighScoresWindow::pastedNameIsMasked()
{
    startApp();
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    auto* field = child<QLineEdit>(dialog, "NameField");
    field->setFocus();
    // Pasted text is masked as typed text is: "Anne-Marie\tDupont" loses the hyphen and the tab,
    // leaving 15 letters, of which the first ten stay.
    QApplication::clipboard()->setText("Anne-Marie\tDupont");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("AnneMarieD"));

    // A full field takes nothing more, wherever the cursor stands.
    field->setCursorPosition(4);
    // At ten characters, X is refused even in the middle of the name.
    QTest::keyClick(field, Qt::Key_X);
    QCOMPARE(field->text(), QString("AnneMarieD"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("AnneMarieD"));

    field->clear();
    // "R2-D2 & C-3PO" keeps "R2D2C3PO", eight characters, under the limit.
    QApplication::clipboard()->setText("R2-D2 & C-3PO");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("R2D2C3PO"));
}

void TestHighScoresWindow::enterBecomesDefaultOnTheFirstChange()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    startApp();
    // 55 beats eve's 50, so the entry lands in row 4, after dee's 60.
    m_points = 55;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    auto* field = child<QLineEdit>(dialog, "NameField");
    auto* enter = child<QPushButton>(dialog, "Enter");
    QSignalSpy entered(dialog, &NameEntryWindow::nameEntered);

    QVERIFY(!enter->isDefault());
    // Return in the untouched empty field enters nothing and leaves the window up.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(entered.count(), 0);
    QVERIFY(dialog->isVisible());

    // A refused character is no change.
    QTest::keyClick(field, Qt::Key_Minus);
    QVERIFY(!enter->isDefault());

    QTest::keyClick(field, Qt::Key_A);
    QVERIFY(enter->isDefault());
    // Backspace empties the field again, yet Enter keeps its default.
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY2(enter->isDefault(), "Enter stays the default once it is");

    QTest::keyClicks(field, "Lee");
    // With Enter the default, Return in the field enters "Lee".
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(scores().lastName(), QString("Lee"));
    QCOMPARE(scores().rows().value(4), (ScoreRow{"Lee", "55"}));
}

void TestHighScoresWindow::prefilledNameMakesEnterDefaultAtOnce()
{
    startApp();
    // An earlier test of this run was entered under this name.
    scores().enter("Kim", 10);
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QCOMPARE(child<QLineEdit>(dialog, "NameField")->text(), QString("Kim"));
    // A name already in the field counts as a change, so Return would enter it at once.
    QVERIFY(child<QPushButton>(dialog, "Enter")->isDefault());
}

void TestHighScoresWindow::entryPath_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("after");

    // 45 falls between eve's 50 and fay's 40; jo's 5, now eleventh, drops.
    QTest::addRow("beats_a_middle_row") << tenScores << 45 << "Neo"
                                        << fileOf({"ann\t90", "bob\t80", "cy\t70", "dee\t60", "eve\t50", "Neo\t45",
                                                   "fay\t40", "gus\t30", "hal\t20", "ivy\t10"});
    // 100 tops the table; every row moves down one and jo drops.
    QTest::addRow("new_best") << tenScores << 100 << "Top"
                              << fileOf({"Top\t100", "ann\t90", "bob\t80", "cy\t70", "dee\t60", "eve\t50", "fay\t40",
                                         "gus\t30", "hal\t20", "ivy\t10"});
    // 40 goes below the three rows already at 40, so the new row is fifth and j's 1 drops.
    QTest::addRow("equal_scores_stay_above")
        << fileOf({"a\t50", "b\t40", "c\t40", "d\t40", "e\t30", "f\t20", "g\t10", "h\t5", "i\t3", "j\t1"}) << 40
        << "New" << fileOf({"a\t50", "b\t40", "c\t40", "d\t40", "New\t40", "e\t30", "f\t20", "g\t10", "h\t5", "i\t3"});
    // A null array writes no file: a first start's ten " \t0" rows are read and First takes row 0.
    QTest::addRow("first_start_without_file")
        << QByteArray() << 5 << "First"
        << fileOf({"First\t5", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0", " \t0"});
    // An empty but non-null array writes a zero-byte file, so the padded rows are empty "\t" lines
    // rather than " \t0".
    QTest::addRow("empty_file") << QByteArray("") << 5 << "First"
                                << fileOf({"First\t5", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t"});
    // An empty name is entered as it stands: 12 sits between hal's 20 and ivy's 10 as "\t12".
    QTest::addRow("empty_name") << tenScores << 12 << ""
                                << fileOf({"ann\t90", "bob\t80", "cy\t70", "dee\t60", "eve\t50", "fay\t40", "gus\t30",
                                           "hal\t20", "\t12", "ivy\t10"});
    // Scores are compared as numbers though kept as text: 050 is 50 and 007 is 7, so 8 goes
    // between them, and the rows keep their written form.
    QTest::addRow("leading_zeros_compared_as_numbers")
        << fileOf({"a\t100", "b\t050", "c\t007", "d\t7", "e\t6", "f\t5", "g\t4", "h\t3", "i\t2", "j\t1"}) << 8 << "Ate"
        << fileOf({"a\t100", "b\t050", "Ate\t8", "c\t007", "d\t7", "e\t6", "f\t5", "g\t4", "h\t3", "i\t2"});
    // The six rows are padded with four empty ones; with Me's 20 the eleven sort as 99, 50, 20, 7,
    // 1, then the six empty scores in file order, and the last of those is cut.
    QTest::addRow("out_of_order_file_sorted_whole")
        << fileOf({"low\t1", "high\t99", "mid\t50", "\t", "x\t", "y\t7"}) << 20 << "Me"
        << fileOf({"high\t99", "mid\t50", "Me\t20", "y\t7", "low\t1", "\t", "x\t", "\t", "\t", "\t"});
}

void TestHighScoresWindow::entryPath()
{
    QFETCH(QByteArray, before);
    QFETCH(int, points);
    QFETCH(QString, name);
    QFETCH(QByteArray, after);

    // isNull tells the no-file row apart from the empty-file row, whose QByteArray("") is empty
    // but not null.
    if (!before.isNull()) {
        m_prefs->write(Preferences::highScoreFile, before);
    }
    // At start-up the table is loaded and its window hidden at once.
    AppWindows& windows = startApp().windows();
    HighScoresWindow* scoresWindow = windows.existingHighScores();
    QVERIFY(scoresWindow != nullptr);
    QVERIFY(!scoresWindow->isVisible());

    m_points = points;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QSignalSpy entered(dialog, &NameEntryWindow::nameEntered);
    auto* field = child<QLineEdit>(dialog, "NameField");
    // An empty name types nothing and leaves the field untouched; clicking Enter still enters it.
    QTest::keyClicks(field, name);
    child<QPushButton>(dialog, "Enter")->click();

    QCOMPARE(scores().lastName(), name);
    QVERIFY(!dialog->isVisible());
    // The dialog is hidden, not destroyed, and kept for the next entry.
    QCOMPARE(windows.existingNameEntry(), dialog);
    QCOMPARE(windows.existingHighScores(), scoresWindow);
    QVERIFY(scoresWindow->isVisible());
    QCOMPARE(scoresWindow->geometry().topLeft(), QPoint(600, 70));
    QCOMPARE(scoresFile(), after);
    QCOMPARE(scores().rowCount(), 10);
    // toLines turns the shown rows into file lines; splitting the expected file at LF leaves an
    // empty eleventh piece after the last LF, which first(10) drops.
    QCOMPARE(HighScoreTable::toLines(shownRows(scoresWindow)), QString::fromUtf8(after).split('\n').first(10));
    QCOMPARE(entered.count(), 1);
}

void TestHighScoresWindow::entryThatNoLongerQualifiesFallsOut()
{
    // The test's score beat the tenth row when it ended. The player then closed the High Scores window and
    // the file changed before the name was entered: the score is entered into the table read anew, where it
    // does not beat row 10, and falls out when the eleven rows are cut to ten.
    m_prefs->write(Preferences::highScoreFile, tenScores);
    AppWindows& windows = startApp().windows();
    // 6 beats jo's 5 in tenScores, so the dialog comes.
    m_points = 6;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Late");
    waitUntilClosed(windows.existingHighScores());
    // a's 9 stands first, out of order, and j's 6 ties the 6 points about to be entered.
    const QByteArray changed =
        fileOf({"a\t9", "b\t50", "c\t40", "d\t30", "e\t20", "f\t10", "g\t9", "h\t8", "i\t7", "j\t6"});
    writeFile(scoresPath(), changed);

    QSignalSpy entered(dialog, &NameEntryWindow::nameEntered);
    child<QPushButton>(dialog, "Enter")->click();
    // nameEntered is still sent though the score does not stay in the table.
    QCOMPARE(entered.count(), 1);
    QCOMPARE(scores().lastName(), QString("Late"));
    // Sorted with Late, the eleven rows run 50, 40, 30, 20, 10, 9, 9, 8, 7, 6, 6: Late ties j and
    // goes below it, so the cut drops Late, and a stays above g as in the file.
    const QByteArray expected =
        fileOf({"b\t50", "c\t40", "d\t30", "e\t20", "f\t10", "a\t9", "g\t9", "h\t8", "i\t7", "j\t6"});
    QCOMPARE(scoresFile(), expected);
    HighScoresWindow* again = windows.existingHighScores();
    QVERIFY(again != nullptr);
    QCOMPARE(scores().rowCount(), 10);
    QCOMPARE(HighScoreTable::toLines(shownRows(again)), QString::fromUtf8(expected).split('\n').first(10));
}

void TestHighScoresWindow::entryWhenHighScoresWindowWasClosed()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    AppWindows& windows = startApp().windows();
    // Shown before the test ends, so the later close deletes a visible window.
    windows.showScores();
    HighScoresWindow* scoresWindow = windows.existingHighScores();
    QVERIFY(QTest::qWaitForWindowActive(scoresWindow));
    m_points = 65;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Ola");

    // The player closes the High Scores window; the file changes meanwhile, and the new window reads it.
    waitUntilClosed(scoresWindow);
    QByteArray changed = tenScores;
    // zed's 6 replaces jo's 5 as the tenth row.
    changed.replace("jo\t5", "zed\t6");
    writeFile(scoresPath(), changed);

    QSignalSpy entered(dialog, &NameEntryWindow::nameEntered);
    // Return in the field enters the name, since typing Ola made Enter the default.
    QTest::keyClick(child<QLineEdit>(dialog, "NameField"), Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    HighScoresWindow* again = windows.existingHighScores();
    QVERIFY(again != nullptr);
    QVERIFY(again->isVisible());
    QCOMPARE(again->geometry().topLeft(), QPoint(600, 70));
    QCOMPARE(scores().rowCount(), 10);
    // Ola's 65 goes after cy's 70; zed, now eleventh, drops, so row 9 shows ivy.
    const QByteArray expected = fileOf(
        {"ann\t90", "bob\t80", "cy\t70", "Ola\t65", "dee\t60", "eve\t50", "fay\t40", "gus\t30", "hal\t20", "ivy\t10"});
    QCOMPARE(scoresFile(), expected);
    QCOMPARE(shownCell(again, 3, 0), QString("Ola"));
    QCOMPARE(shownCell(again, 9, 0), QString("ivy"));
}

void TestHighScoresWindow::entryWhenHighScoresWindowNeverExisted()
{
    m_prefs->write(Preferences::highScoreFile, fileOf({"solo\t30"}));
    // The main window alone: start-up's rest, which makes the High Scores window, has not come.
    AppWindows& windows = makeApp().windows();
    // Only the main window exists, which openDialog needs for its signal.
    windows.createMain();
    m_points = 40;
    // No High Scores window yet, and so no table read.
    QCOMPARE(windows.existingHighScores(), nullptr);
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Pat");
    child<QPushButton>(dialog, "Enter")->click();
    QVERIFY(windows.existingHighScores() != nullptr);
    // The one-line file is read when the entry needs it: solo and nine padded rows, with Pat's 40
    // on top.
    QCOMPARE(scoresFile(), fileOf({"Pat\t40", "solo\t30", "\t", "\t", "\t", "\t", "\t", "\t", "\t", "\t"}));
}

void TestHighScoresWindow::secondEntryReusesTheHiddenDialog()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    startApp();
    m_points = 75;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Rex");
    // Rex's 75 lands after bob's 80, and jo drops.
    child<QPushButton>(dialog, "Enter")->click();
    QVERIFY(!dialog->isVisible());

    // The next qualifying test shows the same window, holding the name; Return enters it at once.
    m_points = 85;
    // The hidden window comes back rather than a new one.
    QCOMPARE(openDialog(), dialog);
    auto* field = child<QLineEdit>(dialog, "NameField");
    QCOMPARE(field->text(), QString("Rex"));
    QVERIFY(child<QPushButton>(dialog, "Enter")->isDefault());
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    // Rex's 85 lands after ann's 90; hal is now last, ivy and jo having dropped in turn.
    QCOMPARE(scoresFile(), fileOf({"ann\t90", "Rex\t85", "bob\t80", "Rex\t75", "cy\t70", "dee\t60", "eve\t50",
                                   "fay\t40", "gus\t30", "hal\t20"}));
}

void TestHighScoresWindow::untouchedEmptyFieldKeepsReturnInactive()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    startApp();
    m_points = 75;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    // Enter clicked with the field untouched enters an empty name at 75, third after ann and bob.
    child<QPushButton>(dialog, "Enter")->click();
    QCOMPARE(scores().rows().value(2), (ScoreRow{"", "75"}));

    m_points = 85;
    QCOMPARE(openDialog(), dialog);
    auto* field = child<QLineEdit>(dialog, "NameField");
    QSignalSpy entered(dialog, &NameEntryWindow::nameEntered);
    // The field comes back holding the empty name last entered; with nothing typed, Return does
    // nothing, unlike a name such as Rex.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(entered.count(), 0);
    QVERIFY(dialog->isVisible());
    QTest::keyClicks(field, "Q");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    // Q's 85 goes to row 1, after ann's 90.
    QCOMPARE(scores().rows().value(1), (ScoreRow{"Q", "85"}));
}

void TestHighScoresWindow::closeBoxEntersNothing()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    startApp();
    // An earlier test of this run was entered under this name.
    scores().enter("Ada", 95);
    // Taken after Ada's entry, so only what the close box does is compared.
    const QByteArray before = scoresFile();
    m_points = 95;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    QSignalSpy entered(dialog, &NameEntryWindow::nameEntered);
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Bea");
    // Closing destroys the dialog, unlike Enter, which only hides it.
    waitUntilClosed(dialog);
    QCOMPARE(entered.count(), 0);
    // Bea was typed but never entered, so the last name stays Ada.
    QCOMPARE(scores().lastName(), QString("Ada"));
    QCOMPARE(scoresFile(), before);

    // The next qualifying test creates a new window, pre-filled with the name last entered.
    NameEntryWindow* next = openDialog();
    QVERIFY(next != nullptr);
    QCOMPARE(child<QLineEdit>(next, "NameField")->text(), QString("Ada"));
}

// The name last entered comes up selected, in a new window and in the hidden one shown again: what the
// player types replaces it, and Return alone enters it unchanged.
void TestHighScoresWindow::typingReplacesTheNameShown()
{
    m_prefs->write(Preferences::highScoreFile, tenScores);
    startApp();
    // An earlier test of this run was entered under this name.
    scores().enter("Kim", 10);
    m_points = 75;
    NameEntryWindow* dialog = openDialog();
    QVERIFY(dialog != nullptr);
    auto* field = child<QLineEdit>(dialog, "NameField");
    // The new dialog puts the focus straight into its field.
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), QString("Kim"));
    // Typing on the focused widget replaces the selected Kim.
    QTest::keyClicks(QApplication::focusWidget(), "Lea");
    QCOMPARE(field->text(), QString("Lea"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(scores().rows().value(2), (ScoreRow{"Lea", "75"}));

    // A whole test is played before the next name is asked for: this entry's events are long over.
    QCoreApplication::processEvents();
    m_points = 85;
    QCOMPARE(openDialog(), dialog);
    // The field of the window shown again gets its focus only after events run, so the check
    // waits.
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), QString("Lea"));
    QTest::keyClicks(QApplication::focusWidget(), "Max");
    QCOMPARE(field->text(), QString("Max"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Max's 85 is row 1, with ann's 90 still above it.
    QCOMPARE(scores().rows().value(1), (ScoreRow{"Max", "85"}));

    QCoreApplication::processEvents();
    m_points = 95;
    QCOMPARE(openDialog(), dialog);
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), QString("Max"));
    // Return alone enters Max unchanged, at 95, in first place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(scores().rows().value(0), (ScoreRow{"Max", "95"}));
}

// QTEST_MAIN builds a full QApplication, which the windows, focus and clipboard used here need.
QTEST_MAIN(TestHighScoresWindow)
#include "test_highscoreswindow.moc"
