/*
 * Checks how the program is reached from the keyboard and by a screen reader. The tests cover
 * which windows carry a menu bar, shortcuts that work without one, the Edit commands on the
 * focused field or cell, where the focus lands when a window opens, and the accessible names of
 * controls. Each test starts the program through RunningApp against a fresh PreferencesFolder made
 * in init; cleanup drops queued dialog answers, ends the program and only then removes the folder.
 * Windows are opened by triggering menu actions by object name, except the name entry window,
 * which appears only after finishTopTenTest plays a whole test with right answers.
 */
#include "RunningApp.h"
#include "TestSupport.h"

#include "app/AboutWindow.h"
#include "app/HelpWindow.h"
#include "app/VersionWindow.h"
#include "common/Preferences.h"
#include "scores/HighScores.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryWindow.h"
#include "vocabulary/VocabularyWindow.h"
#include "widgets/Layout.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>

using namespace TestSupport;

// The program as a player reaches it from the keyboard and through a screen reader: menus and their
// shortcuts in every window, the Edit commands, where the focus goes, and the names controls announce.
class TestAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void narrowWindowsShowNoMenuBar_data();
    void narrowWindowsShowNoMenuBar();
    void shortcutsWorkWithoutAMenuBar();
    void nameEntryOpensReadyForTheName_data();
    void nameEntryOpensReadyForTheName();
    void editItemsActOnTheAnswerBox();
    void copyTakesTheCurrentCellOfAList();
    void showMaintenanceWorksAgainAfterAFinishedTest();
    void everyControlHasAnAccessibleName();
    void fieldsAreNamedByTheirCaptions_data();
    void fieldsAreNamedByTheirCaptions();

private:
    // Looks up one of the program's menu actions by its object name, such as "selectAll" or
    // "showScores"; triggering it acts as choosing that menu item.
    QAction* item(const char* name) const { return m_app.item(name); }
    // Brings the window to the front and waits until it is active, so key clicks and the Edit
    // items reach its focused widget.
    static void activate(QWidget* window);
    QWidget* openWindow(const QString& kind);
    NameEntryWindow* finishTopTenTest();

    // Held by pointer so that init makes a new folder for each test and cleanup drops it after the
    // program has ended.
    std::unique_ptr<PreferencesFolder> m_prefs;
    RunningApp m_app;
};

void TestAccess::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
}

void TestAccess::cleanup()
{
    // Pending answers go first, so a box answer queued in this test is not left waiting to fire in
    // the next one.
    cancelPendingAnswers();
    m_app.end();
    // The folder is removed last, because ending the program may still write the player's files
    // into it.
    m_prefs.reset();
}

void TestAccess::activate(QWidget* window)
{
    Layout::bringToFront(window);
    // Activation can arrive after bringToFront returns, and a key sent before then may reach
    // another window.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Opens a window the way the program does: through its menu command, or as the end of a top-ten test.
QWidget* TestAccess::openWindow(const QString& kind)
{
    // The name entry window has no menu command; it appears only when a finished test reaches the
    // top ten.
    if (kind == QLatin1String("NameEntryWindow")) {
        return finishTopTenTest();
    }
    item(qPrintable(kind))->trigger();
    // The window just opened is taken as the first visible top-level widget that is neither the
    // main window nor a popup menu, since QMenu popups are top-level widgets too. With no such
    // window the result is null, which callers verify.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window != m_app.main() && !qobject_cast<QMenu*>(window)) {
            return window;
        }
    }
    return nullptr;
}

// Plays a whole test with every answer right, which puts a new player's score in the top ten: the program
// then asks for the name.
NameEntryWindow* TestAccess::finishTopTenTest()
{
    MainWindow* main = m_app.main();
    main->startTest();
    // Loops once for each question of a test. A question found in any phase other than Asking ends
    // the play early with null, so the caller's check fails instead of answering into a finished
    // test.
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        if (main->phase() != MainWindow::Phase::Asking) {
            qWarning("question %d is not waiting for its answer", question);
            return nullptr;
        }
        // The right answer is taken from the quiz itself, so every answer scores, whatever words
        // the vocabulary holds.
        child<QComboBox>(main, "AnswerBox")->setEditText(main->quiz().correctAnswer());
        child<QPushButton>(main, "MyAnswer")->click();
        // The next question would come by itself a moment after a right answer.
        main->showNextQuestion();
    }
    if (main->phase() != MainWindow::Phase::Over) {
        qWarning("the test did not end after its last answer");
        return nullptr;
    }
    // Null when the finished test opened no name entry window.
    return m_app.windows().existingNameEntry();
}

