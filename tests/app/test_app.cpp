/*
 * Starts the program through RunningApp against a fresh PreferencesFolder for each test and checks
 * what it shows, writes and asks from the first start through every way of ending: Quit, the close
 * box, SIGTERM, SIGINT, SIGHUP and session end. Recovery copies and the single-instance lock are
 * checked as well. Saving is made to fail by block, which puts a folder where a file goes or
 * lowers the file-size limit, and unblock undoes it. Answers to modal boxes and file dialogs are
 * queued with whenModal and answerQuestions before the action that raises them. When the program
 * must end by itself, the test waits in runUntilQuit, whose five-second guard turns a program that
 * stays up into exit code 99.
 */
#include "RunningApp.h"
#include "TestSupport.h"

#include "app/App.h"
#include "app/HelpWindow.h"
#include "app/Menus.h"
#include "app/SingleInstance.h"
#include "common/Preferences.h"
#include "common/Settings.h"
#include "quiz/MainWindow.h"
#include "quiz/Speech.h"
#include "scores/HighScores.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryWindow.h"
#include "vocabulary/Vocabulary.h"
#include "vocabulary/VocabularyWindow.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTableView>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace TestSupport;

// Starts Tavelo as main() does, against a fresh preferences folder, and ends it as the player would.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsOnlyTheMainWindow();
    void windowsNameTheInstalledMenuEntry();
    void quitWritesSettingsAndVocabulary();
    void soundSettingSurvivesARestart();
    void terminationSavesLikeQuit();
    void unreadableFilesAreLeftAsTheyAreAtQuit();
    void terminationWhileAskingForWordsEndsCleanly();
    void signalDuringAStartUpBoxEndsCleanly_data();
    void signalDuringAStartUpBoxEndsCleanly();
    void failedSaveAtQuitAsksThePlayer_data();
    void failedSaveAtQuitAsksThePlayer();
    void wordsAddedToAnUnreadFileAreOfferedElsewhere();
    void saveAsOpensInDocumentsOrHome_data();
    void saveAsOpensInDocumentsOrHome();
    void signalWhileAskingWritesARecoveryCopy_data();
    void signalWhileAskingWritesARecoveryCopy();
    void terminationWritesARecoveryCopyTheNextStartTellsOf_data();
    void terminationWritesARecoveryCopyTheNextStartTellsOf();
    void sessionEndSavesWithoutAsking();
    void cellBeingEditedIsSavedAtQuit();
    void filesBesideThePlayersFilesSurviveStart_data();
    void filesBesideThePlayersFilesSurviveStart();
    void unsavedScoresJoinTheQuitSave_data();
    void unsavedScoresJoinTheQuitSave();
    void savedScoresAreNotWrittenAgainAtQuit();
    void scoreWaitingForItsNameIsEnteredAtTheEnd_data();
    void scoreWaitingForItsNameIsEnteredAtTheEnd();
    void retrySavesOnceTheUnreadFileIsMovedAway();
    void laterLaunchBringsTheMainWindowForward();
    void launchJustAfterQuitStartsAfresh();
    void lockNoCopyAnswersForIsLeftToThePlayer_data();
    void lockNoCopyAnswersForIsLeftToThePlayer();
    void copyKeptRunningAtTheQuitQuestionHearsLaunchesAgain();
    void quitEndsTheEventLoopWhateverIsOpen_data();
    void quitEndsTheEventLoopWhateverIsOpen();
    void mainMenuBarItemByItem_data();
    void mainMenuBarItemByItem();
    void everyWindowSharesTheSoundCheckMarks();
    void helpWindowHasOnlyFileAndEdit();
    void showMaintenanceIsRefusedDuringATest();
    void printHelpReachesTheFrontWindowsHandler();
    void showScoresReadsTheTableAgain();
    void editItemsActOnTheFocusedField();

private:
    void create();
    void start(WindowSeams seams = {});
    void block(const QString& how);
    void unblock();
    void answerQuestions(QStringList steps, QStringList* questions);
    bool startWithUnreadVocabulary(QByteArray* held);
    QStringList recoveryCopies(const QString& folder);
    void quit();
    void end();
    int runUntilQuit();
    QAction* item(const char* name) const { return m_app.item(name); }
    bool mainWindowGone() const;
    void activate(QWidget* window);
    QStringList visibleWindows();

    std::unique_ptr<PreferencesFolder> m_prefs;
    RunningApp m_app;
    // The file-size limit found at init. block lowers only the soft limit, on a copy of it, and
    // unblock puts it back.
    rlimit m_fileSizeLimit{};
    QString m_blocked; // how saving is made to fail: "vocabulary", "settings" or "full_disk"
    // Counts calls to the print dialog seam and numbers each PDF it writes: help-1.pdf,
    // help-2.pdf.
    int m_printed = 0;
};

void TestApp::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    m_printed = 0;
    // A file-size limit stands for a full disk, even for root; the process must live to see the write fail.
    std::signal(SIGXFSZ, SIG_IGN);
    // Kept so that the limit can be restored after block or unsavedScoresJoinTheQuitSave lowers
    // it.
    getrlimit(RLIMIT_FSIZE, &m_fileSizeLimit);
}

void TestApp::cleanup()
{
    // The block is lifted before the program ends, so a save made while ending meets no folder or
    // size limit left over from the test.
    unblock();
    cancelPendingAnswers();
    end();
    m_prefs.reset();
}

void TestApp::end()
{
    m_app.end();
}

// Makes the application object without starting it, for tests that queue answers or take the lock
// before startUp.
void TestApp::create()
{
    m_app.create();
}

void TestApp::start(WindowSeams seams)
{
    // Seams replace parts of the windows, such as the print dialog, before the program starts.
    m_app.start(std::move(seams));
    QVERIFY(m_app.main()->isVisible());
}

// The main window has closed, or the program has ended with it.
bool TestApp::mainWindowGone() const
{
    // Checked in this order, so main() is asked only of a program that exists, and isVisible only
    // of a window that exists.
    return m_app.app() == nullptr || m_app.main() == nullptr || !m_app.main()->isVisible();
}

void TestApp::quit()
{
    item("quit")->trigger();
    // When no save fails, Quit finishes within trigger, so the main window is already gone or
    // hidden here.
    QVERIFY(mainWindowGone());
    end();
}

void TestApp::activate(QWidget* window)
{
    // Shows the window first, so a hidden one can be activated too; the wait fails the test if
    // activation never comes.
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QStringList TestApp::visibleWindows()
{
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Popup menus are top-level widgets as well; they are left out, so only real windows are
        // listed, by object name.
        if (window->isVisible() && qobject_cast<QMenu*>(window) == nullptr) {
            names.append(window->objectName());
        }
    }
    return names;
}

void TestApp::firstStartShowsOnlyTheMainWindow()
{
    start();
    // A first start writes the settings (True: sound on) and ten empty score rows of space, tab
    // and 0. It writes no vocabulary file before the first save, while the table holds its 1024
    // built-in rows.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
    QCOMPARE(fileBytes(m_prefs->path(Preferences::highScoreFile)), QByteArray(" \t0\n").repeated(10));
    QVERIFY(!QFile::exists(m_prefs->path(Preferences::vocabularyFile)));
    QCOMPARE(visibleWindows(), QStringList{"MainWindow"});
    QCOMPARE(m_app.app()->vocabulary().rowCount(), 1024);
    QVERIFY(m_app.app()->settings().soundOn());
    QVERIFY(item("soundOn")->isChecked());
    QVERIFY(!item("soundOff")->isChecked());
    MainWindow* main = m_app.main();
    QCOMPARE(child<QLabel>(main, "Points")->text(), QString("0"));
    QCOMPARE(child<QLabel>(main, "QuestionNumber")->text(), QString("0"));
    QCOMPARE(main->windowTitle(), QString("Tavelo"));
    // The central widget's size pins the main window's layout in pixels, apart from its menu bar.
    QCOMPARE(main->centralWidget()->size(), QSize(562, 335));
}

void TestApp::windowsNameTheInstalledMenuEntry()
{
    start();
    // The desktop file name is what the desktop uses to tie the running windows to the installed
    // menu entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QString("io.github.tavelo.Tavelo"));
}

void TestApp::quitWritesSettingsAndVocabulary()
{
    start();
    // Quit writes the built-in table one row per line: word, tab, translation.
    quit();
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
    const QByteArray vocabulary = fileBytes(m_prefs->path(Preferences::vocabularyFile));
    QCOMPARE(vocabulary.count('\n'), 1024);
    QVERIFY(vocabulary.startsWith("(coffee) table\ttable (basse)\na lot of\ttas de\n"));
    QVERIFY(vocabulary.endsWith("zucchini\tcourgettes\n"));
}

