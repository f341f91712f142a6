/*
 * Plays the quiz's main window through whole tests by clicking, typing and choosing in its named
 * child controls, then checks labels, enabled and default buttons, phases, sounds, signals and
 * files written. Each test gets a fresh preferences folder and a fresh set of app parts in init,
 * writes whatever vocabulary or high-score file it needs, and only then opens the parts through
 * openWithVocabulary, since the files are read when the parts open. The helpers find controls by
 * object name on the main window and work out the right answer from the French word shown, so
 * every test can pick a right or wrong item without knowing the vocabulary. Modal windows and
 * message boxes are answered by handlers registered before the click that opens them.
 */
#include "AppParts.h"
#include "TestSupport.h"

#include "BuildConfig.h"
#include "common/Preferences.h"
#include "common/Settings.h"
#include "quiz/MainWindow.h"
#include "quiz/Sounds.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryWindow.h"
#include "vocabulary/VocabularyModel.h"
#include "vocabulary/VocabularyWindow.h"
#include "widgets/Layout.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>

#include <memory>

using namespace TestSupport;

// Lets QCOMPARE print a phase or a question that differs.
inline char* toString(MainWindow::Phase phase)
{
    // Every phase is named; a value outside the enum falls through to its number, so a failed
    // comparison still prints something.
    switch (phase) {
    case MainWindow::Phase::Idle:
        return QTest::toString("Idle");
    case MainWindow::Phase::Starting:
        return QTest::toString("Starting");
    case MainWindow::Phase::Asking:
        return QTest::toString("Asking");
    case MainWindow::Phase::Answered:
        return QTest::toString("Answered");
    case MainWindow::Phase::Over:
        return QTest::toString("Over");
    case MainWindow::Phase::PracticeAsking:
        return QTest::toString("PracticeAsking");
    case MainWindow::Phase::PracticeAnswered:
        return QTest::toString("PracticeAnswered");
    }
    return QTest::toString(static_cast<int>(phase));
}

inline char* toString(const AskedQuestion& question)
{
    // Prints the question as a tuple of French word, expected answer, given answer and right or
    // wrong, so a differing entry in a compared list can be told apart.
    return QTest::toString(QStringLiteral("(\"%1\", \"%2\", \"%3\", %4)")
                               .arg(question.french, question.answer, question.given,
                                    question.right ? QStringLiteral("right") : QStringLiteral("wrong")));
}

// Plays whole tests through the main window's controls.
class TestMainWindow : public QObject
{
    Q_OBJECT

public slots:
    // Declared as a public slot because QDesktopServices::setUrlHandler calls it by name; it only
    // records the URL, so no browser opens.
    void openUrl(const QUrl& url) { m_opened.append(url); }

private slots:
    // Runs before every test function, so no preferences or parts carry over from one test to the
    // next.
    void init();
    void cleanup();

    void idleStateAfterOpening();
    void controlsAreInBoldArialButTheAnswerBox();
    void twentyRightAnswersEnterTheTopTen();
    void twentyWrongAnswersScoreMinusTwenty();
    void thirtyRowsRunAllTwentyQuestions();
    void rightAnswerStandsOnceAmongTenItems();
    void tooFewRowsSendThePlayerToMaintenance();
    void rightAnswerMovesOnAfterOneSecond();
    void nextWithinTheSecondSkipsNothing();
    void wrongAnswerWaitsForNext();
    void choosingAgainAfterAnsweringDoesNothing();
    void typedTextIsAnswerButNeverAnItem();
    void wrongLastAnswerClearsAfterFiveSecondsUnlessANewTestStarts();
    void quitInTheMiddleResets();
    void keyboardAlonePlaysATest();
    void keysOnAFocusedButtonPressIt_data();
    void keysOnAFocusedButtonPressIt();
    void soundOffPlaysNothingAndChangesNothingElse();
    void supportOpensTheOrderPage();
    void supportShowsTheAddressNoBrowserTook();
    void finishedTestTakesNoMoreAnswers();
    void focusGoesToStartTestWhenATestEnds();
    void answersMatchHoweverTheirAccentsAreEncoded();
    void topTenIsJudgedAgainstTheTenthRow_data();
    void topTenIsJudgedAgainstTheTenthRow();
    void finishedTestIsReportedOnceWithEveryQuestion();
    void phaseFollowsTheTest();
    void nameEnteredDuringTheNextTestKeepsTheFinishedScore();

private:
    void openWith(int rows) { openWithVocabulary(numberedVocabulary(rows)); }
    void openWithVocabulary(const QByteArray& rows);
    AppWindows& windows() { return m_parts->windows(); }
    Sounds& sounds() { return m_parts->sounds(); }
    void start() { click("StartTest"); }
    void click(const char* name) { child<QPushButton>(m_window, name)->click(); }
    QComboBox* combo() { return child<QComboBox>(m_window, "AnswerBox"); }
    QString text(const char* label) { return child<QLabel>(m_window, label)->text(); }
    bool shown(const char* name) { return child<QWidget>(m_window, name)->isVisibleTo(m_window); }
    bool enabled(const char* name) { return child<QWidget>(m_window, name)->isEnabled(); }
    bool isDefault(const char* name) { return child<QPushButton>(m_window, name)->isDefault(); }
    // Derives the expected answer from the French word on screen by turning "mot" into "word"; it
    // gives the right answer only for vocabulary built that way.
    QString rightAnswer() { return child<QLineEdit>(m_window, "FrenchWord")->text().replace("mot", "word"); }
    QString wrongAnswer();
    void choose(const QString& item);
    void answer(bool right);
    void playTest(int wrongAnswers);