// One row for each narrow window: the command that opens it, its expected size, a control inside
// it, and that control's top-left in window coordinates. For example, the About window is 264 by
// 258 with its Title at (20, 20).
void TestAccess::narrowWindowsShowNoMenuBar_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("place");
    QTest::addRow("about") << "about" << QSize(264, 258) << "Title" << QPoint(20, 20);
    QTest::addRow("self_test") << "checkNow" << QSize(231, 92) << "VersionCaption" << QPoint(45, 20);
    QTest::addRow("high_scores") << "showScores" << QSize(250, 236) << "ScoreList" << QPoint(20, 20);
    QTest::addRow("name_entry") << "NameEntryWindow" << QSize(358, 95) << "NameField" << QPoint(86, 55);
}

void TestAccess::narrowWindowsShowNoMenuBar()
{
    QFETCH(QString, opened);
    QFETCH(QSize, size);
    QFETCH(QString, control);
    QFETCH(QPoint, place);
    m_app.start();
    QWidget* window = openWindow(opened);
    QVERIFY(window != nullptr);
    // Any menu bar at all, named or not, fails the row.
    QCOMPARE(window->findChild<QMenuBar*>(), nullptr);
    QCOMPARE(window->size(), size);
    QWidget* widget = window->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    // mapTo walks up through intermediate parents, so the place is measured from the window's own
    // top-left whatever frames hold the control.
    QCOMPARE(widget->mapTo(window, QPoint(0, 0)), place);

    // The wide windows keep theirs.
    QVERIFY(m_app.main()->findChild<QMenuBar*>("MainMenuBar") != nullptr);
    // Show Maintenance and Show Help open their windows, and each must carry its own named bar.
    item("showMaintenance")->trigger();
    QVERIFY(m_app.windows().maintenance()->findChild<QMenuBar*>("MainMenuBar") != nullptr);
    item("showHelp")->trigger();
    QVERIFY(m_app.windows().existingHelp()->findChild<QMenuBar*>("HelpMenuBar") != nullptr);
}

void TestAccess::shortcutsWorkWithoutAMenuBar()
{
    m_app.start();
    QWidget* about = openWindow(QStringLiteral("about"));
    activate(about);
    // QPointer, because quitting may delete the main window; a null pointer and a hidden window
    // both count as quit.
    QPointer<MainWindow> main = m_app.main();
    QTest::keyClick(about, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY2(main.isNull() || !main->isVisible(), "Ctrl+Q in the About window did not quit");
    // A fresh folder has no vocabulary file until something saves it, so the file shows that
    // Ctrl+Q went through the full quit save.
    QVERIFY(QFile::exists(m_prefs->path(Preferences::vocabularyFile)));
}

void TestAccess::nameEntryOpensReadyForTheName_data()
{
    // withMenuBar chooses between the window the program opens and one built here with the main
    // menu bar attached.
    QTest::addColumn<bool>("withMenuBar");
    QTest::addRow("as_the_program_builds_it") << false;
    // A menu bar put on the window after its controls were made must not take the focus order with it.
    QTest::addRow("with_a_menu_bar_attached") << true;
}

void TestAccess::nameEntryOpensReadyForTheName()
{
    QFETCH(bool, withMenuBar);
    m_app.start();
    // The window the program makes is too narrow for a menu bar; one made as the program makes it, with a
    // bar attached after its controls, stands for a window that has one.
    std::unique_ptr<NameEntryWindow> withBar;
    QWidget* dialog = nullptr;
    if (withMenuBar) {
        // Built as the program builds it, with the last name entered as its starting text, then
        // given the main bar, a score of 50 and a place at (600, 70). withBar owns it and deletes
        // it when the test returns.
        withBar = std::make_unique<NameEntryWindow>(m_app.app()->highScores().lastName());
        MenuBars::attach(withBar.get(), m_app.app()->menus().mainBar(withBar.get()));
        withBar->setScore(50);
        Layout::moveTo(withBar.get(), 600, 70);
        Layout::bringToFront(withBar.get());
        dialog = withBar.get();
    } else {
        dialog = openWindow(QStringLiteral("NameEntryWindow"));
    }
    QVERIFY(dialog != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* field = child<QLineEdit>(dialog, "NameField");
    // The name field must hold the focus as soon as the window is active, with no click needed.
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), "Jean Paul");
    // The field keeps the letters but drops the space, so the two typed words become one.
    QCOMPARE(field->text(), QString("JeanPaul"));
    // Typing, even a space, must neither submit nor close the window.
    QVERIFY(dialog->isVisible());
    // Tab from the name field goes to the Enter button, with or without the attached bar.
    QCOMPARE(field->nextInFocusChain(), child<QPushButton>(dialog, "Enter"));
    QCOMPARE(dialog->findChild<QMenuBar*>() != nullptr, withMenuBar);
}