void TestApp::soundSettingSurvivesARestart()
{
    start();
    // On and Off are exclusive check marks: choosing one unchecks the other, and the settings file
    // records the choice as True or False.
    item("soundOff")->trigger();
    QVERIFY(!m_app.app()->settings().soundOn());
    QVERIFY(item("soundOff")->isChecked() && !item("soundOn")->isChecked());
    quit();
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("False\n"));

    // This second start reads the settings file written by the first quit.
    start();
    QVERIFY(!m_app.app()->settings().soundOn());
    QVERIFY(item("soundOff")->isChecked());
    QVERIFY(!item("soundOn")->isChecked());
    item("soundOn")->trigger();
    QVERIFY(m_app.app()->settings().soundOn());
    QVERIFY(item("soundOn")->isChecked() && !item("soundOff")->isChecked());
}

void TestApp::terminationSavesLikeQuit()
{
    start();
    m_app.app()->vocabulary().addRow(QStringLiteral("typed just now"), QString());
    item("soundOff")->trigger();
    // The signal is raised in this same process, and the program saves afterwards from its event
    // loop, so the check waits for the file with QTRY_VERIFY.
    std::raise(SIGTERM);
    QTRY_VERIFY(QFile::exists(m_prefs->path(Preferences::vocabularyFile)));
    // 1025 lines: the 1024 built-in rows plus the row added above, whose empty translation leaves
    // a trailing tab.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)).count('\n'), 1025);
    QVERIFY(fileBytes(m_prefs->path(Preferences::vocabularyFile)).endsWith("typed just now\t\n"));
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("False\n"));
}

void TestApp::unreadableFilesAreLeftAsTheyAreAtQuit()
{
    // Three files that are not text: each is reported at start, and quitting writes none of them.
    const char* files[] = {Preferences::vocabularyFile, Preferences::highScoreFile, Preferences::settingsFile};
    QStringList before;
    for (const char* file : files) {
        // Sixteen bytes that are not text go into each file; fileState records each file as it
        // stands before the start.
        m_prefs->write(file, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        before.append(fileState(m_prefs->path(file)));
    }
    m_app.create();
    QStringList told;
    // One queued answer for each expected box; each answer keeps the box's text and accepts it.
    for (int i = 0; i < 3; ++i) {
        whenModal<QMessageBox>([&told](QMessageBox* box) {
            told.append(box->text());
            box->accept();
        });
    }
    m_app.app()->startUp();
    QCOMPARE(told.size(), 3);
    for (const char* file : files) {
        // Each file is named by exactly one of the three boxes.
        QVERIFY2(told.filter(QLatin1String(file)).size() == 1, qPrintable(told.join('\n')));
    }
    // A vocabulary file that could not be read leaves the table empty rather than filled with the
    // built-in words.
    QCOMPARE(m_app.app()->vocabulary().rowCount(), 0);
    // Changing the sound gives Quit something new to write, yet the settings file must still stay
    // as it was.
    item("soundOff")->trigger();
    quit();
    QStringList after;
    for (const char* file : files) {
        after.append(fileState(m_prefs->path(file)));
    }
    QCOMPARE(after, before);
}

void TestApp::terminationWhileAskingForWordsEndsCleanly()
{
    // Only two words, so Start Test tells the player to add words and opens the vocabulary window
    // modally.
    m_prefs->write(Preferences::vocabularyFile, "one\tun\ntwo\tdeux\n");
    start();
    MainWindow* main = m_app.main();
    // The player is told to add words, and the program is asked to end while the vocabulary window is up.
    auto told = answerMessageBox(QMessageBox::Ok);
    bool askedToEnd = false;
    whenModal<VocabularyWindow>([&](VocabularyWindow*) {
        askedToEnd = true;
        std::raise(SIGTERM);
    });
    int questionAfterStart = -1;
    // The click must happen inside runUntilQuit's event loop, so that the SIGTERM raised in the
    // modal window ends that loop.
    QTimer::singleShot(0, main, [main, &questionAfterStart] {
        child<QPushButton>(main, "StartTest")->click();
        questionAfterStart = main->quiz().questionNumber();
    });
    QCOMPARE(runUntilQuit(), 0);
    QVERIFY(*told);
    QVERIFY(askedToEnd);
    // The test never started, so the question number stays at 0.
    QCOMPARE(questionAfterStart, 0);
    // Nothing was added, so the save writes back exactly the two rows that were read.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), QByteArray("one\tun\ntwo\tdeux\n"));
}

int TestApp::runUntilQuit()
{
    // A program that failed to end would never leave its event loop; the guard ends the wait instead.
    QTimer guard;
    // Exit code 99 marks the guard firing after 5000 ms; the tests expect 0, which comes from the
    // program ending itself.
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    // App::exec returns the code the event loop was exited with.
    return App::exec();
}

void TestApp::quitEndsTheEventLoopWhateverIsOpen_data()
{
    // The commands whose windows are open when Quit comes.
    QTest::addColumn<QStringList>("open");
    QTest::addRow("main_window_alone") << QStringList{};
    QTest::addRow("maintenance_shown") << QStringList{"showMaintenance"};
    QTest::addRow("every_window") << QStringList{"showMaintenance", "showScores", "showHelp", "about",
                                                 "checkNow"};
}

void TestApp::quitEndsTheEventLoopWhateverIsOpen()
{
    QFETCH(QStringList, open);
    start();
    for (const QString& command : open) {
        item(qPrintable(command))->trigger();
    }
    // Quit is triggered from inside the loop, which it must end whatever windows are up; the 1024
    // lines show the save ran too.
    QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
    QCOMPARE(runUntilQuit(), 0);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)).count('\n'), 1024);
}

void TestApp::mainMenuBarItemByItem_data()
{
    // Each row's data tag is the object name of the menu's action in the bar, for example
    // FileMenu.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");

    // Each item as name|caption|shortcut; a separator as name|-.
    QTest::addRow("FileMenu") << "&File" << QStringList{"printHelp|Print Help|Ctrl+P", "quit|Quit|Ctrl+Q"};
    QTest::addRow("EditMenu") << "&Edit" << QStringList{"undo|&Undo|Ctrl+Z",   "EditSeparator1|-",
                                                        "cut|Cu&t|Ctrl+X",     "copy|&Copy|Ctrl+C",
                                                        "paste|&Paste|Ctrl+V", "clear|Clear|",
                                                        "EditSeparator2|-",        "selectAll|Select &All|Ctrl+A"};
    // The learner's items follow the game's own, after a separator. An item marked "off" waits for
    // something to act on: Review Last Test, for a finished test.
    QTest::addRow("ScoresMenu") << "Scores"
                                << QStringList{"showScores|Show Scores|", "ScoresSeparator|-",
                                               "reviewLastTest|Review Last Test||off", "showProgress|Progress|"};
    QTest::addRow("MaintenanceMenu") << "Maintenance" << QStringList{"showMaintenance|Show Maintenance|"};
    // Say It waits for a word on screen; an item marked "speech" answers where speech is available.
    QTest::addRow("SoundMenu") << "Sound" << QStringList{"soundOn|On|", "soundOff|Off|", "SoundSeparator|-",
                                                         "sayIt|Say It|Ctrl+L|off",
                                                         "sayEachNewWord|Say Each New Word||speech"};
    QTest::addRow("CheckForUpdateMenu") << "Check For Update" << QStringList{"checkNow|Check Now|"};
    QTest::addRow("HelpMenu") << "Tavelo Help" << QStringList{"showHelp|Show Help|", "about|About...|"};
}

// The menu is found by matching the object name of each action in the bar against the row's data
// tag.
void TestApp::mainMenuBarItemByItem()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    start();
    QMenuBar* bar = m_app.main()->menuBar();
    QCOMPARE(bar->objectName(), QString("MainMenuBar"));
    QMenu* found = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->objectName() == QLatin1String(QTest::currentDataTag())) {
            found = action->menu();
        }
    }
    QVERIFY2(found != nullptr, QTest::currentDataTag());
    QCOMPARE(found->title(), menu);
    const QList<QAction*> actions = found->actions();
    // The counts must match, so an extra or missing item fails before the item-by-item check.
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QStringList expected = items[i].split('|');
        QCOMPARE(actions[i]->objectName(), expected[0]);
        if (expected[1] == "-") {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        QCOMPARE(actions[i]->text(), expected[1]);
        // An empty third field gives an empty QKeySequence, so an item listed without a shortcut
        // must have none.
        QCOMPARE(actions[i]->shortcut(), QKeySequence(expected[2]));
        // value(3) gives an empty string when there is no fourth field, which means enabled. For
        // example, sayIt|Say It|Ctrl+L|off expects a disabled item, and speech expects whatever
        // speech().available() reports.
        const QString rule = expected.value(3);
        QCOMPARE(actions[i]->isEnabled(), rule == "speech" ? m_app.app()->speech().available() : rule != "off");
    }
}