    std::unique_ptr<PreferencesFolder> m_prefs;
    std::unique_ptr<AppParts> m_parts;
    MainWindow* m_window = nullptr;
    QList<QUrl> m_opened;
};

void TestMainWindow::init()
{
    // A new preferences folder per test keeps one test's vocabulary and high-score files out of
    // the next.
    m_prefs = std::make_unique<PreferencesFolder>();
    // Nothing is read until a test opens the parts, so a test can put its files in place first.
    m_parts = std::make_unique<AppParts>();
    // URLs recorded by an earlier test would otherwise inflate the count checked in
    // supportOpensTheOrderPage.
    m_opened.clear();
}

void TestMainWindow::cleanup()
{
    // Drops any modal answers a test registered but never used, so they cannot act on a window of
    // the next test.
    cancelPendingAnswers();
    // Undoes the handler supportOpensTheOrderPage installs, so later tests do not route https
    // addresses to this object.
    QDesktopServices::unsetUrlHandler("https");
    // The window belongs to the parts, so the pointer is cleared before the parts are destroyed on
    // the next line.
    m_window = nullptr;
    m_parts.reset();
    m_prefs.reset();
}

void TestMainWindow::openWithVocabulary(const QByteArray& rows)
{
    // The vocabulary must be on disk before open(), which is when the parts read it.
    m_prefs->write(Preferences::vocabularyFile, rows);
    m_parts->open();
    m_window = windows().main();
    QVERIFY2(m_window != nullptr, "opening made no main window");
    // Shown and exposed so that isVisibleTo, focus and key events behave as for a player.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Returns the first item that differs from the right answer.
QString TestMainWindow::wrongAnswer()
{
    for (int i = 0; i < combo()->count(); ++i) {
        if (combo()->itemText(i) != rightAnswer()) {
            return combo()->itemText(i);
        }
    }
    // Returned only when every item equals the right answer; it matches no item, so choose() then
    // fails with a message naming it.
    return QStringLiteral("nothing like it");
}

void TestMainWindow::choose(const QString& item)
{
    // Exact match, so an item that merely contains the text is never picked.
    const int index = combo()->findText(item, Qt::MatchExactly);
    // QVERIFY returns from this helper alone; the calling test goes on, though the failure is
    // already recorded.
    QVERIFY2(index >= 0, qPrintable(item + " is not among the choices"));
    combo()->setCurrentIndex(index);
}

void TestMainWindow::answer(bool right)
{
    choose(right ? rightAnswer() : wrongAnswer());
    // Choosing an item is what enables My Answer, so this checks the choice took before the click.
    QVERIFY(enabled("MyAnswer"));
    click("MyAnswer");
}

void TestMainWindow::idleStateAfterOpening()
{
    openWith(40);
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(text("QuestionNumber"), QString("0"));
    // Before any test Start Test is the only live button and the default, so Return starts a test.
    QVERIFY(enabled("StartTest") && isDefault("StartTest"));
    QVERIFY(!enabled("MyAnswer") && !isDefault("MyAnswer"));
    QVERIFY(!enabled("NextQuestion"));
    QVERIFY(!enabled("AnswerBox"));
    for (const char* hidden :
         {"Banner", "CorrectAnswer", "CorrectAnswerCaption", "TestOver", "FrenchCaption", "ChoicesHint"}) {
        QVERIFY2(!shown(hidden), hidden);
    }
    // The high-scores window already exists at this point, but stays hidden.
    QVERIFY(windows().existingHighScores() != nullptr);
    QVERIFY(!windows().existingHighScores()->isVisible());
    QVERIFY(!windows().maintenance()->isVisible());
}

void TestMainWindow::controlsAreInBoldArialButTheAnswerBox()
{
    openWith(40);
    // Either the list holds Arial or the font falls back to exactly Liberation Sans; any other
    // list fails the next check.
    const QStringList arial = Layout::arialFamilies();
    QVERIFY(arial.contains(QStringLiteral("Arial")) || arial == QStringList{QStringLiteral("Liberation Sans")});
    QWidget* content = m_window->centralWidget();
    const QFont plain = QApplication::font();
    // Only direct children of the central widget are checked, each must be bold except the answer
    // box, and each keeps the application's point size.
    for (QWidget* control : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = control->objectName();
        const bool answerBox = control == combo();
        QCOMPARE(control->font().families(), arial);
        QVERIFY2(control->font().bold() != answerBox, qPrintable(name));
        QVERIFY2(control->font().pointSizeF() == plain.pointSizeF(), qPrintable(name));
        // The font is what the control draws with, not only what it was told.
        QCOMPARE(QFontInfo(control->font()).bold(), !answerBox);
    }
    // The combo's line edit is not a direct child, so its font is checked on its own: Arial, not
    // bold.
    QCOMPARE(combo()->lineEdit()->font().families(), arial);
    QVERIFY(!combo()->lineEdit()->font().bold());
}

void TestMainWindow::twentyRightAnswersEnterTheTopTen()
{
    openWith(40);
    start();
    for (int question = 1; question <= 20; ++question) {
        QCOMPARE(text("QuestionNumber"), QString::number(question));
        QVERIFY(shown("FrenchCaption") && shown("ChoicesHint"));
        answer(true);
        QCOMPARE(text("Banner"), QString("Excellent!"));
        // Each right answer adds five points: after question 7 the label reads 35, after question
        // 20 it reads 100.
        QCOMPARE(text("Points"), QString::number(question * 5));
        if (question < 20) {
            // Next Question is offered only between questions; after the twentieth the test ends
            // and Start Test becomes the default again.
            QVERIFY(enabled("NextQuestion") && isDefault("NextQuestion"));
            click("NextQuestion");
        }
    }
    QCOMPARE(m_window->quiz().points(), 100);
    QVERIFY(shown("TestOver"));
    QCOMPARE(text("TestOver"), QString("Test Over!"));
    QCOMPARE(combo()->currentText(), QString());
    QVERIFY(!enabled("AnswerBox"));
    QCOMPARE(child<QLineEdit>(m_window, "FrenchWord")->text(), QString());
    QVERIFY(enabled("StartTest") && isDefault("StartTest"));
    QVERIFY(!enabled("NextQuestion"));
    QVERIFY(!shown("FrenchCaption") && !shown("ChoicesHint"));

    NameEntryWindow* dialog = windows().existingNameEntry();
    QVERIFY2(dialog != nullptr && dialog->isVisible(), "a top-ten score asks for a name");
    // The name entry opens at this fixed position on screen.
    QCOMPARE(dialog->geometry().topLeft(), QPoint(600, 70));
    QCOMPARE(sounds().startedCount(Sound::TopTen), 1);

    // Nothing moves on after the last answer.
    QTest::qWait(1200);
    QCOMPARE(text("QuestionNumber"), QString("20"));
}

void TestMainWindow::twentyWrongAnswersScoreMinusTwenty()
{
    openWith(40);
    start();
    for (int question = 1; question <= 20; ++question) {
        answer(false);
        if (question == 2) {
            // Each wrong answer takes one point away, so two wrong answers read -2 and twenty read
            // -20.
            QCOMPARE(text("Points"), QString("-2"));
        }
        if (question < 20) {
            click("NextQuestion");
        }
    }
    QCOMPARE(text("Points"), QString("-20"));
    QVERIFY(shown("TestOver"));
    // A score of -20 does not ask for a name, and no top-ten sound plays.
    QVERIFY(windows().existingNameEntry() == nullptr);
    QCOMPARE(sounds().startedCount(Sound::TopTen), 0);
    QCOMPARE(sounds().startedCount(Sound::WrongAnswer), 20);
}

void TestMainWindow::thirtyRowsRunAllTwentyQuestions()
{
    // Thirty rows is the least a test accepts, which leaves ten rows never asked after twenty
    // questions.
    openWith(30);
    start();
    QSet<QString> asked;
    for (int question = 1; question <= 20; ++question) {
        const QString right = rightAnswer();
        QVERIFY2(!asked.contains(right), qPrintable(right + " asked twice"));
        for (int i = 0; i < combo()->count(); ++i) {
            // A row once asked comes back neither as the question nor among the choices.
            QVERIFY2(!asked.contains(combo()->itemText(i)), "an asked row came back as a choice");
        }
        asked.insert(right);
        answer(question % 2 == 0);
        if (question < 20) {
            click("NextQuestion");
        }
    }
    QCOMPARE(asked.size(), 20);
    QCOMPARE(m_window->quiz().rowsLeft(), 10);
    // Even questions are answered right: ten right give 50, ten wrong take 10, so 40 points.
    QCOMPARE(text("Points"), QString::number(10 * 5 - 10));
}

void TestMainWindow::rightAnswerStandsOnceAmongTenItems()
{
    // With 200 rows there are always enough to fill ten choices.
    openWith(200);
    start();
    for (int question = 1; question <= 20; ++question) {
        QStringList items;
        for (int i = 0; i < combo()->count(); ++i) {
            items.append(combo()->itemText(i));
        }
        QCOMPARE(items.size(), 10);
        // The ten items are all different and the right answer is exactly one of them.
        QCOMPARE(QSet<QString>(items.cbegin(), items.cend()).size(), 10);
        QCOMPARE(items.count(rightAnswer()), 1);
        // Nothing is preselected, so My Answer stays disabled until the player picks.
        QCOMPARE(combo()->currentText(), QString());
        QVERIFY2(!enabled("MyAnswer"), "nothing is chosen yet");
        answer(false);
        if (question < 20) {
            click("NextQuestion");
        }
    }
}

void TestMainWindow::tooFewRowsSendThePlayerToMaintenance()
{
    // One row short of the thirty a test needs, so Start Test shows the warning and then the
    // maintenance window.
    openWith(29);
    VocabularyWindow* maintenance = windows().maintenance();
    VocabularyModel* words = m_parts->vocabulary().model();
    QStringList messages;
    QList<MainWindow::Phase> phasesWhileTold;
    int rounds = 0;
    // First round: close the window without adding anything; second round: add a row, then close.
    std::function<void(QWidget*)> answerBox = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        messages.append(box->text());
        phasesWhileTold.append(m_window->phase());
        // The OK click is queued on the box rather than made inside this handler.
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        whenModal([&](QWidget* window) {
            QCOMPARE(window, maintenance);
            ++rounds;
            // In round one nothing is added, so a second warning is expected and the handler is
            // registered again; in round two a row is added and no further warning should come.
            if (rounds == 2) {
                words->appendRow(QStringLiteral("extra"));
                // The new row is index 29, the thirtieth; filling its second cell makes it a
                // usable row, and the count reaches the minimum of 30.
                words->setCell(29, 1, QStringLiteral("en plus"));
            } else {
                whenModal(answerBox);
            }
            child<QPushButton>(maintenance, "CloseWindow")->click();
        });
    };
    whenModal(answerBox);
    start();
    // Two rounds and two messages show the warning repeats until the vocabulary is large enough.
    QCOMPARE(rounds, 2);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.first(), QString("You must have at least 30 French words to play this game.  I will open the "
                                       "Maintenance window so that you can add more French words."));
    // The test waits, starting, while the player adds words, and begins once there are enough.
    QCOMPARE(phasesWhileTold, QList<MainWindow::Phase>(2, MainWindow::Phase::Starting));
    // Once the maintenance window closes with 30 rows, the test starts without a second click on
    // Start Test.
    QCOMPARE(m_window->phase(), MainWindow::Phase::Asking);
    QCOMPARE(text("QuestionNumber"), QString("1"));
    QVERIFY(enabled("AnswerBox"));
    QVERIFY(!maintenance->isVisible());
}

