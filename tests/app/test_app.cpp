#include "RunningApp.h"
#include "TestSupport.h"

#include "app/App.h"
#include "app/HelpWindow.h"
#include "app/Menus.h"
#include "app/SingleInstance.h"
#include "common/Preferences.h"
#include "common/Settings.h"
#include "quiz/MainWindow.h"
#include "scores/HighScoresWindow.h"
#include "vocabulary/Vocabulary.h"
#include "vocabulary/VocabularyWindow.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTableView>

#include <csignal>
#include <sys/resource.h>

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
    void signalWhileAskingWritesARecoveryCopy_data();
    void signalWhileAskingWritesARecoveryCopy();
    void terminationWritesARecoveryCopyTheNextStartTellsOf_data();
    void terminationWritesARecoveryCopyTheNextStartTellsOf();
    void sessionEndSavesWithoutAsking();
    void cellBeingEditedIsSavedAtQuit();
    void leftoversOfKilledSavesAreRemovedAtStart_data();
    void leftoversOfKilledSavesAreRemovedAtStart();
    void laterLaunchBringsTheMainWindowForward();
    void launchJustAfterQuitStartsAfresh();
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
    rlimit m_fileSizeLimit{};
    QString m_blocked; // how saving is made to fail: "vocabulary", "settings" or "full_disk"
    int m_printed = 0;
};

void TestApp::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    m_printed = 0;
    // A file-size limit stands for a full disk, even for root; the process must live to see the write fail.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_fileSizeLimit);
}

void TestApp::cleanup()
{
    unblock();
    cancelPendingAnswers();
    end();
    m_prefs.reset();
}

void TestApp::end()
{
    m_app.end();
}

void TestApp::create()
{
    m_app.create();
}

void TestApp::start(WindowSeams seams)
{
    m_app.start(std::move(seams));
    QVERIFY(m_app.main()->isVisible());
}

// The main window has closed, or the program has ended with it.
bool TestApp::mainWindowGone() const
{
    return m_app.app() == nullptr || m_app.main() == nullptr || !m_app.main()->isVisible();
}

void TestApp::quit()
{
    item("quit")->trigger();
    QVERIFY(mainWindowGone());
    end();
}

void TestApp::activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QStringList TestApp::visibleWindows()
{
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QMenu*>(window) == nullptr) {
            names.append(window->objectName());
        }
    }
    return names;
}

void TestApp::firstStartShowsOnlyTheMainWindow()
{
    start();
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
    QCOMPARE(main->centralWidget()->size(), QSize(562, 335));
}

void TestApp::windowsNameTheInstalledMenuEntry()
{
    start();
    QCOMPARE(QGuiApplication::desktopFileName(), QString("io.github.tavelo.Tavelo"));
}

void TestApp::quitWritesSettingsAndVocabulary()
{
    start();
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
    item("soundOff")->trigger();
    QVERIFY(!m_app.app()->settings().soundOn());
    QVERIFY(item("soundOff")->isChecked() && !item("soundOn")->isChecked());
    quit();
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("False\n"));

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
    std::raise(SIGTERM);
    QTRY_VERIFY(QFile::exists(m_prefs->path(Preferences::vocabularyFile)));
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
        m_prefs->write(file, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        before.append(fileState(m_prefs->path(file)));
    }
    m_app.create();
    QStringList told;
    for (int i = 0; i < 3; ++i) {
        whenModal<QMessageBox>([&told](QMessageBox* box) {
            told.append(box->text());
            box->accept();
        });
    }
    m_app.app()->startUp();
    QCOMPARE(told.size(), 3);
    for (const char* file : files) {
        QVERIFY2(told.filter(QLatin1String(file)).size() == 1, qPrintable(told.join('\n')));
    }
    QCOMPARE(m_app.app()->vocabulary().rowCount(), 0);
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
    QTimer::singleShot(0, main, [main, &questionAfterStart] {
        child<QPushButton>(main, "StartTest")->click();
        questionAfterStart = main->quiz().questionNumber();
    });
    QCOMPARE(runUntilQuit(), 0);
    QVERIFY(*told);
    QVERIFY(askedToEnd);
    QCOMPARE(questionAfterStart, 0);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), QByteArray("one\tun\ntwo\tdeux\n"));
}

