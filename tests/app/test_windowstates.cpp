/*
 * Tests drive Tavelo's windows through an AppParts instance built by start() in each test, inside
 * a preferences folder that init makes and cleanup drops after the parts. Commands are called on
 * AppWindows by the names the menus use, and the windows they show are found again among the
 * top-level widgets by object name. Whether a window takes the keyboard is checked by sending a
 * key through its platform window and watching, with an application-wide event filter, whether it
 * reaches a widget of that window. The tests about a window that holds the program write one word
 * too few, so that starting a test brings Maintenance up modal; the check runs while it is modal,
 * and a scope guard adds the missing word and hides it so the hold ends even when a check fails.
 */
#include "AppParts.h"
#include "TestSupport.h"

#include "common/Preferences.h"
#include "common/Settings.h"
#include "quiz/MainWindow.h"
#include "quiz/Quiz.h"
#include "scores/NameEntryWindow.h"
#include "vocabulary/VocabularyWindow.h"

#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>

using namespace TestSupport;

namespace {

// The commands that show a window, as the menus give them.
void run(AppWindows& windows, const QString& command)
{
    const QHash<QString, void (AppWindows::*)()> commands{{"showScores", &AppWindows::showScores},
                                                          {"showHelp", &AppWindows::showHelp},
                                                          {"showMaintenance", &AppWindows::showMaintenance},
                                                          {"about", &AppWindows::showAbout},
                                                          {"checkNow", &AppWindows::showVersionWindow}};
    // QVERIFY2 returns from run on an unknown name, so the call below only ever gets a member
    // pointer found in the table; value() on a missing name would give a null one.
    QVERIFY2(commands.contains(command), qPrintable("no command " + command));
    (windows.*commands.value(command))();
}

// The open top-level window of the given object name, or null.
QWidget* openWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Popup menus are top-level widgets as well and are passed over, and a hidden or closed
        // window does not count, so the answer is the first visible non-menu window with that
        // name.
        if (window->objectName() == name && window->isVisible() && qobject_cast<QMenu*>(window) == nullptr) {
            return window;
        }
    }
    return nullptr;
}

// Notes every key press that reaches a widget of one window.
class KeyWitness : public QObject
{
public:
    explicit KeyWitness(QWidget* window)
        : m_window(window)
    {
        // Installed on the application object, the filter sees events for every object before they
        // are delivered; removing it in the destructor ties the watch to the witness's scope in
        // takesKeys.
        qApp->installEventFilter(this);
    }
    ~KeyWitness() override { qApp->removeEventFilter(this); }

    // Set once a key press reaches the window and never cleared; each witness serves one check.
    bool pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // Any widget whose top-level window is the watched one counts, so a key taken by a
            // child widget of the window counts too.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->window() == m_window) {
                pressed = true;
            }
        }
        // Returning false lets every event go on to its target unchanged, so the witness only
        // observes.
        return false;
    }

private:
    QWidget* m_window;
};

// Whether a key typed in the window reaches it, as a key from the keyboard does: through the platform
// window, where a window blocked by another that holds the program drops it.
bool takesKeys(QWidget* window)
{
    KeyWitness witness(window);
    QTest::keyClick(window->windowHandle(), Qt::Key_F13);
    // Pending events are processed before pressed is read, so any part of the delivery still
    // queued reaches the filter first.
    QCoreApplication::processEvents();
    return witness.pressed;
}

QString describeActive()
{
    QWidget* active = QApplication::activeWindow();
    // An object name lets QTRY_COMPARE retry on the value and print which window was active when a
    // wait fails; no active window reads as "no window".
    return active == nullptr ? QStringLiteral("no window") : active->objectName();
}

} // namespace

// How Tavelo's windows come and go when the player minimises them, hides them, and when one holds the
// program for words.
class TestWindowStates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showCommandBringsAMinimisedWindowBack_data();
    void showCommandBringsAMinimisedWindowBack();
    void nameEntryComesBackFromMinimisedForTheNextTopTenScore();
    void windowOutOfSightGivesTheKeyboardBack_data();
    void windowOutOfSightGivesTheKeyboardBack();
    void windowsWithoutAMinimiseButtonAskForNone_data();
    void windowsWithoutAMinimiseButtonAskForNone();
    void heldUpMaintenanceStaysWithinReach();
    void windowsOpenedFromTheHeldUpMaintenanceAreUsable_data();
    void windowsOpenedFromTheHeldUpMaintenanceAreUsable();