void TestMainWindow::rightAnswerMovesOnAfterOneSecond()
{
    openWith(40);
    start();
    for (int i = 0; i < 4; ++i) {
        answer(true);
        click("NextQuestion");
    }
    QCOMPARE(text("QuestionNumber"), QString("5"));
    const QString fifth = child<QLineEdit>(m_window, "FrenchWord")->text();
    answer(true);
    QVERIFY(shown("Banner"));
    // Five right answers, at five points each, make 25.
    QCOMPARE(text("Points"), QString("25"));
    // Allows two seconds for the one-second move to question six, leaving room for a slow timer.
    QTRY_COMPARE_WITH_TIMEOUT(text("QuestionNumber"), QString("6"), 2000);
    QVERIFY(child<QLineEdit>(m_window, "FrenchWord")->text() != fifth);
    QVERIFY(!shown("Banner"));
    QVERIFY(!enabled("MyAnswer"));
}

void TestMainWindow::nextWithinTheSecondSkipsNothing()
{
    openWith(40);
    start();
    answer(true);
    // Next Question clicked before the second is up moves on at once.
    click("NextQuestion");
    QCOMPARE(text("QuestionNumber"), QString("2"));
    // Waiting past the second checks that the pending move does not fire as well and jump to
    // question three.
    QTest::qWait(1300);
    QCOMPARE(text("QuestionNumber"), QString("2"));
}