int TestApp::runUntilQuit()
{
    // A program that failed to end would never leave its event loop; the guard ends the wait instead.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    return App::exec();
}

void TestApp::quitEndsTheEventLoopWhateverIsOpen_data()
{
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
    QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
    QCOMPARE(runUntilQuit(), 0);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)).count('\n'), 1024);
}

void TestApp::mainMenuBarItemByItem_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");

    // Each item as name|caption|shortcut; a separator as name|-.
    QTest::addRow("FileMenu") << "&File" << QStringList{"printHelp|Print Help|Ctrl+P", "quit|Quit|Ctrl+Q"};
    QTest::addRow("EditMenu") << "&Edit" << QStringList{"undo|&Undo|Ctrl+Z",   "EditSeparator1|-",
                                                        "cut|Cu&t|Ctrl+X",     "copy|&Copy|Ctrl+C",
                                                        "paste|&Paste|Ctrl+V", "clear|Clear|",
                                                        "EditSeparator2|-",        "selectAll|Select &All|Ctrl+A"};
    QTest::addRow("ScoresMenu") << "Scores" << QStringList{"showScores|Show Scores|"};
    QTest::addRow("MaintenanceMenu") << "Maintenance" << QStringList{"showMaintenance|Show Maintenance|"};
    QTest::addRow("SoundMenu") << "Sound" << QStringList{"soundOn|On|", "soundOff|Off|"};
    QTest::addRow("CheckForUpdateMenu") << "Check For Update" << QStringList{"checkNow|Check Now|"};
    QTest::addRow("HelpMenu") << "Tavelo Help" << QStringList{"showHelp|Show Help|", "about|About...|"};
}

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
    QCOMPARE(actions.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QStringList expected = items[i].split('|');
        QCOMPARE(actions[i]->objectName(), expected[0]);
        if (expected[1] == "-") {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        QCOMPARE(actions[i]->text(), expected[1]);
        QCOMPARE(actions[i]->shortcut(), QKeySequence(expected[2]));
        QVERIFY(actions[i]->isEnabled());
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
    sound->actions().at(1)->trigger();
    QVERIFY(!m_app.app()->settings().soundOn());
    QVERIFY(item("soundOff")->isChecked());
    QVERIFY(!item("soundOn")->isChecked());
    QCOMPARE(child<QWidget>(maintenance, "WordList")->geometry().topLeft(), QPoint(18, 36));
}

void TestApp::helpWindowHasOnlyFileAndEdit()
{
    start();
    item("showHelp")->trigger();
    HelpWindow* help = m_app.windows().existingHelp();
    QVERIFY(help != nullptr && help->isVisible());
    QCOMPARE(help->geometry().topLeft(), QPoint(50, 70));
    QMenuBar* bar = help->findChild<QMenuBar*>("HelpMenuBar");
    QVERIFY(bar != nullptr);
    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles.append(action->text());
    }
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
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    item("showMaintenance")->trigger();
    QVERIFY(*told);
    QCOMPARE(text, QString("No peeking during a test!"));
    QVERIFY(!m_app.windows().maintenance()->isVisible());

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
    seams.printDialog = [this, &dir](QPrinter& printer) {
        ++m_printed;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("help-%1.pdf").arg(m_printed)));
        return true;
    };
    start(std::move(seams));
    MainWindow* main = m_app.main();
    activate(main);
    item("printHelp")->trigger();
    QCOMPARE(m_printed, 1);
    QVERIFY(QFileInfo(dir.filePath("help-1.pdf")).size() > 0);
    QTRY_VERIFY2(m_app.windows().existingHelp() == nullptr, "printing closes the Help window it opened");

    item("showScores")->trigger();
    activate(m_app.windows().existingHighScores());
    item("printHelp")->trigger();
    QCOMPARE(m_printed, 1);

    item("showHelp")->trigger();
    activate(m_app.windows().existingHelp());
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
    scores->close();
    QTRY_VERIFY(m_app.windows().existingHighScores() == nullptr);

    m_prefs->write(Preferences::highScoreFile, "Ada\t42\n");
    item("showScores")->trigger();
    scores = m_app.windows().existingHighScores();
    QVERIFY(scores != nullptr && scores->isVisible());
    // What the window shows, read from its list.
    const QAbstractItemModel* shown = scores->scoreList()->model();
    QCOMPARE(shown->index(0, 0).data().toString(), QString("Ada"));
    QCOMPARE(shown->index(0, 1).data().toString(), QString("42"));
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
    if (how == QLatin1String("full_disk")) {
        rlimit tiny = m_fileSizeLimit;
        tiny.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &tiny);
        return;
    }
    const QString path =
        m_prefs->path(how == QLatin1String("settings") ? Preferences::settingsFile : Preferences::vocabularyFile);
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
}