private:
    void start();
    void writeTooFewWords() const;
    void activate(QWidget* window);
    MainWindow* mainWindow() const { return m_parts->windows().main(); }
    // The leading :: calls the free run above, which the member of the same name would otherwise
    // hide.
    void run(const QString& command) { ::run(m_parts->windows(), command); }
    // Starts a test with too few words: Maintenance comes up holding the program, and while it does, the
    // check runs; Maintenance is hidden afterwards, which ends the hold.
    void whileMaintenanceHoldsTheProgram(const std::function<void(VocabularyWindow*)>& check);

    std::unique_ptr<PreferencesFolder> m_prefs;
    // Made by start and reset in cleanup before m_prefs, so the program's parts are gone before
    // their preferences folder is.
    std::unique_ptr<AppParts> m_parts;
};

void TestWindowStates::init()
{
    // Called before each test function and each data row, so a vocabulary file written by one row
    // never reaches the next.
    m_prefs = std::make_unique<PreferencesFolder>();
}

void TestWindowStates::cleanup()
{
    cancelPendingAnswers();
    m_parts.reset();
    m_prefs.reset();
}

void TestWindowStates::start()
{
    m_parts = std::make_unique<AppParts>();
    m_parts->open();
    m_parts->settings().setSoundOn(false);
    mainWindow()->show();
    // Every test begins from the same point: the main window is active before any command runs.
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

// One word fewer than a test needs.
void TestWindowStates::writeTooFewWords() const
{
    QByteArray words;
    // Rows run from 1 to minimumRows - 1; were minimumRows 10, the file would hold nine lines,
    // from "word 1\tmot 1" to "word 9\tmot 9".
    for (int row = 1; row < Quiz::minimumRows; ++row) {
        words += "word " + QByteArray::number(row) + "\tmot " + QByteArray::number(row) + "\n";
    }
    m_prefs->write(Preferences::vocabularyFile, words);
}

void TestWindowStates::activate(QWidget* window)
{
    window->raise();
    window->activateWindow();
    // raise puts the window on top before focus is asked for; the wait fails the test with the
    // window's name if the platform does not make it active.
    QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(window->objectName() + " was not activated"));
}

void TestWindowStates::whileMaintenanceHoldsTheProgram(const std::function<void(VocabularyWindow*)>& check)
{
    // The message box saying the test needs more words is answered with OK; told is read after the
    // click to prove it came.
    auto told = answerMessageBox(QMessageBox::Ok);
    bool held = false;
    whenModal<VocabularyWindow>([&](VocabularyWindow* maintenance) {
        held = true;
        // One more word lets the test start once the window is put away.
        const auto release = qScopeGuard([this, maintenance] {
            m_parts->vocabulary().addRow(QStringLiteral("last"), QStringLiteral("dernier"));
            maintenance->hide();
        });
        check(maintenance);
    });
    child<QPushButton>(mainWindow(), "StartTest")->click();
    QVERIFY2(*told, "the player was not told that the test needs more words");
    QVERIFY2(held, "Maintenance did not come up holding the program");
    // No modal widget is left once the click returns, which shows that hiding Maintenance ended
    // the hold.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestWindowStates::showCommandBringsAMinimisedWindowBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addRow("show_scores") << "showScores" << "HighScoresWindow";
    QTest::addRow("show_help") << "showHelp" << "HelpWindow";
    QTest::addRow("show_maintenance") << "showMaintenance" << "VocabularyWindow";
    QTest::addRow("about") << "about" << "AboutWindow";
    QTest::addRow("check_now") << "checkNow" << "VersionWindow";
}

void TestWindowStates::showCommandBringsAMinimisedWindowBack()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    start();
    run(command);
    QWidget* shown = openWindow(window);
    QVERIFY2(shown != nullptr, qPrintable(command + " showed no " + window));
    QVERIFY(QTest::qWaitForWindowActive(shown));

    // The minimised state is set as the title bar's minimise button would set it.
    shown->setWindowState(shown->windowState() | Qt::WindowMinimized);
    QTRY_VERIFY(shown->isMinimized());
    // The main window is made active so the second command has to bring the minimised window back
    // rather than find it already in front.
    activate(mainWindow());

    run(command);
    // The command shows the same widget again rather than a second one.
    QCOMPARE(openWindow(window), shown);
    QVERIFY(!shown->isMinimized());
    QTRY_COMPARE_WITH_TIMEOUT(describeActive(), window, 2000);
}

