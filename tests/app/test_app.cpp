#include "RunningApp.h"
#include "TestSupport.h"

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/HelpPrinting.h"
#include "app/HelpWindow.h"
#include "app/Menus.h"
#include "app/VersionWindow.h"
#include "common/Preferences.h"
#include "common/Settings.h"
#include "common/WindowRegistry.h"
#include "quiz/MainWindow.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryDialog.h"
#include "update/UpdateWindow.h"
#include "vocabulary/VocabularyModel.h"
#include "vocabulary/VocabularyWindow.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include <csignal>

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
    void start();
    void quit();
    void end();
    int runUntilQuit();
    static QAction* item(const char* name) { return RunningApp::item(name); }
    void activate(QWidget* window);
    QStringList visibleWindows();

    std::unique_ptr<PreferencesFolder> m_prefs;
    RunningApp m_app;
    int m_printed = 0;
};

void TestApp::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    m_printed = 0;
}

void TestApp::cleanup()
{
    cancelPendingAnswers();
    HelpPrinting::setPrintDialogForTesting({});
    end();
    m_prefs.reset();
}

void TestApp::end()
{
    m_app.end();
}

void TestApp::start()
{
    m_app.start();
    QVERIFY(Windows::existing<MainWindow>()->isVisible());
}

void TestApp::quit()
{
    item("FileQuit")->trigger();
    QVERIFY(Windows::existing<MainWindow>() == nullptr || !Windows::existing<MainWindow>()->isVisible());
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
    QCOMPARE(Windows::get<VocabularyWindow>()->rowCount(), 1024);
    QVERIFY(Settings::instance().soundOn());
    QVERIFY(item("SoundOn")->isChecked());
    QVERIFY(!item("SoundOff")->isChecked());
    MainWindow* main = Windows::existing<MainWindow>();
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
    item("SoundOff")->trigger();
    QVERIFY(!Settings::instance().soundOn());
    QVERIFY(item("SoundOff")->isChecked() && !item("SoundOn")->isChecked());
    quit();
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("False\n"));

    start();
    QVERIFY(!Settings::instance().soundOn());
    QVERIFY(item("SoundOff")->isChecked());
    QVERIFY(!item("SoundOn")->isChecked());
    item("SoundOn")->trigger();
    QVERIFY(Settings::instance().soundOn());
    QVERIFY(item("SoundOn")->isChecked() && !item("SoundOff")->isChecked());
}

void TestApp::terminationSavesLikeQuit()
{
    start();
    VocabularyWindow* maintenance = Windows::get<VocabularyWindow>();
    maintenance->vocabulary()->appendRow(QStringLiteral("typed just now"));
    item("SoundOff")->trigger();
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
    QCOMPARE(Windows::get<VocabularyWindow>()->rowCount(), 0);
    item("SoundOff")->trigger();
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
    MainWindow* main = Windows::existing<MainWindow>();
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
    QTest::addRow("maintenance_shown") << QStringList{"MaintenanceShow"};
    QTest::addRow("every_window") << QStringList{"MaintenanceShow", "ScoresShowScores", "HelpShow", "TaveloHelpAbout",
                                                 "CheckForUpdateCheckNow"};
}

void TestApp::quitEndsTheEventLoopWhateverIsOpen()
{
    QFETCH(QStringList, open);
    start();
    for (const QString& command : open) {
        AppMenus::instance()->item(command)->trigger();
    }
    QTimer::singleShot(0, this, [this] { item("FileQuit")->trigger(); });
    QCOMPARE(runUntilQuit(), 0);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)).count('\n'), 1024);
}

void TestApp::mainMenuBarItemByItem_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");

    // Each item as name|caption|shortcut; a separator as name|-.
    QTest::addRow("FileMenu") << "&File" << QStringList{"FilePrintHelp|Print Help|Ctrl+P", "FileQuit|Quit|Ctrl+Q"};
    QTest::addRow("EditMenu") << "&Edit" << QStringList{"EditUndo|&Undo|Ctrl+Z",   "EditSeparator1|-",
                                                        "EditCut|Cu&t|Ctrl+X",     "EditCopy|&Copy|Ctrl+C",
                                                        "EditPaste|&Paste|Ctrl+V", "EditClear|Clear|",
                                                        "EditSeparator2|-",        "EditSelectAll|Select &All|Ctrl+A"};
    QTest::addRow("ScoresMenu") << "Scores" << QStringList{"ScoresShowScores|Show Scores|"};
    QTest::addRow("MaintenanceMenu") << "Maintenance" << QStringList{"MaintenanceShow|Show Maintenance|"};
    QTest::addRow("SoundMenu") << "Sound" << QStringList{"SoundOn|On|", "SoundOff|Off|"};
    QTest::addRow("CheckForUpdateMenu") << "Check For Update" << QStringList{"CheckForUpdateCheckNow|Check Now|"};
    QTest::addRow("HelpMenu") << "Tavelo Help" << QStringList{"HelpShow|Show Help|", "TaveloHelpAbout|About...|"};
}