void TestMainWindow::wrongAnswerWaitsForNext()
{
    openWith(40);
    start();
    const QString right = rightAnswer();
    answer(false);
    QCOMPARE(text("Banner"), QString("Nope!"));
    QVERIFY(shown("Banner") && shown("CorrectAnswerCaption") && shown("CorrectAnswer"));
    QCOMPARE(text("CorrectAnswerCaption"), QString("Correct answer was"));
    QCOMPARE(text("CorrectAnswer"), right);
    // One wrong answer from zero makes -1.
    QCOMPARE(text("Points"), QString("-1"));
    QVERIFY(enabled("NextQuestion") && isDefault("NextQuestion"));
    // A wrong answer does not move on by itself; the test stays on question 1 until Next Question.
    QTest::qWait(1300);
    QCOMPARE(text("QuestionNumber"), QString("1"));
    // The banner goes within six seconds, but the correct answer stays on screen until Next
    // Question.
    QTRY_VERIFY_WITH_TIMEOUT(!shown("Banner"), 6000);
    QVERIFY(shown("CorrectAnswer"));
    click("NextQuestion");
    QVERIFY(!shown("CorrectAnswer") && !shown("CorrectAnswerCaption"));
    QCOMPARE(text("QuestionNumber"), QString("2"));
}