void TestApp::everyWindowSharesTheSoundCheckMarks()
{
    start();
    item("showMaintenance")->trigger();
    VocabularyWindow* maintenance = m_app.windows().maintenance();
    QMenuBar* bar = maintenance->findChild<QMenuBar*>("MainMenuBar");
    QVERIFY2(bar != nullptr, "the Maintenance window shows the application's menus");
    QMenu* sound = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->objectName() == "SoundMenu") {
            sound = action->menu();
        }
    }
    QVERIFY(sound != nullptr);
    // Index 1 is Off, after On at index 0; choosing it in this window's bar must move the check
    // marks of the main window's items too.
    sound->actions().at(1)->trigger();
    QVERIFY(!m_app.app()->settings().soundOn());
    QVERIFY(item("soundOff")->isChecked());
    QVERIFY(!item("soundOn")->isChecked());
    // The word list's place inside the maintenance window, below its menu bar.
    QCOMPARE(child<QWidget>(maintenance, "WordList")->geometry().topLeft(), QPoint(18, 36));
}

void TestApp::helpWindowHasOnlyFileAndEdit()
{
    start();
    item("showHelp")->trigger();
    HelpWindow* help = m_app.windows().existingHelp();
    QVERIFY(help != nullptr && help->isVisible());
    // The Help window opens at (50, 70).
    QCOMPARE(help->geometry().topLeft(), QPoint(50, 70));
    QMenuBar* bar = help->findChild<QMenuBar*>("HelpMenuBar");
    QVERIFY(bar != nullptr);
    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles.append(action->text());
    }
    // The bar holds exactly two menus, and its Edit menu holds the same items, in the same order,
    // as the main bar's.
    QCOMPARE(titles, (QStringList{"&File", "&Edit"}));
    QStringList edit;
    for (QAction* action : bar->actions().at(1)->menu()->actions()) {
        edit.append(action->objectName());
    }
    QCOMPARE(edit, (QStringList{"undo", "EditSeparator1", "cut", "copy", "paste", "clear",
                                "EditSeparator2", "selectAll"}));
}

void TestApp::showMaintenanceIsRefusedDuringATest()
{
    start();
    MainWindow* main = m_app.main();
    child<QPushButton>(main, "StartTest")->click();
    QString text;
    // told turns true when a box appears, and text receives what the box says.
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    item("showMaintenance")->trigger();
    QVERIFY(*told);
    QCOMPARE(text, QString("No peeking during a test!"));
    // The refusal leaves the window unopened.
    QVERIFY(!m_app.windows().maintenance()->isVisible());

    // The main window's Quit button ends the test, not the program; after it, the same command
    // opens the window at top 70.
    child<QPushButton>(main, "Quit")->click();
    item("showMaintenance")->trigger();
    VocabularyWindow* maintenance = m_app.windows().maintenance();
    QVERIFY(maintenance->isVisible());
    QCOMPARE(maintenance->geometry().top(), 70);
}

void TestApp::printHelpReachesTheFrontWindowsHandler()
{
    QTemporaryDir dir;
    WindowSeams seams;
    // The seam replaces the print dialog: it counts the call, sends the output to a PDF in the
    // temporary folder, and returns true so printing goes on.
    seams.printDialog = [this, &dir](QPrinter& printer) {
        ++m_printed;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("help-%1.pdf").arg(m_printed)));
        return true;
    };
    start(std::move(seams));
    MainWindow* main = m_app.main();
    activate(main);
    // With the main window in front, Print Help prints the help into a non-empty file and closes
    // the Help window it opened; the close comes a little later, hence QTRY.
    item("printHelp")->trigger();
    QCOMPARE(m_printed, 1);
    QVERIFY(QFileInfo(dir.filePath("help-1.pdf")).size() > 0);
    QTRY_VERIFY2(m_app.windows().existingHelp() == nullptr, "printing closes the Help window it opened");

    item("showScores")->trigger();
    activate(m_app.windows().existingHighScores());
    // With the High Scores window in front, Print Help prints nothing, and the count stays at one.
    item("printHelp")->trigger();
    QCOMPARE(m_printed, 1);

    item("showHelp")->trigger();
    activate(m_app.windows().existingHelp());
    // With the Help window itself in front, it prints a second time, and the window closes as
    // before.
    item("printHelp")->trigger();
    QCOMPARE(m_printed, 2);
    QTRY_VERIFY(m_app.windows().existingHelp() == nullptr);
}

void TestApp::showScoresReadsTheTableAgain()
{
    start();
    item("showScores")->trigger();
    HighScoresWindow* scores = m_app.windows().existingHighScores();
    QVERIFY(scores->isVisible());
    QCOMPARE(scores->geometry().topLeft(), QPoint(600, 70));
    // Closing deletes the window later, so the check waits until the program no longer holds it.
    scores->close();
    QTRY_VERIFY(m_app.windows().existingHighScores() == nullptr);

    // The file is changed behind the program's back, and opening the window again must read it
    // afresh.
    m_prefs->write(Preferences::highScoreFile, "Ada\t42\n");
    item("showScores")->trigger();
    scores = m_app.windows().existingHighScores();
    QVERIFY(scores != nullptr && scores->isVisible());
    // What the window shows, read from its list.
    const QAbstractItemModel* shown = scores->scoreList()->model();
    QCOMPARE(shown->index(0, 0).data().toString(), QString("Ada"));
    QCOMPARE(shown->index(0, 1).data().toString(), QString("42"));
    // Ten rows are shown, though the file holds one.
    QCOMPARE(shown->rowCount(), 10);
}

void TestApp::editItemsActOnTheFocusedField()
{
    start();
    item("showMaintenance")->trigger();
    VocabularyWindow* maintenance = m_app.windows().maintenance();
    activate(maintenance);
    auto* field = child<QLineEdit>(maintenance, "NewWord");
    field->setFocus();
    field->setText(QStringLiteral("bonjour"));
    item("selectAll")->trigger();
    QCOMPARE(field->selectedText(), QString("bonjour"));
    item("cut")->trigger();
    QCOMPARE(field->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("bonjour"));
    item("paste")->trigger();
    // Two pastes, then one Undo, which takes back only the last paste.
    item("paste")->trigger();
    QCOMPARE(field->text(), QString("bonjourbonjour"));
    item("undo")->trigger();
    QCOMPARE(field->text(), QString("bonjour"));
    item("selectAll")->trigger();
    item("clear")->trigger();
    QCOMPARE(field->text(), QString());
}

// Makes saving fail: a folder where the vocabulary or the settings file must go, or a disk too full for the
// vocabulary (the settings file, five bytes, still fits).
void TestApp::block(const QString& how)
{
    m_blocked = how;
    // rlim_cur is the soft limit; writes past 64 bytes fail instead of killing the process, since
    // init ignores SIGXFSZ. The five-byte settings file fits, but the 1024-line vocabulary does
    // not.
    if (how == QLatin1String("full_disk")) {
        rlimit tiny = m_fileSizeLimit;
        tiny.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &tiny);
        return;
    }
    const QString path =
        m_prefs->path(how == QLatin1String("settings") ? Preferences::settingsFile : Preferences::vocabularyFile);
    // The file is removed and a folder made at its path, so opening that path to write fails.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
}

void TestApp::unblock()
{
    // Undoes whichever block is in place; with none, nothing changes.
    if (m_blocked == QLatin1String("full_disk")) {
        setrlimit(RLIMIT_FSIZE, &m_fileSizeLimit);
    } else if (!m_blocked.isEmpty()) {
        QDir(m_prefs->path(m_blocked == QLatin1String("settings") ? Preferences::settingsFile
                                                                  : Preferences::vocabularyFile))
            .removeRecursively();
    }
    m_blocked.clear();
}