void TestWindowStates::nameEntryComesBackFromMinimisedForTheNextTopTenScore()
{
    start();
    // With a fresh preferences folder, a finished test scoring 60 opens name entry, as the next
    // lines check.
    emit mainWindow()->testFinished(TestResult{60, {}});
    NameEntryWindow* entry = m_parts->windows().existingNameEntry();
    QVERIFY(entry != nullptr && entry->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(entry));

    entry->setWindowState(entry->windowState() | Qt::WindowMinimized);
    QTRY_VERIFY(entry->isMinimized());
    activate(mainWindow());

    // Another test ends in the top ten: the same window asks for the name, in sight and with the keyboard.
    emit mainWindow()->testFinished(TestResult{70, {}});
    QCOMPARE(m_parts->windows().existingNameEntry(), entry);
    QVERIFY(!entry->isMinimized());
    // The reused window carries the newer score, 70, not the 60 it was first opened for.
    QCOMPARE(entry->score(), 70);
    QTRY_COMPARE_WITH_TIMEOUT(describeActive(), QString("NameEntryWindow"), 2000);
}

void TestWindowStates::windowOutOfSightGivesTheKeyboardBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("how");
    QTest::addRow("high_scores_minimised") << "showScores" << "HighScoresWindow" << "minimise";
    QTest::addRow("high_scores_closed") << "showScores" << "HighScoresWindow" << "close";
    QTest::addRow("high_scores_put_aside_by_the_main_window") << "showScores" << "HighScoresWindow" << "hide";
    QTest::addRow("help_minimised") << "showHelp" << "HelpWindow" << "minimise";
    QTest::addRow("help_closed") << "showHelp" << "HelpWindow" << "close";
    QTest::addRow("maintenance_hidden") << "showMaintenance" << "VocabularyWindow" << "hide";
    QTest::addRow("maintenance_minimised") << "showMaintenance" << "VocabularyWindow" << "minimise";
    QTest::addRow("about_closed") << "about" << "AboutWindow" << "close";
    QTest::addRow("self_test_minimised") << "checkNow" << "VersionWindow" << "minimise";
}

void TestWindowStates::windowOutOfSightGivesTheKeyboardBack()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, how);
    start();
    run(command);
    QWidget* shown = openWindow(window);
    QVERIFY2(shown != nullptr, qPrintable(command + " showed no " + window));
    QVERIFY(QTest::qWaitForWindowActive(shown));

    // how picks the way the window leaves sight: "minimise" sets the minimised state, "close"
    // closes it, and any other value, here "hide", hides it.
    if (how == "minimise") {
        shown->setWindowState(shown->windowState() | Qt::WindowMinimized);
    } else if (how == "close") {
        shown->close();
    } else {
        shown->hide();
    }
    QTRY_COMPARE_WITH_TIMEOUT(describeActive(), QString("MainWindow"), 2000);
    // Beyond the main window being active, the focus widget must lie in it and a key press must
    // reach it.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused != nullptr && focused->window() == mainWindow(),
             qPrintable("the keyboard focus is in " + (focused ? focused->window()->objectName() : "no window")));
    QVERIFY(takesKeys(mainWindow()));
}

void TestWindowStates::windowsWithoutAMinimiseButtonAskForNone_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addRow("high_scores") << "showScores" << "HighScoresWindow";
    QTest::addRow("maintenance") << "showMaintenance" << "VocabularyWindow";
    QTest::addRow("about") << "about" << "AboutWindow";
}

void TestWindowStates::windowsWithoutAMinimiseButtonAskForNone()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    start();
    run(command);
    QWidget* shown = openWindow(window);
    QVERIFY2(shown != nullptr, qPrintable(command + " showed no " + window));
    const Qt::WindowFlags flags = shown->windowFlags();
    // With CustomizeWindowHint set, only the button hints given apply, so with both minimise and
    // maximise hints off neither button is asked for.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The flags of the platform window are checked too, since those are what the window system
    // receives.
    QCOMPARE(shown->windowHandle()->flags() & Qt::WindowMinMaxButtonsHint, Qt::WindowFlags());
}