void TestMainWindow::choosingAgainAfterAnsweringDoesNothing()
{
    openWith(40);
    start();
    answer(false);
    // Picks the item after the current one, wrapping after the tenth, so a different choice is
    // made once the question is answered.
    choose(rightAnswer().isEmpty() ? QString() : combo()->itemText((combo()->currentIndex() + 1) % 10));
    // Choosing again after an answer must not offer My Answer a second time.
    QVERIFY(!enabled("MyAnswer"));
}

void TestMainWindow::typedTextIsAnswerButNeverAnItem()
{
    openWith(40);
    start();
    // Text typed into the editable box counts as an answer even though it matches no item.
    QTest::keyClicks(combo()->lineEdit(), "my own guess");
    QVERIFY(enabled("MyAnswer") && isDefault("MyAnswer"));
    // Return in the line edit gives the typed answer, because My Answer is now the default button.
    QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
    QCOMPARE(text("Banner"), QString("Nope!"));
    // The box still holds ten items; the typed text is not inserted as an item.
    QCOMPARE(combo()->count(), 10);
    QCOMPARE(combo()->findText("my own guess"), -1);

    click("NextQuestion");
    // Typing the right answer, not choosing it, is also judged right.
    QTest::keyClicks(combo()->lineEdit(), rightAnswer());
    click("MyAnswer");
    QCOMPARE(text("Banner"), QString("Excellent!"));
}

void TestMainWindow::wrongLastAnswerClearsAfterFiveSecondsUnlessANewTestStarts()
{
    openWith(40);
    start();
    for (int question = 1; question <= 20; ++question) {
        // Nineteen right answers and a wrong last one, so the correct answer is on screen when the
        // test ends.
        answer(question < 20);
        if (question < 20) {
            click("NextQuestion");
        }
    }
    QVERIFY(shown("TestOver") && shown("CorrectAnswer"));
    // After a wrong last answer the answer box stays enabled while the correct answer shows.
    QVERIFY(enabled("AnswerBox"));
    // About five seconds later the correct answer goes, the box is disabled and emptied and the
    // French word cleared; 6500 ms leaves room.
    QTRY_VERIFY_WITH_TIMEOUT(!shown("CorrectAnswer"), 6500);
    QVERIFY(!shown("CorrectAnswerCaption"));
    QVERIFY(!enabled("AnswerBox"));
    QCOMPARE(combo()->currentText(), QString());
    QCOMPARE(child<QLineEdit>(m_window, "FrenchWord")->text(), QString());

    // Again, but a new test starts at once: its first question must stay. The name asked for above is
    // not given.
    if (NameEntryWindow* entry = windows().existingNameEntry()) {
        entry->close();
    }
    for (int question = 1; question <= 20; ++question) {
        if (question == 1) {
            start();
        }
        answer(false);
        if (question < 20) {
            click("NextQuestion");
        }
    }
    // Start Test clicked right after the wrong last answer, before the five seconds run out.
    start();
    QVERIFY(!shown("TestOver"));
    const QString first = child<QLineEdit>(m_window, "FrenchWord")->text();
    QVERIFY(!first.isEmpty());
    // Waits past the five seconds: the pending clearing must not wipe the new test's first
    // question or disable its box.
    QTest::qWait(5500);
    QCOMPARE(child<QLineEdit>(m_window, "FrenchWord")->text(), first);
    QVERIFY(enabled("AnswerBox"));
    answer(true);
    // Five points shows the new test began from zero and the earlier run's points did not carry
    // over.
    QCOMPARE(text("Points"), QString("5"));
}

void TestMainWindow::quitInTheMiddleResets()
{
    openWith(40);
    start();
    answer(true);
    click("NextQuestion");
    answer(false);
    // The high-scores window is opened so Quit can be seen closing it.
    windows().highScores()->show();
    click("Quit");
    // Quit in the middle sets points and question number back to 0 and returns to Idle.
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(text("QuestionNumber"), QString("0"));
    QVERIFY(!enabled("AnswerBox"));
    QCOMPARE(combo()->currentText(), QString());
    QCOMPARE(m_window->phase(), MainWindow::Phase::Idle);
    QVERIFY(windows().existingHighScores() != nullptr);
    QVERIFY(!windows().existingHighScores()->isVisible());
    QVERIFY(enabled("StartTest") && isDefault("StartTest"));
    // Waits past the one-second move-on to check no timer left from the quit test changes the
    // question number.
    QTest::qWait(1300);
    QCOMPARE(text("QuestionNumber"), QString("0"));
    // Quit resets the test but leaves the main window open.
    QVERIFY(m_window->isVisible());
}