// Answers the save questions in turn. A step is a button ("Retry", "Discard", "Cancel"); "SaveAs:" and the
// file to choose in the file dialog (nothing: cancel it; a signal's name: raise it while the dialog is up);
// "unblock", which removes the cause of the failure before the next step; or a signal's name, raised while
// the question is up. Each question is noted with "+SaveAs" when it offers Save As; a box after the last
// step is noted too, so a failure reported twice shows.
void TestApp::answerQuestions(QStringList steps, QStringList* questions)
{
    // Each handler queues the next step's handler before it acts, since the next box may come up
    // while the click on this one is still being handled.
    whenModal<QMessageBox>([this, steps, questions](QMessageBox* box) {
        // A Save button in the box marks the question as one that offers Save As.
        questions->append(box->text() + (box->button(QMessageBox::Save) != nullptr ? "+SaveAs" : ""));
        QStringList rest = steps;
        // Leading unblock steps run at once, while this box is up; for example, {unblock, Retry}
        // lifts the block and then presses Retry.
        while (!rest.isEmpty() && rest.first() == "unblock") {
            unblock();
            rest.removeFirst();
        }
        const QString step = rest.takeFirst();
        // After the last step a catcher is queued; it rejects any further box and notes it as
        // unexpected, so the count of questions shows it.
        if (rest.isEmpty()) {
            whenModal<QMessageBox>([questions](QMessageBox* extra) {
                questions->append(QStringLiteral("unexpected: ") + extra->text());
                extra->reject();
            });
        } else {
            answerQuestions(rest, questions);
        }
        const QHash<QString, int> raised{{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        if (raised.contains(step)) {
            // A signal step leaves the box unanswered; the program must close it itself.
            std::raise(raised.value(step));
        } else if (step.startsWith("SaveAs:")) {
            // Seven is the length of SaveAs:, so SaveAs:elsewhere.txt gives elsewhere.txt, which
            // is placed under the preferences folder's top.
            const QString file = step.mid(7);
            if (raised.contains(file)) {
                // The dialog handler is queued before the Save click that opens the dialog.
                whenModal<QFileDialog>([signal = raised.value(file)](QFileDialog*) { std::raise(signal); });
            } else {
                answerFileDialog(file.isEmpty() ? QString() : m_prefs->top() + "/" + file);
            }
            box->button(QMessageBox::Save)->click();
        } else {
            const QHash<QString, QMessageBox::StandardButton> buttons{
                {"Retry", QMessageBox::Retry}, {"Discard", QMessageBox::Discard}, {"Cancel", QMessageBox::Cancel}};
            // An unknown step fails here and leaves the box unanswered.
            QVERIFY2(buttons.contains(step), qPrintable(step));
            box->button(buttons.value(step))->click();
        }
    });
}

// Starts with a vocabulary file that is not text and types a row: the table holds words of this run that the
// file it could not read must not take. held receives what the file holds; false when the player was not told
// that it could not be read.
bool TestApp::startWithUnreadVocabulary(QByteArray* held)
{
    *held = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Sixteen bytes that are not text, so the table starts empty and the one row added below is
    // all this run holds.
    m_prefs->write(Preferences::vocabularyFile, *held);
    m_app.create();
    auto told = answerMessageBox(QMessageBox::Ok);
    m_app.app()->startUp();
    m_app.app()->vocabulary().addRow(QStringLiteral("typed this run"), QString());
    // told reports whether a box came up during startUp.
    return *told;
}

void TestApp::wordsAddedToAnUnreadFileAreOfferedElsewhere()
{
    // The vocabulary file is not text: it is kept as it is, and words typed in this run go where the
    // player chooses instead of being lost.
    QByteArray binary;
    QVERIFY2(startWithUnreadVocabulary(&binary), "the player is told that the vocabulary file could not be read");
    QStringList asked;
    answerQuestions({"SaveAs:elsewhere.txt"}, &asked);
    QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
    QCOMPARE(runUntilQuit(), 0);
    QCOMPARE(asked.size(), 1);
    // One question, naming the vocabulary file and offering Save As, because quitting will not
    // write over a file that could not be read.
    QVERIFY2(asked.first().contains("tavelomaintenance3.txt") && asked.first().endsWith("+SaveAs"),
             qPrintable(asked.first()));
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), binary);
    // The chosen file holds the single row typed this run and nothing from the unread file.
    QCOMPARE(fileBytes(m_prefs->top() + "/elsewhere.txt"), QByteArray("typed this run\t\n"));
}

void TestApp::saveAsOpensInDocumentsOrHome_data()
{
    QTest::addColumn<bool>("documentsFolder");
    QTest::addRow("without_documents") << false;
    QTest::addRow("with_documents") << true;
}

void TestApp::saveAsOpensInDocumentsOrHome()
{
    QFETCH(bool, documentsFolder);
    // The home folder's path comes from HomeFolder; the row decides whether a Documents folder
    // exists inside it.
    const HomeFolder home;
    const QString documents = home.path() + QStringLiteral("/Documents");
    if (documentsFolder) {
        QVERIFY(QDir().mkpath(documents));
    }
    QByteArray binary;
    QVERIFY2(startWithUnreadVocabulary(&binary), "the player is told that the vocabulary file could not be read");
    FileDialogStart start;
    std::shared_ptr<bool> dialogSeen;
    QStringList asked;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        asked.append(box->text());
        // noteFileDialogStart records the folder and file name the dialog opens with; dialogSeen
        // turns true once the dialog has come up.
        dialogSeen = noteFileDialogStart(&start);
        // Queued before Save is clicked: once the dialog is left without a file, the question
        // comes again and is answered with Discard.
        answerQuestions({"Discard"}, &asked); // asked again once the dialog is cancelled
        box->button(QMessageBox::Save)->click();
    });
    QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
    QCOMPARE(runUntilQuit(), 0);
    QVERIFY2(dialogSeen && *dialogSeen, qPrintable(asked.join(" / ")));
    // The dialog opens in Documents when it exists, otherwise in the home folder itself, and
    // offers no file name.
    QCOMPARE(start.folder, documentsFolder ? documents : home.path());
    QCOMPARE(start.name, QString());
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), binary);
}

QStringList TestApp::recoveryCopies(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    // Recovery copies are the files whose names contain -recovered-.
    for (const QString& name : dir.entryList({QStringLiteral("*-recovered-*")}, QDir::Files)) {
        paths.append(dir.filePath(name));
    }
    return paths;
}

void TestApp::signalDuringAStartUpBoxEndsCleanly_data()
{
    // unreadable lists the files replaced by folders before the start, or recovered.txt for a
    // notice about an earlier recovery copy; thenOk also clicks OK after the signal is raised.
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("thenOk");

    const QString vocabulary = Preferences::vocabularyFile;
    const QString settings = Preferences::settingsFile;
    const QString scores = Preferences::highScoreFile;
    QTest::addRow("vocabulary_box_sigterm") << QStringList{vocabulary} << SIGTERM << false;
    QTest::addRow("vocabulary_box_sigint") << QStringList{vocabulary} << SIGINT << false;
    QTest::addRow("vocabulary_box_sigterm_then_ok") << QStringList{vocabulary} << SIGTERM << true;
    QTest::addRow("settings_box_sigterm") << QStringList{settings} << SIGTERM << false;
    QTest::addRow("settings_box_sigterm_then_ok") << QStringList{settings} << SIGTERM << true;
    QTest::addRow("scores_box_sighup") << QStringList{scores} << SIGHUP << false;
    QTest::addRow("scores_box_sigterm_then_ok") << QStringList{scores} << SIGTERM << true;
    QTest::addRow("vocabulary_box_sigterm_closes_the_scores_box_too")
        << QStringList{vocabulary, scores} << SIGTERM << false;
    QTest::addRow("recovery_notice_sigterm") << QStringList{"recovered.txt"} << SIGTERM << false;
}