void TestWindowStates::heldUpMaintenanceStaysWithinReach()
{
    writeTooFewWords();
    start();
    MainWindow* main = mainWindow();
    // Minimised while at rest, the window still comes up in sight when it holds the program.
    run("showMaintenance");
    VocabularyWindow* maintenance = m_parts->windows().maintenance();
    // The left edge is kept to show that the held window comes back at the same horizontal place,
    // with its top at 70.
    const int left = maintenance->geometry().left();
    maintenance->setWindowState(maintenance->windowState() | Qt::WindowMinimized);
    // Hidden as well as minimised, so the window is out of sight altogether before it comes to
    // hold the program.
    maintenance->hide();
    activate(main);

    whileMaintenanceHoldsTheProgram([&](VocabularyWindow* held) {
        QCOMPARE(held, maintenance);
        QVERIFY(!held->isMinimized());
        QCOMPARE(held->geometry().topLeft(), QPoint(left, 70));
        QTRY_COMPARE_WITH_TIMEOUT(describeActive(), QString("VocabularyWindow"), 2000);
        // While held, keys reach Maintenance and not the main window.
        QVERIFY(!takesKeys(main));
        QVERIFY(takesKeys(held));

        // Minimised, it comes straight back: the program would have no window to answer otherwise.
        held->setWindowState(held->windowState() | Qt::WindowMinimized);
        // The wait allows the window time to restore itself after the minimise request.
        QTRY_VERIFY_WITH_TIMEOUT(!held->isMinimized(), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(describeActive(), QString("VocabularyWindow"), 2000);

        // The player turns to the main window: Maintenance comes forward, with the keyboard.
        main->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(describeActive(), QString("VocabularyWindow"), 2000);
        QVERIFY(held->isVisible());
        QVERIFY(!takesKeys(main));
    });
    // Once it is put away, the main window has the keyboard again.
    QTRY_COMPARE_WITH_TIMEOUT(describeActive(), QString("MainWindow"), 2000);
    QVERIFY(takesKeys(main));
}

void TestWindowStates::windowsOpenedFromTheHeldUpMaintenanceAreUsable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("openBefore");
    QTest::addRow("about") << "about" << "AboutWindow" << false;
    QTest::addRow("check_now") << "checkNow" << "VersionWindow" << false;
    QTest::addRow("show_scores") << "showScores" << "HighScoresWindow" << false;
    QTest::addRow("show_scores_already_open") << "showScores" << "HighScoresWindow" << true;
    QTest::addRow("show_help") << "showHelp" << "HelpWindow" << false;
}

void TestWindowStates::windowsOpenedFromTheHeldUpMaintenanceAreUsable()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(bool, openBefore);
    writeTooFewWords();
    start();
    MainWindow* main = mainWindow();
    // openBefore shows the window before the hold and gives the keyboard back to main, so the row
    // covers a window already open being brought up from within the hold.
    if (openBefore) {
        run(command);
        activate(main);
    }

    // QPointer turns null if the window is destroyed, so the check after the hold tells a deleted
    // window from one that is still there.
    QPointer<QWidget> opened;
    whileMaintenanceHoldsTheProgram([&](VocabularyWindow* held) {
        QTRY_COMPARE_WITH_TIMEOUT(describeActive(), QString("VocabularyWindow"), 2000);
        run(command);
        opened = openWindow(window);
        QVERIFY2(opened != nullptr, qPrintable(command + " showed no " + window));
        QTRY_COMPARE_WITH_TIMEOUT(describeActive(), window, 2000);
        QVERIFY2(takesKeys(opened), qPrintable(window + " is blocked by the held-up Maintenance window"));
        // During the hold the opened window is transient for Maintenance's platform window; at the
        // end it is checked to have no transient parent.
        QCOMPARE(opened->windowHandle()->transientParent(), held->windowHandle());
        // The held-up window is still the one that holds the main window.
        QVERIFY(!takesKeys(main));
        // Opening another window leaves the modal hold with Maintenance.
        QCOMPARE(QApplication::activeModalWidget(), held);
    });
    // The hold is over: the window opened during it is a window of its own again.
    QVERIFY(opened != nullptr);
    QCOMPARE(opened->windowHandle()->transientParent(), nullptr);
    QVERIFY(takesKeys(main));
    QVERIFY(takesKeys(opened));
}

QTEST_MAIN(TestWindowStates)
#include "test_windowstates.moc"