void TestApp::unblock()
{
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
    whenModal<QMessageBox>([this, steps, questions](QMessageBox* box) {
        questions->append(box->text() + (box->button(QMessageBox::Save) != nullptr ? "+SaveAs" : ""));
        QStringList rest = steps;
        while (!rest.isEmpty() && rest.first() == "unblock") {
            unblock();
            rest.removeFirst();
        }
        const QString step = rest.takeFirst();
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
            std::raise(raised.value(step));
        } else if (step.startsWith("SaveAs:")) {
            const QString file = step.mid(7);
            if (raised.contains(file)) {
                whenModal<QFileDialog>([signal = raised.value(file)](QFileDialog*) { std::raise(signal); });
            } else {
                answerFileDialog(file.isEmpty() ? QString() : m_prefs->top() + "/" + file);
            }
            box->button(QMessageBox::Save)->click();
        } else {
            const QHash<QString, QMessageBox::StandardButton> buttons{
                {"Retry", QMessageBox::Retry}, {"Discard", QMessageBox::Discard}, {"Cancel", QMessageBox::Cancel}};
            QVERIFY2(buttons.contains(step), qPrintable(step));
            box->button(buttons.value(step))->click();
        }
    });
}

void TestApp::wordsAddedToAnUnreadFileAreOfferedElsewhere()
{
    // The vocabulary file is not text: it is kept as it is, and words typed in this run go where the
    // player chooses instead of being lost.
    const QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    m_prefs->write(Preferences::vocabularyFile, binary);
    m_app.create();
    auto told = answerMessageBox(QMessageBox::Ok);
    m_app.app()->startUp();
    QVERIFY(*told);
    m_app.app()->vocabulary().addRow(QStringLiteral("typed this run"), QString());
    QStringList asked;
    answerQuestions({"SaveAs:elsewhere.txt"}, &asked);
    QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
    QCOMPARE(runUntilQuit(), 0);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains("tavelomaintenance3.txt") && asked.first().endsWith("+SaveAs"),
             qPrintable(asked.first()));
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)), binary);
    QCOMPARE(fileBytes(m_prefs->top() + "/elsewhere.txt"), QByteArray("typed this run\t\n"));
}

QStringList TestApp::recoveryCopies(const QString& folder)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*-recovered-*")}, QDir::Files)) {
        paths.append(dir.filePath(name));
    }
    return paths;
}