void TestApp::signalDuringAStartUpBoxEndsCleanly()
{
    QFETCH(QStringList, unreadable);
    QFETCH(int, signal);
    QFETCH(bool, thenOk);
    // The notice row is the original file's path, a tab and the copy's path, so its box names
    // copy.txt.
    const bool notice = unreadable.first() == QLatin1String("recovered.txt");
    const QString noticePath = m_prefs->dataFolder() + "/recovered.txt";
    if (notice) {
        QDir().mkpath(m_prefs->dataFolder());
        writeFile(noticePath, "/home/ada/tavelomaintenance3.txt\t/home/ada/copy.txt\n");
    } else {
        // A folder where the file should be cannot be read, even by root.
        for (const QString& file : unreadable) {
            QVERIFY(QDir().mkpath(m_prefs->folder() + "/" + file));
        }
    }

    create();
    QStringList boxes;
    bool leftOpen = false;
    // The first box raises the signal while it is up; the program must close that box, and any box
    // it shows while ending, by itself.
    whenModal<QMessageBox>([&](QMessageBox* box) {
        boxes.append(box->text());
        // A box that comes up later, while the program ends, is the program's to close: it is not up for long.
        whenModal<QMessageBox>([&](QMessageBox* later) {
            boxes.append(later->text());
            // A later box still up after 2000 ms is closed by the test and marked as left open,
            // which fails the test.
            QTimer::singleShot(2000, later, [later, &leftOpen] {
                leftOpen = true;
                later->reject();
            });
        });
        std::raise(signal);
        if (thenOk) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    m_app.app()->startUp();
    // After startUp the loop must end with 0, from the program, rather than with the guard's 99.
    QCOMPARE(runUntilQuit(), 0);

    QVERIFY(!boxes.isEmpty());
    // The first box names the unreadable file, or the copy for the notice row.
    QVERIFY2(boxes.first().contains(notice ? QString("copy.txt") : unreadable.first()), qPrintable(boxes.first()));
    QVERIFY2(!leftOpen, qPrintable(boxes.last()));
    QVERIFY(mainWindowGone());
    // Ended as Quit ends it: what could be saved is saved, and what could not be read is not written over.
    const QByteArray vocabulary = fileBytes(m_prefs->path(Preferences::vocabularyFile));
    if (unreadable.contains(Preferences::vocabularyFile)) {
        // The folder standing in the vocabulary's place is still a folder, so nothing was written
        // there.
        QVERIFY(QFileInfo(m_prefs->path(Preferences::vocabularyFile)).isDir());
    } else {
        // Otherwise the 1024 built-in rows were saved as Quit saves them.
        QCOMPARE(vocabulary.count('\n'), 1024);
    }
    if (unreadable.contains(Preferences::settingsFile)) {
        // A settings file that could not be read is left as it is, like the others: nothing to recover.
        QVERIFY(QFileInfo(m_prefs->path(Preferences::settingsFile)).isDir());
        QCOMPARE(recoveryCopies(m_prefs->dataFolder()), QStringList());
    } else {
        QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
        // A notice that no one read is shown again at the next start.
        QCOMPARE(QFile::exists(noticePath), notice);
    }
}

void TestApp::failedSaveAtQuitAsksThePlayer_data()
{
    // blocked picks how saving fails and steps answer the questions. questions is how many boxes
    // come, ends whether the program quits, vocabularySaved whether the vocabulary path ends up
    // holding the table, and savedAs the file chosen in Save As, if any.
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("vocabularySaved");
    QTest::addColumn<QString>("savedAs");

    QTest::addRow("retry_once_the_folder_is_gone")
        << "vocabulary" << QStringList{"unblock", "Retry"} << 1 << true << true << "";
    QTest::addRow("retry_once_the_disk_has_room")
        << "full_disk" << QStringList{"unblock", "Retry"} << 1 << true << true << "";
    // Retry while still blocked fails again and asks a second time; Discard then ends without
    // saving the vocabulary.
    QTest::addRow("retry_while_it_fails_asks_again")
        << "vocabulary" << QStringList{"Retry", "Discard"} << 2 << true << false << "";
    QTest::addRow("save_as_another_file")
        << "vocabulary" << QStringList{"SaveAs:elsewhere.txt"} << 1 << true << false << "elsewhere.txt";
    QTest::addRow("save_as_on_a_full_disk_asks_again")
        << "full_disk" << QStringList{"SaveAs:elsewhere.txt", "Discard"} << 2 << true << false << "";
    QTest::addRow("save_as_cancelled_asks_again")
        << "vocabulary" << QStringList{"SaveAs:", "Discard"} << 2 << true << false << "";
    QTest::addRow("quit_without_saving") << "vocabulary" << QStringList{"Discard"} << 1 << true << false << "";
    // Cancel keeps the program running; the vocabulary is saved later by a second Quit, after the
    // block is lifted.
    QTest::addRow("cancel_keeps_tavelo_running") << "vocabulary" << QStringList{"Cancel"} << 1 << false << true << "";
    // Only the settings file is blocked, so the question offers no Save As.
    QTest::addRow("settings_alone_offer_no_save_as")
        << "settings" << QStringList{"unblock", "Retry"} << 1 << true << true << "";
}

void TestApp::failedSaveAtQuitAsksThePlayer()
{
    QFETCH(QString, blocked);
    QFETCH(QStringList, steps);
    QFETCH(int, questions);
    QFETCH(bool, ends);
    QFETCH(bool, vocabularySaved);
    QFETCH(QString, savedAs);

    start();
    // The Maintenance window is open, so quitting closes it too.
    item("showMaintenance")->trigger();
    m_app.app()->vocabulary().addRow(QStringLiteral("kept at quit"), QString());
    // Blocked after the start, so the start's own writes succeed and only the quit save fails.
    block(blocked);
    QStringList asked;
    answerQuestions(steps, &asked);
    if (ends) {
        // Quit comes from inside the loop, which must end; the answers queued above handle each
        // question.
        QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
        QCOMPARE(runUntilQuit(), 0);
        QVERIFY(mainWindowGone());
    } else {
        // Quit is triggered directly: Cancel keeps the program up, so trigger returns with no loop
        // needed.
        item("quit")->trigger();
        QVERIFY(!mainWindowGone());
        // Nothing was lost: once the cause is gone, Quit saves as usual.
        unblock();
        QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
        QCOMPARE(runUntilQuit(), 0);
    }

    QCOMPARE(asked.size(), questions);
    // The file named in the first question: the settings file when settings are blocked, otherwise
    // the vocabulary file.
    const char* failing = blocked == QLatin1String("settings") ? "tavelo.txt\"" : "tavelomaintenance3.txt\"";
    QVERIFY2(asked.first().startsWith("Tavelo could not save the file \"") && asked.first().contains(failing),
             qPrintable(asked.first()));
    for (const QString& question : std::as_const(asked)) {
        // Every question offers Save As, unless the settings file is the one blocked.
        QCOMPARE(question.endsWith("+SaveAs"), blocked != QLatin1String("settings"));
    }
    const QByteArray table = fileBytes(m_prefs->path(Preferences::vocabularyFile));
    if (vocabularySaved) {
        // 1025 lines: the 1024 built-in rows and the row added above.
        QCOMPARE(table.count('\n'), 1025);
        QVERIFY(table.contains("\nkept at quit\t\n"));
    } else {
        // Nothing was saved at the vocabulary path; fileBytes gives this text when no file can be
        // read there.
        QCOMPARE(table, QByteArray("<missing>"));
    }
    if (!savedAs.isEmpty()) {
        const QByteArray elsewhere = fileBytes(m_prefs->top() + "/" + savedAs);
        QCOMPARE(elsewhere.count('\n'), 1025);
        QVERIFY(elsewhere.contains("\nkept at quit\t\n"));
    }
    // The settings file reads True in every row: the sound was left on, and five bytes fit even on
    // the full disk.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
    // The player answered: no recovery copy is made behind their back.
    QVERIFY(!QDir(m_prefs->dataFolder()).exists());
}

void TestApp::signalWhileAskingWritesARecoveryCopy_data()
{
    // first is how the ending begins, either Quit or SIGINT as Ctrl+C sends it; steps answer the
    // question that follows.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("steps");

    QTest::addRow("quit_then_sigterm") << "quit" << QStringList{"SIGTERM"};
    QTest::addRow("sigint_then_sigterm") << "SIGINT" << QStringList{"SIGTERM"};
    QTest::addRow("sigint_twice") << "SIGINT" << QStringList{"SIGINT"};
    QTest::addRow("quit_then_sighup_in_the_save_as_dialog") << "quit" << QStringList{"SaveAs:SIGHUP"};
}

void TestApp::signalWhileAskingWritesARecoveryCopy()
{
    QFETCH(QString, first);
    QFETCH(QStringList, steps);
    start();
    m_app.app()->vocabulary().addRow(QStringLiteral("kept at quit"), QString());
    block("vocabulary");
    QStringList asked;
    answerQuestions(steps, &asked);
    // Ctrl+C, like Quit, comes from someone who can answer; the second signal says no one is answering.
    QTimer::singleShot(0, this, [this, first] {
        if (first == QLatin1String("SIGINT")) {
            std::raise(SIGINT);
        } else {
            item("quit")->trigger();
        }
    });
    QCOMPARE(runUntilQuit(), 0);

    // One question only: the second signal ends the program without asking again.
    QCOMPARE(asked.size(), 1);
    // The vocabulary path is still the blocking folder; the table went to a single recovery copy
    // in the data folder instead.
    QVERIFY(QFileInfo(m_prefs->path(Preferences::vocabularyFile)).isDir());
    const QStringList copies = recoveryCopies(m_prefs->dataFolder());
    QCOMPARE(copies.size(), 1);
    QCOMPARE(fileBytes(copies.first()).count('\n'), 1025);
    QVERIFY(fileBytes(copies.first()).endsWith("\nkept at quit\t\n"));
    // recovered.txt records the notice for the next start: the original path, a tab, and the
    // copy's path.
    QCOMPARE(fileBytes(m_prefs->dataFolder() + "/recovered.txt"),
             (m_prefs->path(Preferences::vocabularyFile) + "\t" + copies.first() + "\n").toUtf8());
}

void TestApp::terminationWritesARecoveryCopyTheNextStartTellsOf_data()
{
    QTest::addColumn<bool>("dataFolderBlocked");

    QTest::addRow("in_the_data_folder") << false;
    QTest::addRow("in_the_temporary_folder_when_the_data_folder_cannot_be_made") << true;
}

void TestApp::terminationWritesARecoveryCopyTheNextStartTellsOf()
{
    QFETCH(bool, dataFolderBlocked);
    // qgetenv gives a null array when TMPDIR is unset; the guard uses that to unset the variable
    // rather than set it to an empty value.
    const QByteArray temporary = qgetenv("TMPDIR");
    const auto restoreTemporary =
        qScopeGuard([&] { temporary.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporary); });
    // TMPDIR points into the test's folder, so a copy written to the temporary folder lands where
    // the test can find it and remove it.
    qputenv("TMPDIR", (m_prefs->top() + "/tmp").toUtf8());
    QDir().mkpath(m_prefs->top() + "/tmp");
    if (dataFolderBlocked) {
        // A plain file at the data folder's path keeps the folder from being made, so the copy
        // must go to the temporary folder.
        writeFile(m_prefs->top() + "/data", "a file where the data folder should be");
    }

    start();
    m_app.app()->vocabulary().addRow(QStringLiteral("kept at the end"), QString());
    block("vocabulary");
    // After SIGTERM no one is asked, so the failing save goes straight to a recovery copy.
    std::raise(SIGTERM);
    QTRY_VERIFY(mainWindowGone());
    // In the temporary folder, the copy sits in a subfolder named by Preferences::folderId().
    const QString folder =
        dataFolderBlocked ? m_prefs->top() + "/tmp/" + Preferences::folderId() : m_prefs->dataFolder();
    const QStringList copies = recoveryCopies(folder);
    QCOMPARE(copies.size(), 1);
    QVERIFY(QFileInfo(copies.first()).fileName().startsWith("tavelomaintenance3-recovered-"));
    QCOMPARE(fileBytes(copies.first()).count('\n'), 1025);
    QVERIFY(fileBytes(copies.first()).endsWith("\nkept at the end\t\n"));
    end();
    // The block is lifted only after the program has ended, so the next starts find the vocabulary
    // path free.
    unblock();

    // The next start says where the copy is, once.
    create();
    // The next start shows the notice, naming the file that failed and where the copy is.
    QString told;
    auto seen = answerMessageBox(QMessageBox::Ok, &told);
    m_app.app()->startUp();
    QVERIFY(*seen);
    QCOMPARE(told, QString("Tavelo could not save the file \"%1\" when it last ended. A copy is in \"%2\".")
                       .arg(m_prefs->path(Preferences::vocabularyFile), copies.first()));
    end();

    create();
    auto again = answerMessageBox(QMessageBox::Ok);
    m_app.app()->startUp();
    // A third start shows nothing, and the copy stays where it is.
    QVERIFY(!*again);
    QVERIFY(QFile::exists(copies.first()));
}

void TestApp::sessionEndSavesWithoutAsking()
{
    start();
    m_app.app()->vocabulary().addRow(QStringLiteral("kept at logout"), QString());
    item("soundOff")->trigger();
    block("vocabulary");
    // A queued Discard would catch any question, but saving for session end must ask none.
    auto asked = answerMessageBox(QMessageBox::Discard);
    // saveForSessionEnd writes the settings and moves the blocked vocabulary into a recovery copy,
    // with the window left open.
    m_app.app()->saveForSessionEnd();
    QVERIFY(!*asked);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("False\n"));
    const QStringList copies = recoveryCopies(m_prefs->dataFolder());
    QCOMPARE(copies.size(), 1);
    QVERIFY(fileBytes(copies.first()).endsWith("\nkept at logout\t\n"));
    // The session may yet be cancelled: the game goes on.
    QVERIFY(m_app.main()->isVisible());
}