void TestApp::mainMenuBarItemByItem()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    start();
    QMenuBar* bar = Windows::existing<MainWindow>()->menuBar();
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
    item("MaintenanceShow")->trigger();
    VocabularyWindow* maintenance = Windows::existing<VocabularyWindow>();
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
    QVERIFY(!Settings::instance().soundOn());
    QVERIFY(item("SoundOff")->isChecked());
    QVERIFY(!item("SoundOn")->isChecked());
    QCOMPARE(child<QWidget>(maintenance, "WordList")->geometry().topLeft(), QPoint(18, 36));
}

void TestApp::helpWindowHasOnlyFileAndEdit()
{
    start();
    item("HelpShow")->trigger();
    HelpWindow* help = Windows::existing<HelpWindow>();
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
    QCOMPARE(edit, (QStringList{"EditUndo", "EditSeparator1", "EditCut", "EditCopy", "EditPaste", "EditClear",
                                "EditSeparator2", "EditSelectAll"}));
}

void TestApp::showMaintenanceIsRefusedDuringATest()
{
    start();
    MainWindow* main = Windows::existing<MainWindow>();
    child<QPushButton>(main, "StartTest")->click();
    QString text;
    auto told = answerMessageBox(QMessageBox::Ok, &text);
    item("MaintenanceShow")->trigger();
    QVERIFY(*told);
    QCOMPARE(text, QString("No peeking during a test!"));
    QVERIFY(!Windows::get<VocabularyWindow>()->isVisible());

    child<QPushButton>(main, "Quit")->click();
    item("MaintenanceShow")->trigger();
    VocabularyWindow* maintenance = Windows::get<VocabularyWindow>();
    QVERIFY(maintenance->isVisible());
    QCOMPARE(maintenance->geometry().top(), 70);
}

void TestApp::printHelpReachesTheFrontWindowsHandler()
{
    QTemporaryDir dir;
    HelpPrinting::setPrintDialogForTesting([&](QPrinter& printer) {
        ++m_printed;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("help-%1.pdf").arg(m_printed)));
        return true;
    });
    start();
    MainWindow* main = Windows::existing<MainWindow>();
    activate(main);
    item("FilePrintHelp")->trigger();
    QCOMPARE(m_printed, 1);
    QVERIFY(QFileInfo(dir.filePath("help-1.pdf")).size() > 0);
    QTRY_VERIFY2(Windows::existing<HelpWindow>() == nullptr, "printing closes the Help window it opened");

    item("ScoresShowScores")->trigger();
    activate(Windows::existing<HighScoresWindow>());
    item("FilePrintHelp")->trigger();
    QCOMPARE(m_printed, 1);

    item("HelpShow")->trigger();
    activate(Windows::existing<HelpWindow>());
    item("FilePrintHelp")->trigger();
    QCOMPARE(m_printed, 2);
    QTRY_VERIFY(Windows::existing<HelpWindow>() == nullptr);
}

void TestApp::showScoresReadsTheTableAgain()
{
    start();
    item("ScoresShowScores")->trigger();
    HighScoresWindow* scores = Windows::existing<HighScoresWindow>();
    QVERIFY(scores->isVisible());
    QCOMPARE(scores->geometry().topLeft(), QPoint(600, 70));
    scores->close();
    QTRY_VERIFY(Windows::existing<HighScoresWindow>() == nullptr);

    m_prefs->write(Preferences::highScoreFile, "Ada\t42\n");
    item("ScoresShowScores")->trigger();
    scores = Windows::existing<HighScoresWindow>();
    QVERIFY(scores != nullptr && scores->isVisible());
    QCOMPARE(scores->cellText(0, 0), QString("Ada"));
    QCOMPARE(scores->cellText(0, 1), QString("42"));
    QCOMPARE(scores->rowCount(), 10);
}

void TestApp::editItemsActOnTheFocusedField()
{
    start();
    item("MaintenanceShow")->trigger();
    VocabularyWindow* maintenance = Windows::get<VocabularyWindow>();
    activate(maintenance);
    auto* field = child<QLineEdit>(maintenance, "NewWord");
    field->setFocus();
    field->setText(QStringLiteral("bonjour"));
    item("EditSelectAll")->trigger();
    QCOMPARE(field->selectedText(), QString("bonjour"));
    item("EditCut")->trigger();
    QCOMPARE(field->text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("bonjour"));
    item("EditPaste")->trigger();
    item("EditPaste")->trigger();
    QCOMPARE(field->text(), QString("bonjourbonjour"));
    item("EditUndo")->trigger();
    QCOMPARE(field->text(), QString("bonjour"));
    item("EditSelectAll")->trigger();
    item("EditClear")->trigger();
    QCOMPARE(field->text(), QString());
}

QTEST_APPLESS_MAIN(TestApp)
#include "test_app.moc"