void TestMainWindow::keyboardAlonePlaysATest()
{
    openWith(40);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Return goes to the default button, Start Test, and the answer box then takes the focus.
    QTest::keyClick(m_window, Qt::Key_Return);
    QCOMPARE(text("QuestionNumber"), QString("1"));
    QVERIFY(combo()->hasFocus());
    for (int question = 1; question <= 20; ++question) {
        QTest::keyClicks(combo()->lineEdit(), rightAnswer());
        QVERIFY(isDefault("MyAnswer"));
        // Return gives the typed answer through the default My Answer button.
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
        QCOMPARE(text("Points"), QString::number(question * 5));
        if (question < 20) {
            // A second Return goes to Next Question, now the default, before the one-second
            // move-on would fire.
            QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
            QCOMPARE(text("QuestionNumber"), QString::number(question + 1));
        }
    }
    QVERIFY(shown("TestOver"));
}

void TestMainWindow::keysOnAFocusedButtonPressIt_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // Keypad Enter is sent with the keypad modifier, as a real keypad key arrives.
    QTest::addRow("enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::addRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// An answer is ready and My Answer is the default, but the player has moved the focus to Quit: the key
// presses Quit, and the answer is not given.
void TestMainWindow::keysOnAFocusedButtonPressIt()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    openWith(40);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_Return);
    QCOMPARE(text("QuestionNumber"), QString("1"));
    QTest::keyClicks(combo()->lineEdit(), rightAnswer());
    QVERIFY(isDefault("MyAnswer"));

    // Focus is moved to Quit while My Answer is still the default button.
    child<QPushButton>(m_window, "Quit")->setFocus(Qt::TabFocusReason);
    // The key goes to whatever has the focus; a focused button takes it over the default, so Quit
    // is pressed and no answer is given.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(m_window->phase(), MainWindow::Phase::Idle);
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(text("QuestionNumber"), QString("0"));
    QCOMPARE(m_window->quiz().points(), 0);
}

void TestMainWindow::soundOffPlaysNothingAndChangesNothingElse()
{
    openWith(40);
    // Sound is turned off after opening but before the test starts.
    m_parts->settings().setSoundOn(false);
    start();
    answer(true);
    QCOMPARE(text("Banner"), QString("Excellent!"));
    QCOMPARE(text("Points"), QString("5"));
    click("NextQuestion");
    answer(false);
    // Points count as usual with sound off: five for the right answer, less one for the wrong, so
    // 4.
    QCOMPARE(text("Points"), QString("4"));
    QCOMPARE(sounds().startedCount(Sound::RightAnswer), 0);
    QCOMPARE(sounds().startedCount(Sound::WrongAnswer), 0);

    m_parts->settings().setSoundOn(true);
    click("NextQuestion");
    answer(true);
    // Turning sound back on mid-test plays the next right answer's sound.
    QCOMPARE(sounds().startedCount(Sound::RightAnswer), 1);
    QCOMPARE(sounds().startedCount(Sound::WrongAnswer), 0);
}

void TestMainWindow::supportOpensTheOrderPage()
{
    // Sends https addresses to openUrl instead of a browser; init clears the record and cleanup
    // removes the handler.
    QDesktopServices::setUrlHandler("https", this, "openUrl");
    openWith(40);
    start();
    answer(true);
    click("Support");
    QCOMPARE(m_opened.size(), 1);
    // The order page address ends its query with the English language parameter.
    QVERIFY(m_opened.first().query().endsWith("&lang=en"));
    // Opening support during a test leaves points and the Next button as they were.
    QCOMPARE(text("Points"), QString("5"));
    QVERIFY(enabled("NextQuestion"));
}

void TestMainWindow::supportShowsTheAddressNoBrowserTook()
{
    const NoSystemOpener noOpener; // and no handler of the test's
    openWith(40);
    start();
    answer(true);
    QString message;
    // Registered before the click so the box that reports the failed opening is answered and its
    // text kept.
    auto seen = answerMessageBox(QMessageBox::Ok, &message);
    click("Support");
    QVERIFY2(*seen, "nothing said that the order page was not opened");
    // The message names the order address exactly as QUrl formats the build's configured URL.
    QCOMPARE(message, QStringLiteral("Tavelo could not open a web browser. The address is:\n\n")
                          + QUrl(QString::fromUtf8(BuildConfig::orderUrl)).toString());
    QCOMPARE(text("Points"), QString("5"));
    QVERIFY(enabled("NextQuestion"));
}

void TestMainWindow::playTest(int wrongAnswers)
{
    start();
    for (int question = 1; question <= 20; ++question) {
        // The first 20 - wrongAnswers questions are answered right and the rest wrong, so any
        // wrong answers come last: playTest(1) scores 19 × 5 - 1 = 94.
        answer(question <= 20 - wrongAnswers);
        if (question < 20) {
            click("NextQuestion");
        }
    }
}