void TestApp::cellBeingEditedIsSavedAtQuit()
{
    start();
    item("showMaintenance")->trigger();
    VocabularyWindow* maintenance = m_app.windows().maintenance();
    activate(maintenance);
    auto* list = child<QTableView>(maintenance, "WordList");
    // Row 0, column 1: the translation of the first built-in word.
    const QModelIndex cell = list->model()->index(0, 1);
    list->setCurrentIndex(cell);
    // edit opens an inline editor, reached through indexWidget, whose text has not yet reached the
    // table.
    list->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(cell));
    QVERIFY(editor != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(maintenance));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("table basse"));
    // Ctrl+Q pressed inside the editor: quitting must take the editor's text, so the first saved
    // line carries the new translation.
    QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(mainWindowGone());
    QVERIFY(fileBytes(m_prefs->path(Preferences::vocabularyFile)).startsWith("(coffee) table\ttable basse\n"));
}

void TestApp::filesBesideThePlayersFilesSurviveStart_data()
{
    // name is a file or folder placed beside the player's files before the start; folder makes it
    // a folder with a file inside.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");

    // The player's own copies, named as players name them.
    QTest::addRow("my_copy") << "tavelomaintenance3.txt.myCopy" << false;
    QTest::addRow("old_one") << "tavelomaintenance3.txt.oldOne" << false;
    QTest::addRow("my_list") << "tavelomaintenance3.txt.MyList" << false;
    QTest::addRow("best_of") << "tavelohighscores.txt.BestOf" << false;
    QTest::addRow("backup") << "tavelomaintenance3.txt.backup" << false;
    QTest::addRow("bak") << "tavelo.txt.bak" << false;
    QTest::addRow("french_words") << "tavelomaintenance3.txt.frWords" << false;
    QTest::addRow("backup_in_capitals") << "tavelomaintenance3.txt.BACKUP" << false;
    // Named as an interrupted save would name its temporary file: Tavelo cannot tell it from a player's,
    // so it stays too.
    QTest::addRow("shaped_like_a_save") << "tavelomaintenance3.txt.kcNkrE" << false;
    QTest::addRow("scores_shaped_like_a_save") << "tavelohighscores.txt.QWeRTY" << false;
    QTest::addRow("another_file") << "notes.txt.abCdef" << false;
    QTest::addRow("recovery_copy") << "tavelomaintenance3-recovered-20240101-120000.txt" << false;
    QTest::addRow("folder") << "tavelo.txt.abCdef" << true;
}

void TestApp::filesBesideThePlayersFilesSurviveStart()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    // The settings start as False, so the final check shows the file was read at the start and
    // written back the same.
    m_prefs->write(Preferences::settingsFile, "False\n");
    const QString path = m_prefs->folder() + "/" + name;
    if (folder) {
        QVERIFY(QDir().mkpath(path));
        writeFile(path + "/inside.txt", "kept\n");
    } else {
        writeFile(path, "the player's words\tmots\n");
    }
    // For a folder, the file inside it is what must survive.
    const QString before = fileState(folder ? path + "/inside.txt" : path);
    start();
    quit();
    QCOMPARE(fileState(folder ? path + "/inside.txt" : path), before);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("False\n"));
}

// A score entered while its file could not be written is saved as the program ends: as Quit does, asking
// the player when it still cannot be written, or to a recovery copy when no one can answer.
void TestApp::unsavedScoresJoinTheQuitSave_data()
{
    QTest::addColumn<QString>("ending");

    QTest::addRow("quit_once_the_disk_has_room") << "room";
    QTest::addRow("quit_retry_after_the_cause_is_removed") << "retry";
    QTest::addRow("termination_writes_a_recovery_copy") << "SIGTERM";
    QTest::addRow("session_end_writes_a_recovery_copy") << "session";
}