void TestApp::signalDuringAStartUpBoxEndsCleanly_data()
{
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
    whenModal<QMessageBox>([&](QMessageBox* box) {
        boxes.append(box->text());
        // A box that comes up later, while the program ends, is the program's to close: it is not up for long.
        whenModal<QMessageBox>([&](QMessageBox* later) {
            boxes.append(later->text());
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
    QCOMPARE(runUntilQuit(), 0);

    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.first().contains(notice ? QString("copy.txt") : unreadable.first()), qPrintable(boxes.first()));
    QVERIFY2(!leftOpen, qPrintable(boxes.last()));
    QVERIFY(mainWindowGone());
    // Ended as Quit ends it: what could be saved is saved, and what could not be read is not written over.
    const QByteArray vocabulary = fileBytes(m_prefs->path(Preferences::vocabularyFile));
    if (unreadable.contains(Preferences::vocabularyFile)) {
        QVERIFY(QFileInfo(m_prefs->path(Preferences::vocabularyFile)).isDir());
    } else {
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
    QTest::addRow("retry_while_it_fails_asks_again")
        << "vocabulary" << QStringList{"Retry", "Discard"} << 2 << true << false << "";
    QTest::addRow("save_as_another_file")
        << "vocabulary" << QStringList{"SaveAs:elsewhere.txt"} << 1 << true << false << "elsewhere.txt";
    QTest::addRow("save_as_on_a_full_disk_asks_again")
        << "full_disk" << QStringList{"SaveAs:elsewhere.txt", "Discard"} << 2 << true << false << "";
    QTest::addRow("save_as_cancelled_asks_again")
        << "vocabulary" << QStringList{"SaveAs:", "Discard"} << 2 << true << false << "";
    QTest::addRow("quit_without_saving") << "vocabulary" << QStringList{"Discard"} << 1 << true << false << "";
    QTest::addRow("cancel_keeps_tavelo_running") << "vocabulary" << QStringList{"Cancel"} << 1 << false << true << "";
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
    block(blocked);
    QStringList asked;
    answerQuestions(steps, &asked);
    if (ends) {
        QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
        QCOMPARE(runUntilQuit(), 0);
        QVERIFY(mainWindowGone());
    } else {
        item("quit")->trigger();
        QVERIFY(!mainWindowGone());
        // Nothing was lost: once the cause is gone, Quit saves as usual.
        unblock();
        QTimer::singleShot(0, this, [this] { item("quit")->trigger(); });
        QCOMPARE(runUntilQuit(), 0);
    }

    QCOMPARE(asked.size(), questions);
    const char* failing = blocked == QLatin1String("settings") ? "tavelo.txt\"" : "tavelomaintenance3.txt\"";
    QVERIFY2(asked.first().startsWith("Tavelo could not save the file \"") && asked.first().contains(failing),
             qPrintable(asked.first()));
    for (const QString& question : std::as_const(asked)) {
        QCOMPARE(question.endsWith("+SaveAs"), blocked != QLatin1String("settings"));
    }
    const QByteArray table = fileBytes(m_prefs->path(Preferences::vocabularyFile));
    if (vocabularySaved) {
        QCOMPARE(table.count('\n'), 1025);
        QVERIFY(table.contains("\nkept at quit\t\n"));
    } else {
        QCOMPARE(table, QByteArray("<missing>"));
    }
    if (!savedAs.isEmpty()) {
        const QByteArray elsewhere = fileBytes(m_prefs->top() + "/" + savedAs);
        QCOMPARE(elsewhere.count('\n'), 1025);
        QVERIFY(elsewhere.contains("\nkept at quit\t\n"));
    }
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
    // The player answered: no recovery copy is made behind their back.
    QVERIFY(!QDir(m_prefs->dataFolder()).exists());
}

void TestApp::signalWhileAskingWritesARecoveryCopy_data()
{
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

    QCOMPARE(asked.size(), 1);
    QVERIFY(QFileInfo(m_prefs->path(Preferences::vocabularyFile)).isDir());
    const QStringList copies = recoveryCopies(m_prefs->dataFolder());
    QCOMPARE(copies.size(), 1);
    QCOMPARE(fileBytes(copies.first()).count('\n'), 1025);
    QVERIFY(fileBytes(copies.first()).endsWith("\nkept at quit\t\n"));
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
    const QByteArray temporary = qgetenv("TMPDIR");
    const auto restoreTemporary =
        qScopeGuard([&] { temporary.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporary); });
    qputenv("TMPDIR", (m_prefs->top() + "/tmp").toUtf8());
    QDir().mkpath(m_prefs->top() + "/tmp");
    if (dataFolderBlocked) {
        writeFile(m_prefs->top() + "/data", "a file where the data folder should be");
    }

    start();
    m_app.app()->vocabulary().addRow(QStringLiteral("kept at the end"), QString());
    block("vocabulary");
    std::raise(SIGTERM);
    QTRY_VERIFY(mainWindowGone());
    const QString folder =
        dataFolderBlocked ? m_prefs->top() + "/tmp/" + Preferences::folderId() : m_prefs->dataFolder();
    const QStringList copies = recoveryCopies(folder);
    QCOMPARE(copies.size(), 1);
    QVERIFY(QFileInfo(copies.first()).fileName().startsWith("tavelomaintenance3-recovered-"));
    QCOMPARE(fileBytes(copies.first()).count('\n'), 1025);
    QVERIFY(fileBytes(copies.first()).endsWith("\nkept at the end\t\n"));
    end();
    unblock();

    // The next start says where the copy is, once.
    create();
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
    QVERIFY(!*again);
    QVERIFY(QFile::exists(copies.first()));
}

void TestApp::sessionEndSavesWithoutAsking()
{
    start();
    m_app.app()->vocabulary().addRow(QStringLiteral("kept at logout"), QString());
    item("soundOff")->trigger();
    block("vocabulary");
    auto asked = answerMessageBox(QMessageBox::Discard);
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
    const QModelIndex cell = list->model()->index(0, 1);
    list->setCurrentIndex(cell);
    list->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(cell));
    QVERIFY(editor != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(maintenance));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("table basse"));
    QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(mainWindowGone());
    QVERIFY(fileBytes(m_prefs->path(Preferences::vocabularyFile)).startsWith("(coffee) table\ttable basse\n"));
}

void TestApp::leftoversOfKilledSavesAreRemovedAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("removed");

    QTest::addRow("vocabulary_save") << "tavelomaintenance3.txt.kcNkrE" << false << true;
    QTest::addRow("scores_save") << "tavelohighscores.txt.QWeRTY" << false << true;
    QTest::addRow("settings_save") << "tavelo.txt.abcDef" << false << true;
    // A player's own copy may be named like one; a word is not random letters, so it stays.
    QTest::addRow("players_backup") << "tavelomaintenance3.txt.backup" << false << false;
    QTest::addRow("players_backup_in_capitals") << "tavelomaintenance3.txt.BACKUP" << false << false;
    QTest::addRow("players_backup_capitalised") << "tavelomaintenance3.txt.Backup" << false << false;
    QTest::addRow("five_letters") << "tavelo.txt.abCde" << false << false;
    QTest::addRow("seven_letters") << "tavelo.txt.abCdefg" << false << false;
    QTest::addRow("a_digit") << "tavelo.txt.abCde1" << false << false;
    QTest::addRow("no_dot") << "tavelo.txt-abCdef" << false << false;
    QTest::addRow("another_file") << "notes.txt.abCdef" << false << false;
    QTest::addRow("recovery_copy") << "tavelomaintenance3-recovered-20240101-120000.txt" << false << false;
    QTest::addRow("folder_named_like_one") << "tavelo.txt.abCdef" << true << false;
}