void TestMainWindow::finishedTestTakesNoMoreAnswers()
{
    openWith(40);
    // 94 points enter the empty high-score table, so the name entry opens.
    playTest(1); // 94 points, a wrong last answer: the answer box stays open for five seconds
    NameEntryWindow* dialog = windows().existingNameEntry();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // The name is typed into the entry's field and confirmed, which writes it with 94 to the
    // high-score file.
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Jean");
    child<QPushButton>(dialog, "Enter")->click();
    QVERIFY(!dialog->isVisible());

    // The box is still open, but the test is over: picking an item offers no answer, and none counts.
    QVERIFY(enabled("AnswerBox"));
    choose(combo()->itemText(0));
    QVERIFY(!enabled("MyAnswer"));
    // Calls the answer slot directly, past the disabled button; the finished test must still
    // ignore it.
    m_window->giveAnswer();
    QCOMPARE(text("Points"), QString("94"));
    QCOMPARE(m_window->quiz().points(), 94);
    QVERIFY2(!dialog->isVisible(), "the name was asked for twice");
    // The name with 94 appears exactly once, so neither the extra answer nor a second name entry
    // wrote it again.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::highScoreFile)).count("Jean\t94"), 1);
}

void TestMainWindow::focusGoesToStartTestWhenATestEnds()
{
    openWith(40);
    // Twenty wrong answers end the test; the focus must then be on Start Test.
    playTest(20);
    QCOMPARE(m_window->focusWidget(), child<QWidget>(m_window, "StartTest"));
}

void TestMainWindow::answersMatchHoweverTheirAccentsAreEncoded()
{
    // Every row's answer is written with a combining accent; the player types the precomposed letter.
    QByteArray rows;
    for (int i = 0; i < 30; ++i) {
        // Each answer is written as "cafe" plus a combining acute accent, and each French word as
        // "mot" plus the same number.
        rows += QStringLiteral("cafe\u0301%1\tmot%1\n").arg(i).toUtf8();
    }
    openWithVocabulary(rows);
    start();
    // Drops the three letters "mot" and keeps the number: "mot12" gives "12".
    const QString number = child<QLineEdit>(m_window, "FrenchWord")->text().mid(3);
    // Types the answer with the precomposed é, for example "café12"; it must match the decomposed
    // form stored in the vocabulary.
    combo()->setEditText(QStringLiteral("caf\u00e9") + number);
    click("MyAnswer");
    QCOMPARE(text("Banner"), QString("Excellent!"));
    QCOMPARE(text("Points"), QString("5"));
}

void TestMainWindow::topTenIsJudgedAgainstTheTenthRow_data()
{
    QTest::addColumn<QByteArray>("scores");
    QTest::addColumn<bool>("asksForName");
    // Builds a ten-row table: first row at first, rows 2 to 9 at first - row, tenth row at tenth;
    // with first = 100, rows 2 to 9 hold 98 down to 91.
    const auto table = [](int first, int tenth) {
        QByteArray bytes = QByteArray("top\t") + QByteArray::number(first) + '\n';
        for (int row = 2; row <= 9; ++row) {
            bytes += "mid\t" + QByteArray::number(first - row) + '\n';
        }
        return bytes + "last\t" + QByteArray::number(tenth) + '\n';
    };
    // 94 beats a tenth row of 10 but not the first row of 100, and still enters.
    QTest::addRow("beats_the_tenth_not_the_first") << table(100, 10) << true;
    // A tenth row of 94 ties the score; no name is asked even though rows 8 and 9 hold 92 and 91,
    // below 94, so only the tenth row decides.
    QTest::addRow("ties_the_tenth") << table(100, 94) << false;
    // 94 beats 93 by one point and enters.
    QTest::addRow("just_beats_the_tenth") << table(100, 93) << true;
}

void TestMainWindow::topTenIsJudgedAgainstTheTenthRow()
{
    QFETCH(QByteArray, scores);
    QFETCH(bool, asksForName);
    // Written before opening so the parts read this table.
    m_prefs->write(Preferences::highScoreFile, scores);
    openWith(40);
    // One wrong answer at the end gives 94 points.
    playTest(1);
    QCOMPARE(text("Points"), QString("94"));
    NameEntryWindow* dialog = windows().existingNameEntry();
    QCOMPARE(dialog != nullptr && dialog->isVisible(), asksForName);
    QCOMPARE(sounds().startedCount(Sound::TopTen), asksForName ? 1 : 0);
}