void TestApp::unsavedScoresJoinTheQuitSave()
{
    QFETCH(QString, ending);
    start();
    const QString scoresPath = m_prefs->path(Preferences::highScoreFile);
    // The table after the entry: the new score in the first row, then nine empty rows, 43 bytes in
    // all.
    const QByteArray entered = "Ada\t50\n" + QByteArray(" \t0\n").repeated(9);

    // The entry cannot be written: the disk is full, or something took the file's place.
    rlimit full = m_fileSizeLimit;
    if (ending == "room") {
        // An eight-byte limit is below the 43 bytes the table needs, so the write that enter makes
        // fails.
        full.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &full);
    } else {
        QVERIFY(QFile::remove(scoresPath));
        // In the other endings, a folder takes the scores file's place.
        QVERIFY(QDir().mkpath(scoresPath));
    }
    auto told = answerMessageBox(QMessageBox::Ok);
    // Entering a score writes the file at once; the failure is told in a box, and the table keeps
    // its unsaved changes.
    m_app.app()->highScores().enter(QStringLiteral("Ada"), 50);
    QVERIFY2(*told, "the player hears that the high scores were not saved");
    QVERIFY(m_app.app()->highScores().hasUnsavedChanges());

    if (ending == "room") {
        // With the limit lifted, Quit writes the scores without a question, and the queued Cancel
        // must stay unused.
        setrlimit(RLIMIT_FSIZE, &m_fileSizeLimit);
        auto asked = answerMessageBox(QMessageBox::Cancel);
        quit();
        QVERIFY2(!*asked, "nothing to ask once the disk has room");
        QCOMPARE(fileBytes(scoresPath), entered);
    } else if (ending == "retry") {
        QStringList asked;
        whenModal<QMessageBox>([&asked, scoresPath](QMessageBox* box) {
            asked.append(box->text() + (box->button(QMessageBox::Save) != nullptr ? "+SaveAs" : ""));
            // The handler removes the blocking folder and presses Retry; the single question,
            // about the scores file, offers no Save As.
            QDir(scoresPath).removeRecursively();
            box->button(QMessageBox::Retry)->click();
        });
        QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
        QCOMPARE(runUntilQuit(), 0);
        QCOMPARE(asked, QStringList{QStringLiteral("Tavelo could not save the file \"%1\".").arg(scoresPath)});
        QCOMPARE(fileBytes(scoresPath), entered);
    } else {
        if (ending == "SIGTERM") {
            std::raise(SIGTERM);
            QTRY_VERIFY(mainWindowGone());
        } else {
            m_app.app()->saveForSessionEnd();
        }
        // With no one to ask, the scores go to one recovery copy, and the scores path stays a
        // folder.
        const QStringList copies = recoveryCopies(m_prefs->dataFolder());
        QCOMPARE(copies.size(), 1);
        QVERIFY2(QFileInfo(copies.first()).fileName().startsWith("tavelohighscores-recovered-"),
                 qPrintable(copies.first()));
        QCOMPARE(fileBytes(copies.first()), entered);
        QVERIFY(QFileInfo(scoresPath).isDir());
        end();
        // The blocking folder is removed after the program has ended.
        QDir(scoresPath).removeRecursively();
    }
}

// The high-score file is written when the table changes; at quit a table whose changes all reached the
// file leaves the file alone, so what the player wrote in it meanwhile stays.
void TestApp::savedScoresAreNotWrittenAgainAtQuit()
{
    start();
    // enter writes the file at once, so nothing is left unsaved.
    m_app.app()->highScores().enter(QStringLiteral("Ada"), 50);
    QVERIFY(!m_app.app()->highScores().hasUnsavedChanges());
    const QByteArray edited = "Edited\t99\n";
    // The file is rewritten behind the program's back, and quitting must leave this text alone.
    writeFile(m_prefs->path(Preferences::highScoreFile), edited);
    quit();
    QCOMPARE(fileBytes(m_prefs->path(Preferences::highScoreFile)), edited);
}

void TestApp::scoreWaitingForItsNameIsEnteredAtTheEnd_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("lastName"); // entered earlier in the run; empty for none
    QTest::addColumn<QString>("typed");    // what the name field holds as the program ends
    QTest::addColumn<QString>("entered");

    // Four endings by three name cases make twelve rows: a typed name wins, else the last name
    // entered, else Player.
    for (const char* ending : {"quit", "close_box", "SIGTERM", "session"}) {
        QTest::addRow("%s_name_in_the_field", ending) << ending << "" << "Zoe" << "Zoe";
        QTest::addRow("%s_last_name_entered", ending) << ending << "Kim" << "" << "Kim";
        QTest::addRow("%s_no_name_at_all", ending) << ending << "" << "" << "Player";
    }
}

void TestApp::scoreWaitingForItsNameIsEnteredAtTheEnd()
{
    QFETCH(QString, ending);
    QFETCH(QString, lastName);
    QFETCH(QString, typed);
    QFETCH(QString, entered);
    start();
    m_app.app()->settings().setSoundOn(false);
    if (!lastName.isEmpty()) {
        // A score of 10, so the 60 below ranks above it and takes the first row.
        m_app.app()->highScores().enter(lastName, 10);
    }
    // A test ends in the top ten: "Congratulations!" waits for a name.
    emit m_app.main()->testFinished(TestResult{60, {}});
    // The testFinished emitted above with 60 points has opened the name entry window, which must
    // now be up.
    NameEntryWindow* entry = m_app.windows().existingNameEntry();
    QVERIFY(entry != nullptr && entry->isVisible());
    child<QLineEdit>(entry, "NameField")->setText(typed);

    if (ending == "quit") {
        quit();
    } else if (ending == "close_box") {
        // close returns true when the close is accepted: the close box ends the program as Quit
        // does.
        QVERIFY(m_app.main()->close());
        QVERIFY(mainWindowGone());
        end();
    } else if (ending == "SIGTERM") {
        std::raise(SIGTERM);
        QTRY_VERIFY(mainWindowGone());
        end();
    } else {
        m_app.app()->saveForSessionEnd();
        QVERIFY2(!entry->isVisible(), "the score is entered, not waiting any more");
        end();
    }
    const QByteArray file = fileBytes(m_prefs->path(Preferences::highScoreFile));
    // Whatever the ending, the waiting score is entered under the expected name in the first row,
    // and the file keeps ten lines.
    QVERIFY2(file.startsWith(entered.toUtf8() + "\t60\n"), file.constData());
    QCOMPARE(file.count('\n'), 10);
}

// The vocabulary file could not be read at start, so quit will not write over it; once the player has moved
// it away, Retry finds the place free and saves.
void TestApp::retrySavesOnceTheUnreadFileIsMovedAway()
{
    QByteArray binary;
    QVERIFY2(startWithUnreadVocabulary(&binary), "the player is told that the vocabulary file could not be read");

    const QString path = m_prefs->path(Preferences::vocabularyFile);
    const QString movedTo = m_prefs->top() + "/moved.png";
    int asked = 0;
    whenModal<QMessageBox>([&asked, path, movedTo](QMessageBox* box) {
        ++asked;
        // The handler moves the unread file away while the question is up, then presses Retry.
        QVERIFY(QFile::rename(path, movedTo));
        box->button(QMessageBox::Retry)->click();
    });
    QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
    QCOMPARE(runUntilQuit(), 0);
    QCOMPARE(asked, 1);
    // The freed path gets only this run's row, and the moved file keeps its bytes.
    QCOMPARE(fileBytes(path), QByteArray("typed this run\t\n"));
    QCOMPARE(fileBytes(movedTo), binary);
}

void TestApp::laterLaunchBringsTheMainWindowForward()
{
    create();
    // runAsOnlyCopy takes the lock; true means this copy may run.
    QVERIFY(m_app.app()->runAsOnlyCopy());
    m_app.app()->startUp();
    // Until the main window has been drawn the copy holds the lock without listening: a launch meanwhile
    // cannot start, and waits to be handed over.
    QVERIFY(!m_app.app()->hearsLaterLaunches());
    {
        // A launch at this point cannot claim the lock and finds it held by a running copy.
        SingleInstance early;
        QVERIFY(!early.claim());
        QVERIFY(early.heldByRunningCopy());
    }
    MainWindow* main = m_app.main();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // Listening starts only after the main window is exposed, and may take a moment, hence QTRY.
    QTRY_VERIFY(m_app.app()->hearsLaterLaunches());
    item("showScores")->trigger();
    activate(m_app.windows().existingHighScores());
    // High Scores is in front and the main window minimized, so the handover must restore the main
    // window and make it active.
    main->showMinimized();
    QVERIFY(main->isMinimized());

    SingleInstance later;
    QVERIFY(!later.claim());
    // The running copy hears the handover, restores its main window and brings it to the front.
    QVERIFY(later.handOver());
    QTRY_VERIFY(!main->isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), main);

    // The lock goes with the program.
    QVERIFY(QFile::exists(m_prefs->path("tavelo.lock")));
    end();
    QVERIFY(!QFile::exists(m_prefs->path("tavelo.lock")));
}

void TestApp::launchJustAfterQuitStartsAfresh()
{
    create();
    QVERIFY(m_app.app()->runAsOnlyCopy());
    m_app.app()->startUp();
    // Quit begins the ending, while the application object lives on until end below.
    item("quit")->trigger();

    // The ending copy still holds the lock but no longer listens: the launch waits for the lock instead of
    // handing over to a copy that is going away.
    SingleInstance later;
    QVERIFY(!later.claim());
    QVERIFY(!later.handOver());
    end();
    // Once end has released the lock, the same launch can claim it.
    QVERIFY(later.claim());
}

// What stands in the preferences folder, file by file: a launch that ends must leave it as it was.
static QStringList folderState(const QString& folder)
{
    QStringList state;
    // Hidden entries are included and sorted by name, so two states compare entry by entry; the
    // modification time catches a rewrite with the same content.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        state.append(entry.fileName() + u' ' + fileState(entry.filePath()) + u' '
                     + QString::number(entry.lastModified().toMSecsSinceEpoch()));
    }
    return state;
}