void TestApp::leftoversOfKilledSavesAreRemovedAtStart()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(bool, removed);
    m_prefs->write(Preferences::settingsFile, "False\n");
    const QString path = m_prefs->folder() + "/" + name;
    if (folder) {
        QVERIFY(QDir().mkpath(path));
    } else {
        writeFile(path, "half a save\n");
    }
    start();
    QCOMPARE(QFileInfo::exists(path), !removed);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("False\n"));
    QVERIFY(!m_app.app()->settings().soundOn());
}

void TestApp::laterLaunchBringsTheMainWindowForward()
{
    create();
    QVERIFY(m_app.app()->runAsOnlyCopy());
    m_app.app()->startUp();
    MainWindow* main = m_app.main();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    item("showScores")->trigger();
    activate(m_app.windows().existingHighScores());
    main->showMinimized();
    QVERIFY(main->isMinimized());

    SingleInstance later;
    QVERIFY(!later.claim());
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
    item("quit")->trigger();

    // The ending copy still holds the lock but no longer listens: the launch waits for the lock instead of
    // handing over to a copy that is going away.
    SingleInstance later;
    QVERIFY(!later.claim());
    QVERIFY(!later.handOver());
    end();
    QVERIFY(later.claim());
}

QTEST_APPLESS_MAIN(TestApp)
#include "test_app.moc"