// The window reports a test once, as its last answer is given, with what was asked and answered.
void TestMainWindow::finishedTestIsReportedOnceWithEveryQuestion()
{
    openWith(40);
    // Counts each emission of testFinished for the whole of this test.
    QSignalSpy finished(m_window, &MainWindow::testFinished);
    QVERIFY(finished.isValid());
    start();
    QList<AskedQuestion> expected;
    for (int question = 1; question <= 20; ++question) {
        // Wrong every fourth question and the last, so the test ends on the wrong answer's five seconds.
        const bool right = question % 4 != 0 && question < 20;
        const QString french = child<QLineEdit>(m_window, "FrenchWord")->text();
        const QString given = right ? rightAnswer() : wrongAnswer();
        expected.append({french, rightAnswer(), given, right});
        choose(given);
        // Not reported while a question waits for its answer.
        QCOMPARE(finished.count(), 0);
        click("MyAnswer");
        if (question < 20) {
            QVERIFY2(finished.isEmpty(), qPrintable(QStringLiteral("reported after question %1").arg(question)));
            click("NextQuestion");
        }
    }
    QCOMPARE(finished.count(), 1);
    // The result is the first argument of the first emission.
    const auto result = finished.constFirst().constFirst().value<TestResult>();
    QCOMPARE(result.points, 15 * 5 - 5);
    QCOMPARE(text("Points"), QString::number(result.points));
    QCOMPARE(result.questions.size(), 20);
    // Every question is reported with its French word, right answer, given answer and verdict, in
    // the order asked.
    QCOMPARE(result.questions, expected);

    // Neither another answer nor the last answer going from the screen reports the test again.
    m_window->giveAnswer();
    QTRY_VERIFY_WITH_TIMEOUT(!shown("CorrectAnswer"), 6500);
    QCOMPARE(finished.count(), 1);

    // The next test is reported in its turn, with its own questions alone.
    playTest(20);
    QCOMPARE(finished.count(), 2);
    const auto next = finished.at(1).constFirst().value<TestResult>();
    QCOMPARE(next.points, -20);
    QCOMPARE(next.questions.size(), 20);
    for (const AskedQuestion& asked : next.questions) {
        // Every question of the second test is wrong and none from the first test is mixed in.
        QVERIFY2(!asked.right && asked.given != asked.answer, qPrintable(asked.french + " was counted right"));
    }
}

// Every step of a test shows in the window's phase: at rest, a question waiting, answered, and the end.
void TestMainWindow::phaseFollowsTheTest()
{
    using Phase = MainWindow::Phase;
    openWith(40);
    QList<Phase> expected{Phase::Idle};
    QList<Phase> seen{m_window->phase()};
    // No test is in progress before Start Test.
    QVERIFY(!m_window->testInProgress());
    start();
    for (int question = 1; question <= 20; ++question) {
        expected.append(Phase::Asking);
        seen.append(m_window->phase());
        QVERIFY(m_window->testInProgress());
        // Wrong at every third question; question 20 is right, yet it still leads to Over rather
        // than Answered.
        answer(question % 3 != 0);
        expected.append(question < 20 ? Phase::Answered : Phase::Over);
        seen.append(m_window->phase());
        if (question < 20) {
            QVERIFY(m_window->testInProgress());
            click("NextQuestion");
        }
    }
    QCOMPARE(seen, expected);
    QVERIFY(!m_window->testInProgress());

    // A right answer moves on by itself: Answered, then Asking again without Next.
    start();
    QCOMPARE(m_window->phase(), Phase::Asking);
    answer(true);
    QCOMPARE(m_window->phase(), Phase::Answered);
    // The one-second move-on after a right answer returns the phase to Asking on question 2
    // without Next Question.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->phase(), Phase::Asking, 2000);
    QCOMPARE(text("QuestionNumber"), QString("2"));

    // Quit in the middle goes back to rest.
    click("Quit");
    QCOMPARE(m_window->phase(), Phase::Idle);
    QVERIFY(!m_window->testInProgress());
}

// The name entry waits while the player starts another test; the name entered then goes into the top ten
// with the finished test's score, which earned it, not with the points of the test now being played.
void TestMainWindow::nameEnteredDuringTheNextTestKeepsTheFinishedScore()
{
    openWith(40);
    // Eighteen right answers give 90 and two wrong take 2, so 88, which enters the empty table.
    playTest(2); // 90 points for eighteen right answers, less two for the wrong ones
    QCOMPARE(text("Points"), QString("88"));
    NameEntryWindow* dialog = windows().existingNameEntry();
    QVERIFY2(dialog != nullptr && dialog->isVisible(), "a top-ten score asks for a name");

    start();
    answer(true);
    click("NextQuestion");
    answer(false);
    QCOMPARE(text("QuestionNumber"), QString("2"));
    // The new test's own points: five for the right answer, less one for the wrong, so 4.
    QCOMPARE(text("Points"), QString("4"));
    QVERIFY2(dialog->isVisible(), "starting a test put the name entry away");

    QLineEdit* field = child<QLineEdit>(dialog, "NameField");
    // Clears whatever the field holds, so the name saved is exactly what is typed next.
    field->clear();
    QTest::keyClicks(field, "Jean");
    QTest::keyClick(field, Qt::Key_Return);
    // Return in the field confirms the name; the entry may close later, so the check is retried.
    QTRY_VERIFY2(!dialog->isVisible(), "Enter left the name entry open");

    const QByteArray scores = fileBytes(m_prefs->path(Preferences::highScoreFile));
    // The name is saved once with 88, the finished test's score, and never with the running test's
    // 4.
    QVERIFY2(scores.count("Jean\t88") == 1, scores.constData());
    QVERIFY2(!scores.contains("Jean\t4"), scores.constData());
    // The test being played goes on with its own points.
    QCOMPARE(text("Points"), QString("4"));
    QCOMPARE(m_window->quiz().points(), 4);
    QVERIFY(m_window->testInProgress());
}

// Creates the application and runs every private slot as a test; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