void TestAccess::editItemsActOnTheAnswerBox()
{
    m_app.start();
    MainWindow* main = m_app.main();
    activate(main);
    // Starting a test puts the focus in the answer box, and the Edit items then act on the box's
    // line edit.
    child<QPushButton>(main, "StartTest")->click();
    auto* box = child<QComboBox>(main, "AnswerBox");
    QCOMPARE(QApplication::focusWidget(), box);
    box->setEditText(QStringLiteral("bonjour"));
    item("selectAll")->trigger();
    QCOMPARE(box->lineEdit()->selectedText(), QString("bonjour"));
    // Cut empties the box and leaves its text on the system clipboard, from which Paste puts it
    // back.
    item("cut")->trigger();
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString("bonjour"));
    item("paste")->trigger();
    QCOMPARE(box->currentText(), QString("bonjour"));
    item("selectAll")->trigger();
    // Clear acts on the selection, so Select All comes first to empty the whole box.
    item("clear")->trigger();
    QCOMPARE(box->currentText(), QString());
}

void TestAccess::copyTakesTheCurrentCellOfAList()
{
    // Two tab-separated rows; index(1, 1) below is the second row's second column, the translation
    // on the line that starts with dog.
    m_prefs->write(Preferences::vocabularyFile, "cat\tchat\ndog\tchien\n");
    m_prefs->write(Preferences::highScoreFile, "Ada\t42\n");
    m_app.start();

    item("showMaintenance")->trigger();
    VocabularyWindow* maintenance = m_app.windows().maintenance();
    activate(maintenance);
    auto* words = child<QTableView>(maintenance, "WordList");
    // The list needs the focus, since Copy acts on the current cell of the focused widget.
    words->setFocus();
    words->setCurrentIndex(words->model()->index(1, 1));
    item("copy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("chien"));

    // The High Scores window has no menu bar; the key does the same.
    item("showScores")->trigger();
    HighScoresWindow* scores = m_app.windows().existingHighScores();
    activate(scores);
    auto* list = child<QTableView>(scores, "ScoreList");
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    // Ctrl+C pressed in the list, in a window with no menu bar, copies the name in the first row's
    // first column.
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("Ada"));
}