void TestApp::lockNoCopyAnswersForIsLeftToThePlayer_data()
{
    // situation chooses what holds the lock path, answer is the reply to the question, and
    // takenOver says whether the lock names this process afterwards.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("takenOver");

    // Written moments ago by a copy on another computer that shares the folder: QLockFile cannot judge it.
    QTest::addRow("another_computers_lock_start_anyway") << "another_computer" << "start_anyway" << true;
    QTest::addRow("another_computers_lock_quit") << "another_computer" << "quit" << false;
    QTest::addRow("another_computers_lock_signal") << "another_computer" << "SIGTERM" << false;
    // The process it names has ended, and its number now belongs to another program of the same name.
    QTest::addRow("process_now_another_start_anyway") << "process_now_another" << "start_anyway" << true;
    QTest::addRow("process_now_another_quit") << "process_now_another" << "quit" << false;
    // Something no one can remove stands where the lock goes: even root cannot take it over.
    QTest::addRow("folder_in_its_place_start_anyway") << "folder" << "start_anyway" << false;
    QTest::addRow("folder_in_its_place_quit") << "folder" << "quit" << false;
    QTest::addRow("folder_in_its_place_signal") << "folder" << "SIGTERM" << false;
    // Left by a copy that ran as another user: the player may remove it, but not write to it.
    QTest::addRow("read_only_lock_start_anyway") << "read_only" << "start_anyway" << true;
    QTest::addRow("read_only_lock_quit") << "read_only" << "quit" << false;
    // Held by a copy that runs here but has stopped answering: waited on longer, then asked about.
    QTest::addRow("held_by_a_copy_that_does_not_answer_start_anyway") << "held" << "start_anyway" << false;
    QTest::addRow("held_by_a_copy_that_does_not_answer_quit") << "held" << "quit" << false;
}

void TestApp::lockNoCopyAnswersForIsLeftToThePlayer()
{
    QFETCH(QString, situation);
    QFETCH(QString, answer);
    QFETCH(bool, takenOver);
    // The lock lives in the preferences folder, beside the player's files.
    const QString lock = m_prefs->path("tavelo.lock");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    QDir().mkpath(m_prefs->folder());
    // The settings start as False, so a copy that runs shows it read them by having the sound off.
    m_prefs->write(Preferences::settingsFile, "False\n");
    create();

    QProcess otherProgram;
    // The scope guard kills the copied program and waits for it, however the test ends.
    const auto stopOtherProgram = qScopeGuard([&otherProgram] {
        otherProgram.kill();
        otherProgram.waitForFinished();
    });
    std::unique_ptr<SingleInstance> holder;
    if (situation == "another_computer") {
        // Lock content, one field per line: process id, application name, host.
        writeFile(lock, "4242\ntavelo\nanother-computer\n");
    } else if (situation == "process_now_another") {
        // A program named as Tavelo's is, which knows nothing of this player's lock.
        const QString program = m_prefs->top() + "/bin/tavelo";
        QDir().mkpath(m_prefs->top() + "/bin");
        // A copy of sleep, named tavelo, runs for 60 seconds, so the lock's process id belongs to
        // a live program with that name.
        QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), program));
        otherProgram.start(program, {"60"});
        QVERIFY2(otherProgram.waitForStarted(), qPrintable(otherProgram.errorString()));
        writeFile(lock, QByteArray::number(otherProgram.processId()) + "\ntavelo\n" + host + "\n");
    } else if (situation == "folder") {
        QVERIFY(QDir().mkpath(lock));
    } else if (situation == "read_only") {
        if (::geteuid() == 0) {
            QSKIP("root may write to a read-only lock, which QLockFile then takes over without a question");
        }
        QProcess ended;
        // The lock names a process that has just ended, and the lock file is then made read-only.
        ended.start(QStandardPaths::findExecutable("true"));
        QVERIFY(ended.waitForFinished());
        writeFile(lock, QByteArray::number(ended.processId()) + "\ntavelo\n" + host + "\n");
        QVERIFY(QFile::setPermissions(lock, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (situation == "held") {
        holder = std::make_unique<SingleInstance>();
        QVERIFY(holder->claim());
        // A second SingleInstance in this process claims the lock and stops listening, so nothing
        // answers a handover.
        holder->stopListening();
    }
    const QString lockBefore = fileState(lock);
    // The states before the launch, used to check that a launch which does not run leaves
    // everything as it was.
    const QStringList before = folderState(m_prefs->folder());

    QString told;
    QString explained;
    std::shared_ptr<bool> asked;
    if (answer == "SIGTERM") {
        asked = whenModal<QMessageBox>([&told](QMessageBox* box) {
            told = box->text();
            // The signal is raised with the question up, and the launch must end.
            std::raise(SIGTERM);
        });
    } else {
        const char* button = answer == "start_anyway" ? "StartAnyway" : "Quit";
        asked = whenModal<QMessageBox>([&told, &explained, button](QMessageBox* box) {
            told = box->text();
            explained = box->informativeText();
            auto* chosen = box->findChild<QPushButton*>(QString::fromLatin1(button));
            QVERIFY2(chosen != nullptr, button);
            // Start Anyway is the default button, and neither button carries an icon.
            QCOMPARE(box->defaultButton(), box->findChild<QPushButton*>("StartAnyway"));
            QVERIFY2(chosen->icon().isNull(), "the buttons carry no file icons");
            chosen->click();
        });
    }
    // Times runAsOnlyCopy: it must wait at least one second before asking, or ten when a copy here
    // holds the lock.
    QElapsedTimer waited;
    waited.start();
    const bool runs = m_app.app()->runAsOnlyCopy();
    QVERIFY2(*asked, "the launch ended without a word");
    QCOMPARE(told,
             QString("Tavelo cannot take its lock file \"%1\", and no running copy of Tavelo answers.").arg(lock));
    // A running copy has a moment to answer, and one that is ending longer, to save its files.
    QVERIFY2(waited.elapsed() >= (situation == "held" ? 10000 : 1000), qPrintable(QString::number(waited.elapsed())));
    // The launch runs only when the player chose Start Anyway.
    QCOMPARE(runs, answer == "start_anyway");

    if (!runs) {
        // Ended without touching the player's files.
        QCOMPARE(folderState(m_prefs->folder()), before);
        return;
    }
    QVERIFY(explained.contains("two copies would each save over the other's changes"));
    m_app.app()->startUp();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.main()));
    QTRY_VERIFY(m_app.app()->hearsLaterLaunches());
    QVERIFY(!m_app.app()->settings().soundOn());
    // A lock that could be taken over now names this process; otherwise the copy runs without it,
    // and the lock path is unchanged.
    if (takenOver) {
        QLockFile taken(lock);
        qint64 pid = 0;
        QString hostName;
        QString application;
        QVERIFY(taken.getLockInfo(&pid, &hostName, &application));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        QVERIFY(fileState(lock) != lockBefore);
    } else {
        QCOMPARE(fileState(lock), lockBefore);
    }
    // Later launches are handed over to the copy that now runs.
    SingleInstance later;
    QVERIFY(!later.claim());
    // Even without the lock, the running copy listens, and later launches are handed over to it.
    QVERIFY(later.handOver());
    QCOMPARE(m_app.main()->isVisible(), true);
}

void TestApp::copyKeptRunningAtTheQuitQuestionHearsLaunchesAgain()
{
    create();
    QVERIFY(m_app.app()->runAsOnlyCopy());
    m_app.app()->startUp();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.main()));
    // Blocking the vocabulary makes Quit ask a question, and a launch is tried while it is up.
    block("vocabulary");
    // The copy stopped answering as it began to save, before it could know that the player would stay.
    bool handedOverWhileAsking = true;
    bool heldWhileAsking = false;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        // While the question is up, the lock is still held but no one listens, so the handover
        // fails; Cancel then keeps the program running.
        SingleInstance later;
        heldWhileAsking = later.heldByRunningCopy();
        handedOverWhileAsking = later.handOver();
        box->button(QMessageBox::Cancel)->click();
    });
    item("quit")->trigger();
    QVERIFY(!handedOverWhileAsking);
    QVERIFY(heldWhileAsking);
    QVERIFY(m_app.main()->isVisible());

    // Cancel keeps it running, and it hears later launches again.
    SingleInstance later;
    QVERIFY(!later.claim());
    // After Cancel, listening resumes, and the handover brings the main window to the front.
    QVERIFY(later.handOver());
    QTRY_COMPARE(QApplication::activeWindow(), m_app.main());
    end();
    // end removes the lock file along with the program.
    QVERIFY(!later.heldByRunningCopy());
    QVERIFY(!QFile::exists(m_prefs->path("tavelo.lock")));
}

// As in the access tests, RunningApp makes the application for each test, so no QApplication is
// made here.
QTEST_APPLESS_MAIN(TestApp)
#include "test_app.moc"