void TestAccess::showMaintenanceWorksAgainAfterAFinishedTest()
{
    QByteArray rows;
    // Thirty rows, word0/mot0 through word29/mot29, which is more words than the twenty questions
    // below ask.
    for (int i = 0; i < 30; ++i) {
        rows += QStringLiteral("word%1\tmot%1\n").arg(i).toUtf8();
    }
    m_prefs->write(Preferences::vocabularyFile, rows);
    m_app.start();
    MainWindow* main = m_app.main();
    child<QPushButton>(main, "StartTest")->click();
    // Twenty wrong answers; Next Question is clicked after each answer but the twentieth, after
    // which the test must be over.
    for (int question = 1; question <= 20; ++question) {
        child<QComboBox>(main, "AnswerBox")->setEditText(QStringLiteral("not a word"));
        child<QPushButton>(main, "MyAnswer")->click();
        if (question < 20) {
            child<QPushButton>(main, "NextQuestion")->click();
        }
    }
    QVERIFY(!main->testInProgress());
    // refused turns true if any message box comes up; after a finished test Show Maintenance must
    // open its window without one.
    auto refused = answerMessageBox(QMessageBox::Ok);
    item("showMaintenance")->trigger();
    QVERIFY2(!*refused, "Show Maintenance was refused after the test had ended");
    QVERIFY(m_app.windows().maintenance()->isVisible());
}

void TestAccess::everyControlHasAnAccessibleName()
{
    m_app.start();
    AppWindows& open = m_app.windows();
    // The main window first; the commands below open five more windows, fetched afterwards through
    // AppWindows, and a played test adds the name entry window.
    QList<QWidget*> windows{m_app.main()};
    for (const char* kind :
         {"showMaintenance", "showScores", "showHelp", "about", "checkNow"}) {
        item(kind)->trigger();
    }
    windows << open.maintenance() << open.existingHighScores() << open.existingHelp() << open.existingAbout()
            << open.existingVersion() << openWindow(QStringLiteral("NameEntryWindow"));
    for (QWidget* window : windows) {
        QVERIFY(window != nullptr);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Counted as a control the player can reach: buttons, line edits, combo boxes, item
            // views and plain text editors.
            const bool input = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control)
                               || qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractItemView*>(control)
                               || qobject_cast<QPlainTextEdit*>(control);
            // The combo box's own line edit speaks for the box; lists hidden below a window are never reached.
            if (!input || qobject_cast<QComboBox*>(control->parentWidget()) || !control->isVisibleTo(window)
                || control->focusPolicy() == Qt::NoFocus) {
                continue;
            }
            // The failure message names the window and the control by object name, so a missing
            // name can be found from the test log alone.
            QVERIFY2(!accessibleName(control).isEmpty(),
                     qPrintable(window->objectName() + "/" + control->objectName() + " has no accessible name"));
        }
    }
}

void TestAccess::fieldsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // An empty command means the control is in the main window, which is open from the start.
    QTest::addRow("french_word") << ""
                                 << "FrenchWord"
                                 << "French word or phrase";
    QTest::addRow("answer_box") << ""
                                << "AnswerBox"
                                << "Click to see multiple choice answers";
    QTest::addRow("new_word") << "showMaintenance"
                              << "NewWord"
                              << "Word or Phrase";
    QTest::addRow("new_translation") << "showMaintenance"
                                     << "NewTranslation"
                                     << "French Translation";
    QTest::addRow("word_list") << "showMaintenance"
                               << "WordList"
                               << "Vocabulary";
    QTest::addRow("name") << "NameEntryWindow"
                          << "NameField"
                          << "Name:";
    QTest::addRow("scores") << "showScores"
                            << "ScoreList"
                            << "High Scores";
    QTest::addRow("missed_words") << "showProgress"
                                  << "MissedWords"
                                  << "Words Missed Most Often";
    QTest::addRow("help_text") << "showHelp"
                               << "HelpText"
                               << "Help";
    QTest::addRow("my_answer") << ""
                               << "MyAnswer"
                               << "My Answer";
}

void TestAccess::fieldsAreNamedByTheirCaptions()
{
    QFETCH(QString, opened);
    QFETCH(QString, control);
    QFETCH(QString, name);
    m_app.start();
    // Rows with no command use the main window; the others open their window first, through a menu
    // command or a played test.
    QWidget* window = opened.isEmpty() ? m_app.main() : openWindow(opened);
    QVERIFY(window != nullptr);
    QWidget* widget = window->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(accessibleName(widget), name);
}

// No QApplication is made here; the program's own application comes from RunningApp when each test
// starts it.
QTEST_APPLESS_MAIN(TestAccess)
#include "test_access.moc"
