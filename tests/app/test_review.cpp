/*
 * Drives the quiz's main window through its named child widgets, as a player would: start and play
 * tests, open the Review Last Test window from its button or menu action, and practise the missed
 * words, checking what each window shows, where the focus goes, and what gets scored. Each test
 * gets a fresh preferences folder in init(), writes a vocabulary into it, and only then starts the
 * app with startWith(). Cleanup ends the app before it removes that folder. The helpers work out
 * the right answer from the shown French by replacing "mot" with "word", which holds for the rows
 * of numberedVocabulary. playTest records each answer as an AskedQuestion, which later tests
 * compare with the review rows and with the TestResult of a finished test.
 */
#include "RunningApp.h"
#include "TestSupport.h"

#include "common/Preferences.h"
#include "quiz/ReviewWindow.h"
#include "quiz/Sounds.h"
#include "scores/NameEntryWindow.h"
#include "widgets/Layout.h"

#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <algorithm>

using namespace TestSupport;

// Reviewing the mistakes of the last test, and practising the missed words, through the windows as the
// player uses them.
class TestReview : public QObject
{
    Q_OBJECT

private slots:
    // Makes only the preferences folder; no app runs until a test calls startWith, so each test
    // can choose its own vocabulary and seams.
    void init();
    void cleanup();

    void reviewListsEveryMistake_data();
    void reviewListsEveryMistake();
    void reviewIsOfferedFromAFinishedTestUntilTheNextStarts();
    void reviewLeavesTheNameEntryAlone();
    void practiseTheseStartsARoundThatScoresNothing();
    void quitLeavesTheRoundAndStartTestPlaysATest();
    void practiseFindsEachWordInTheVocabulary_data();
    void practiseFindsEachWordInTheVocabulary();
    void practiseWaitsForTheTestToEnd();
    void practiseNeedsTenDifferentEnglishWords();
    void sayItAsksForTheFrenchOfTheRow();

private:
    void startWith(const QByteArray& vocabulary, WindowSeams seams = {});
    MainWindow* main() const { return m_app.main(); }
    void click(const char* name) { child<QPushButton>(main(), name)->click(); }
    QComboBox* combo() const { return child<QComboBox>(main(), "AnswerBox"); }
    QString text(const char* label) const { return child<QLabel>(main(), label)->text(); }
    QString french() const { return child<QLineEdit>(main(), "FrenchWord")->text(); }
    bool shown(const char* name) const { return child<QWidget>(main(), name)->isVisibleTo(main()); }
    QString wrongChoice() const;
    void answer(bool right);
    QList<AskedQuestion> playTest(const QList<int>& wrongQuestions);
    ReviewWindow* openReview();
    static QList<QStringList> rowsOf(QTableWidget* list);

    std::unique_ptr<PreferencesFolder> m_prefs;
    RunningApp m_app;
};

void TestReview::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
}

// Unused message-box answers are cancelled first. The app is then ended before its preferences
// folder is deleted, because the app was running on that folder.
void TestReview::cleanup()
{
    cancelPendingAnswers();
    m_app.end();
    m_prefs.reset();
}

// The vocabulary is written before the app starts, so the app reads it on startup; changing it
// later means ending the app and calling this again.
void TestReview::startWith(const QByteArray& vocabulary, WindowSeams seams)
{
    m_prefs->write(Preferences::vocabularyFile, vocabulary);
    m_app.start(std::move(seams));
    QVERIFY(main() != nullptr && main()->isVisible());
}

// Returns the first choice in the combo that is not the right answer. If every choice is right, it
// returns a text that is in no list, and answer() then fails its findText check.
QString TestReview::wrongChoice() const
{
    // For example, "mot7" on screen gives "word7" as the answer the combo must hold.
    const QString right = QString(french()).replace("mot", "word");
    for (int i = 0; i < combo()->count(); ++i) {
        if (combo()->itemText(i) != right) {
            return combo()->itemText(i);
        }
    }
    return QStringLiteral("nothing like it");
}

// Answers the question on screen, test or practice, by picking a choice.
void TestReview::answer(bool right)
{
    // A wrong answer picks the first wrong item in the combo; either way the answer must be an
    // exact item, or the check below fails with the missing text.
    const QString given = right ? QString(french()).replace("mot", "word") : wrongChoice();
    const int index = combo()->findText(given, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(given + " is not among the choices"));
    combo()->setCurrentIndex(index);
    // QPushButton::click does nothing on a disabled button, so this check stops a silently ignored
    // answer.
    QVERIFY(child<QPushButton>(main(), "MyAnswer")->isEnabled());
    click("MyAnswer");
}

// Plays a whole test from Start Test, wrong at the given questions (1 to 20), the first of them typed; returns
// every question as the player answered it.
QList<AskedQuestion> TestReview::playTest(const QList<int>& wrongQuestions)
{
    // The first wrong question is typed into the editable combo, so the review must also show an
    // answer that was never one of the choices. The other wrong questions pick a listed wrong
    // choice.
    QList<AskedQuestion> asked;
    click("StartTest");
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        const QString shown = french();
        const QString right = QString(shown).replace("mot", "word");
        const bool wrong = wrongQuestions.contains(question);
        QString given = right;
        // With no wrong questions, wrong is false, so first() is never called on an empty list.
        if (wrong && question == wrongQuestions.first()) {
            given = QStringLiteral("my own guess");
            combo()->setEditText(given);
            click("MyAnswer");
        } else {
            given = wrong ? wrongChoice() : right;
            answer(!wrong);
        }
        // Stored as French, right answer, given answer and whether it was right; the review rows
        // are built from the first three.
        asked.append({shown, right, given, !wrong});
        // There is no Next Question after the last answer, because that answer ends the test.
        if (question < Quiz::questionsPerTest) {
            click("NextQuestion");
        }
    }
    // This function returns a list, so a QVERIFY cannot be used here; it warns instead and leaves
    // the failure to the caller's checks.
    if (main()->phase() != MainWindow::Phase::Over) {
        qWarning("the test did not end");
    }
    return asked;
}

// Returns null when the Review button is hidden or disabled, so callers QVERIFY the result before
// they use it.
ReviewWindow* TestReview::openReview()
{
    auto* review = child<QPushButton>(main(), "Review");
    if (!review->isVisibleTo(main()) || !review->isEnabled()) {
        qWarning("no Review button to press");
        return nullptr;
    }
    review->click();
    return m_app.windows().existingReview();
}

// A missing item reads as an empty cell, so each row has exactly columnCount entries to compare.
QList<QStringList> TestReview::rowsOf(QTableWidget* list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column) {
            cells.append(list->item(row, column) != nullptr ? list->item(row, column)->text() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

void TestReview::reviewListsEveryMistake_data()
{
    QTest::addColumn<QList<int>>("wrongQuestions");
    // The list includes the last question, so a mistake with no Next Question after it must still
    // be listed.
    QTest::addRow("some_right_some_wrong") << QList<int>{3, 7, 8, 20};
    QTest::addRow("none_wrong") << QList<int>{};
    // The list starts as questionsPerTest zeros; std::iota then turns them into 1, 2, …
    // questionsPerTest, so every question is answered wrong.
    QList<int> every(Quiz::questionsPerTest);
    std::iota(every.begin(), every.end(), 1);
    QTest::addRow("all_wrong") << every;
}

void TestReview::reviewListsEveryMistake()
{
    QFETCH(QList<int>, wrongQuestions);
    startWith(numberedVocabulary(40));
    const QList<AskedQuestion> asked = playTest(wrongQuestions);
    // The expected rows keep the order in which the questions were asked, with only the wrong
    // ones, as French, right answer, given answer.
    QList<QStringList> expected;
    for (const AskedQuestion& question : asked) {
        if (!question.right) {
            expected.append({question.french, question.answer, question.given});
        }
    }
    // Confirms that playTest marked exactly the requested questions wrong before the review is
    // judged.
    QCOMPARE(expected.size(), wrongQuestions.size());

    ReviewWindow* review = openReview();
    QVERIFY(review != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(review));
    QCOMPARE(review->windowTitle(), QString("Review Last Test"));
    auto* list = child<QTableWidget>(review, "MistakeList");
    auto* none = child<QLabel>(review, "NoMistakes");
    // With no mistakes, the table is hidden, the label is shown, both actions are disabled, and
    // the keyboard starts on Close.
    if (expected.isEmpty()) {
        QVERIFY(!list->isVisibleTo(review));
        QVERIFY(none->isVisibleTo(review));
        QCOMPARE(none->text(), QString("No mistakes in this test \u2014 well done!"));
        QVERIFY(!child<QPushButton>(review, "PractiseThese")->isEnabled());
        QVERIFY(!child<QPushButton>(review, "SayIt")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(review, "CloseWindow"));
    } else {
        QVERIFY(list->isVisibleTo(review));
        QVERIFY(!none->isVisibleTo(review));
        QCOMPARE(list->columnCount(), 3);
        QStringList headings;
        for (int column = 0; column < list->columnCount(); ++column) {
            headings.append(list->horizontalHeaderItem(column)->text());
        }
        QCOMPARE(headings, QStringList({"French", "Right answer", "Your answer"}));
        QCOMPARE(rowsOf(list), expected);
        QVERIFY(child<QPushButton>(review, "PractiseThese")->isEnabled());
        // The keyboard is on the first row.
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), 0);
        // The list cannot be edited, by key or by mouse.
        QTest::keyClick(list, Qt::Key_F2);
        // F2 or a double-click on the "Your answer" cell would open an editor on an editable
        // table; no QLineEdit child and the rows being unchanged show that neither did.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 2)).center());
        QCOMPARE(list->findChild<QLineEdit*>(), nullptr);
        QCOMPARE(rowsOf(list), expected);
        QCOMPARE(review->mistakes().size(), expected.size());
    }
    // Escape closes it.
    const QPointer<ReviewWindow> closing = review;
    // Escape goes to whichever widget has focus (the list, or Close when there are no mistakes),
    // so both paths must reach the window's close.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // A QPointer turns null only when the window object is destroyed, so closing must delete the
    // window, not just hide it; QTRY polls because the deletion may run later from the event loop.
    QTRY_VERIFY(closing.isNull());
    QCOMPARE(m_app.windows().existingReview(), nullptr);
}

void TestReview::reviewIsOfferedFromAFinishedTestUntilTheNextStarts()
{
    startWith(numberedVocabulary(40));
    QAction* menuItem = m_app.item("reviewLastTest");
    QVERIFY(!shown("Review"));
    QVERIFY(!menuItem->isEnabled());
    // Nothing to review: the command opens nothing.
    m_app.windows().showReview();
    QCOMPARE(m_app.windows().existingReview(), nullptr);

    click("StartTest");
    answer(false);
    QVERIFY2(!shown("Review") && !menuItem->isEnabled(), "a review was offered during a test");
    // Quitting part way through leaves no finished test, so the review stays unavailable.
    click("Quit");
    QVERIFY2(!shown("Review") && !menuItem->isEnabled(), "a test left unfinished was offered for review");

    // A single wrong answer at question 2 gives a review with one mistake.
    playTest({2});
    QVERIFY(shown("Review"));
    QVERIFY(child<QPushButton>(main(), "Review")->isEnabled());
    QCOMPARE(accessibleName(child<QPushButton>(main(), "Review")), QString("Review the mistakes of the last test"));
    QVERIFY(menuItem->isEnabled());
    menuItem->trigger();
    ReviewWindow* review = m_app.windows().existingReview();
    QVERIFY2(review != nullptr && review->isVisible(), "Review Last Test opened no review");
    QCOMPARE(review->mistakes().size(), 1);

    // The next test takes the review away, window and all.
    const QPointer<ReviewWindow> closing = review;
    // Starting a test both hides the offer and destroys the open review window.
    click("StartTest");
    QVERIFY(!shown("Review"));
    QVERIFY(!menuItem->isEnabled());
    QTRY_VERIFY(closing.isNull());
    menuItem->trigger();
    QCOMPARE(m_app.windows().existingReview(), nullptr);

    // Its own end offers its own review.
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        answer(question != 5 && question != 6);
        if (question < Quiz::questionsPerTest) {
            click("NextQuestion");
        }
    }
    QVERIFY(shown("Review") && menuItem->isEnabled());
    menuItem->trigger();
    QCOMPARE(m_app.windows().existingReview()->mistakes().size(), 2);
}

void TestReview::reviewLeavesTheNameEntryAlone()
{
    startWith(numberedVocabulary(40));
    // One wrong answer in twenty: 19 × 5 − 1 = 94, with the five points per right answer that a
    // later test reads after one answer.
    playTest({5}); // 94 points: a new player's top ten
    NameEntryWindow* entry = m_app.windows().existingNameEntry();
    QVERIFY2(entry != nullptr && entry->isVisible(), "a top-ten score asks for a name");
    QVERIFY(QTest::qWaitForWindowActive(entry));
    auto* review = child<QPushButton>(main(), "Review");
    QVERIFY(review->isVisible());
    // The name entry keeps the keyboard; the Review button takes neither focus nor the default
    // role, and inside the main window Start Test stays default and focused.
    QCOMPARE(QApplication::activeWindow(), entry);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(entry, "NameField"));
    QVERIFY(!review->hasFocus() && !review->isDefault());
    auto* startTest = child<QPushButton>(main(), "StartTest");
    QVERIFY(startTest->isDefault());
    QCOMPARE(main()->focusWidget(), startTest);
    // The keys go to whatever has focus, so the name field receiving them shows that the Review
    // button took no keystrokes.
    QTest::keyClicks(QApplication::focusWidget(), "Jean");
    QCOMPARE(child<QLineEdit>(entry, "NameField")->text(), QString("Jean"));

    // The button has free space of its own in the window, and Tab reaches it.
    QWidget* content = main()->centralWidget();
    // The button lies inside the central widget and overlaps none of its direct siblings, so no
    // other control covers it.
    QVERIFY(content->rect().contains(review->geometry()));
    for (QWidget* control : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != review) {
            QVERIFY2(!control->geometry().intersects(review->geometry()),
                     qPrintable(control->objectName() + " is under the Review button"));
        }
    }
    QVERIFY(review->focusPolicy() & Qt::TabFocus);
    bool reached = false;
    // Qt's focus chain is circular, so this walks once around from Start Test and notes whether
    // Review comes up.
    for (QWidget* next = startTest->nextInFocusChain(); next != startTest; next = next->nextInFocusChain()) {
        reached = reached || next == review;
    }
    QVERIFY2(reached, "Tab never reaches the Review button");
}

void TestReview::practiseTheseStartsARoundThatScoresNothing()
{
    using Phase = MainWindow::Phase;
    startWith(numberedVocabulary(40));
    // Three wrong: 17 × 5 − 3 = 82, as the Points check below expects.
    const QList<AskedQuestion> asked = playTest({2, 9, 15}); // 82 points, in the top ten
    QStringList missed;
    for (const AskedQuestion& question : asked) {
        if (!question.right) {
            missed.append(question.french);
        }
    }
    QCOMPARE(text("Points"), QString("82"));
    NameEntryWindow* entry = m_app.windows().existingNameEntry();
    QVERIFY(entry != nullptr && entry->isVisible());
    // The finish signal, the top-ten sound count and the bytes of the high-score file are recorded
    // now, so later checks can show that the practice round changed none of them.
    QSignalSpy finished(main(), &MainWindow::testFinished);
    Sounds& sounds = m_app.app()->sounds();
    const int topTenSounds = sounds.startedCount(Sound::TopTen);
    const QByteArray scoresBefore = fileBytes(m_prefs->path(Preferences::highScoreFile));

    ReviewWindow* review = openReview();
    QVERIFY(review != nullptr);
    const QPointer<ReviewWindow> closing = review;
    // Pressing Practise These must destroy the review window and give the keyboard to the answer
    // box in the main window.
    child<QPushButton>(review, "PractiseThese")->click();
    QTRY_VERIFY2(closing.isNull(), "the review stayed open over the practice round");
    QVERIFY(QTest::qWaitForWindowActive(main()));
    QCOMPARE(QApplication::focusWidget(), combo());

    // The round is labelled and scores nothing. The first word, missed again, comes back after the other two.
    QCOMPARE(main()->phase(), Phase::PracticeAsking);
    QVERIFY(shown("PracticeRound"));
    QCOMPARE(text("PracticeRound"), QString("Practice round: 3 words left"));
    QCOMPARE(text("Points"), QString("0"));
    QVERIFY(!shown("TestOver"));
    // A wrong practice answer shows the right one and leaves the count at 3, because the missed
    // word has not yet been learned.
    QStringList practised{french()};
    answer(false);
    QCOMPARE(text("Banner"), QString("Nope!"));
    QVERIFY(shown("CorrectAnswer"));
    QCOMPARE(text("CorrectAnswer"), QString(practised.first()).replace("mot", "word"));
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(main()->phase(), Phase::PracticeAnswered);
    QVERIFY(child<QPushButton>(main(), "NextQuestion")->isDefault());
    QCOMPARE(text("PracticeRound"), QString("Practice round: 3 words left"));
    click("NextQuestion");
    QVERIFY(!shown("CorrectAnswer"));

    practised.append(french());
    answer(true);
    QCOMPARE(text("Banner"), QString("Excellent!"));
    QCOMPARE(text("Points"), QString("0"));
    // One right answer takes the count from 3 to 2.
    QCOMPARE(text("PracticeRound"), QString("Practice round: 2 words left"));
    // A right answer moves on by itself after a second, as in a test.
    QTRY_COMPARE_WITH_TIMEOUT(main()->phase(), Phase::PracticeAsking, 2000);
    // The loop answers each remaining word right. It presses Next only when the phase is still
    // Answered, and it stops once the round leaves Asking. The guard of ten words stops a round
    // that never ends.
    while (main()->phase() == Phase::PracticeAsking) {
        QVERIFY2(practised.size() < 10, "the round does not end");
        practised.append(french());
        answer(true);
        if (main()->phase() == Phase::PracticeAnswered) {
            click("NextQuestion");
        }
    }
    // Missed words come back in the order of the test, and the word answered wrong comes again at
    // the end.
    QCOMPARE(practised, QStringList({missed[0], missed[1], missed[2], missed[0]}));

    // The end: the window says so and is at rest, ready for a test; nothing was scored or entered.
    QCOMPARE(main()->phase(), Phase::Idle);
    QVERIFY(shown("PracticeRound"));
    QCOMPARE(text("PracticeRound"), QString("Practice done!"));
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(french(), QString());
    QVERIFY(!combo()->isEnabled());
    auto* startTest = child<QPushButton>(main(), "StartTest");
    QVERIFY(startTest->isEnabled() && startTest->isDefault());
    QCOMPARE(main()->focusWidget(), startTest);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(sounds.startedCount(Sound::TopTen), topTenSounds);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::highScoreFile)), scoresBefore);
    // The wait is longer than the one-second auto-advance, so a timer left over from the last
    // right answer would have shown by now.
    QTest::qWait(1200);
    QCOMPARE(main()->phase(), Phase::Idle);
    // The finished test can still be reviewed: a practice round is not a test.
    QVERIFY(shown("Review"));
    QVERIFY(m_app.item("reviewLastTest")->isEnabled());
}

void TestReview::quitLeavesTheRoundAndStartTestPlaysATest()
{
    using Phase = MainWindow::Phase;
    startWith(numberedVocabulary(40));
    playTest({1, 2});
    // A top-ten score opens the name entry, which is closed here so that the review can be opened.
    if (NameEntryWindow* entry = m_app.windows().existingNameEntry()) {
        entry->close();
    }
    ReviewWindow* review = openReview();
    QVERIFY(review != nullptr);
    child<QPushButton>(review, "PractiseThese")->click();
    QCOMPARE(main()->phase(), Phase::PracticeAsking);
    answer(true);
    // Two missed words, one answered: "1 word left" in the singular.
    QCOMPARE(text("PracticeRound"), QString("Practice round: 1 word left"));
    click("Quit");
    QCOMPARE(main()->phase(), Phase::Idle);
    QVERIFY(!shown("PracticeRound"));
    QCOMPARE(french(), QString());
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(text("QuestionNumber"), QString("0"));
    QTest::qWait(1200);
    QCOMPARE(main()->phase(), Phase::Idle);

    // Start Test then plays a whole test, scored and reported as ever.
    QSignalSpy finished(main(), &MainWindow::testFinished);
    const QList<AskedQuestion> asked = playTest({4});
    QVERIFY(!shown("PracticeRound"));
    QCOMPARE(finished.count(), 1);
    // The first argument of the first testFinished emission is the TestResult of the test that
    // ended.
    const auto result = finished.constFirst().constFirst().value<TestResult>();
    QCOMPARE(result.questions, asked);
    // One wrong answer out of twenty, scored as a normal test with nothing left over from the
    // round.
    QCOMPARE(result.points, 19 * Quiz::rightPoints - Quiz::wrongPoints);
    QCOMPARE(text("Points"), QString::number(result.points));
    QCOMPARE(text("QuestionNumber"), QString("20"));
}

void TestReview::practiseFindsEachWordInTheVocabulary_data()
{
    QTest::addColumn<QStringList>("frenchWords");
    // Each row lists the French words passed to practise and the French=English pairs the round
    // must ask, sorted, with duplicates and unknown words removed.
    QTest::addColumn<QStringList>("practised"); // French=English, sorted; empty when the player is told
    QTest::addRow("every_word_found") << QStringList{"mot1", "mot3"} << QStringList{"mot1=word1", "mot3=word3"};
    // "mot33" also has the row "second33" added after it; the practice takes the first row, giving
    // word33.
    QTest::addRow("first_row_of_a_french") << QStringList{"mot33"} << QStringList{"mot33=word33"};
    QTest::addRow("a_word_gone_is_left_out") << QStringList{"gone", "mot2"} << QStringList{"mot2=word2"};
    QTest::addRow("a_word_asked_twice") << QStringList{"mot5", "mot5"} << QStringList{"mot5=word5"};
    QTest::addRow("every_word_gone") << QStringList{"gone", "parti"} << QStringList{};
    QTest::addRow("no_word") << QStringList{} << QStringList{};
}

void TestReview::practiseFindsEachWordInTheVocabulary()
{
    QFETCH(QStringList, frenchWords);
    QFETCH(QStringList, practised);
    // A second row with the French of row 33 comes after it.
    startWith(numberedVocabulary(40) + "second33\tmot33\n");
    QString told;
    // Queues an OK for the next message box and records its text in told; seen says whether a box
    // appeared.
    auto seen = answerMessageBox(QMessageBox::Ok, &told);
    m_app.windows().practise(frenchWords);
    if (practised.isEmpty()) {
        QVERIFY2(*seen, "the player was not told that there is nothing to practise");
        QCOMPARE(told, QString("None of these French words is in the vocabulary any more, so there is nothing to "
                               "practise."));
        QCOMPARE(main()->phase(), MainWindow::Phase::Idle);
        QVERIFY(!shown("PracticeRound"));
        return;
    }
    // No message box is expected once a round starts, so the queued answer is cancelled before it
    // can be used by a later one.
    cancelPendingAnswers();
    QVERIFY(!*seen);
    QStringList pairs;
    while (main()->practiceInProgress()) {
        QVERIFY2(pairs.size() < 10, "the round does not end");
        QCOMPARE(main()->phase(), MainWindow::Phase::PracticeAsking);
        // The round's own correct answer gives the English for each pair, and typing it makes
        // every word right the first time, so each word is asked once.
        pairs.append(french() + "=" + main()->practice().correctAnswer());
        combo()->setEditText(main()->practice().correctAnswer());
        click("MyAnswer");
        click("NextQuestion");
    }
    pairs.sort();
    QCOMPARE(pairs, practised);
    QCOMPARE(text("PracticeRound"), QString("Practice done!"));
}

// A test in progress refuses a practice round and keeps its state: one right answer, 5 points,
// question 1.
void TestReview::practiseWaitsForTheTestToEnd()
{
    startWith(numberedVocabulary(40));
    click("StartTest");
    answer(true);
    QString told;
    auto seen = answerMessageBox(QMessageBox::Ok, &told);
    m_app.windows().practise({"mot1"});
    QVERIFY2(*seen, "the player was not told why no round started");
    QCOMPARE(told, QString("Finish the test, or press Quit, before you practise."));
    QVERIFY(main()->testInProgress());
    QVERIFY(!shown("PracticeRound"));
    QCOMPARE(text("Points"), QString("5"));
    QCOMPARE(text("QuestionNumber"), QString("1"));
}

void TestReview::practiseNeedsTenDifferentEnglishWords()
{
    // Thirty rows, but only nine different English words among them: a French word has eight wrong choices.
    QByteArray rows;
    for (int i = 0; i < 30; ++i) {
        // i % 9 uses only word0 to word8 as English, so the 30 rows have 9 different English
        // words.
        rows += QStringLiteral("word%1\tmot%2\n").arg(i % 9).arg(i).toUtf8();
    }
    startWith(rows);
    QString told;
    auto seen = answerMessageBox(QMessageBox::Ok, &told);
    m_app.windows().practise({"mot1"});
    QVERIFY2(*seen, "the player was not told that there are too few words");
    QCOMPARE(told, QString("You must have at least 10 different English words to practise, so that every French "
                           "word has 10 choices.  Add more French words in the Maintenance window."));
    QCOMPARE(main()->phase(), MainWindow::Phase::Idle);
    QVERIFY(!shown("PracticeRound"));
    QVERIFY(child<QPushButton>(main(), "StartTest")->isDefault());

    // One more English word makes a round possible.
    m_app.end();
    startWith(rows + "another\tun autre\n");
    m_app.windows().practise({"mot1"});
    QCOMPARE(main()->phase(), MainWindow::Phase::PracticeAsking);
    QCOMPARE(main()->practice().correctAnswer(), QString("word1"));
    // Ten different English words are exactly enough for the ten choices.
    QCOMPARE(combo()->count(), 10);
}

void TestReview::sayItAsksForTheFrenchOfTheRow()
{
    // A machine without a speech engine.
    WindowSeams seams;
    // The speech seam reports that no engine is available, so the review opens with Say It
    // disabled.
    seams.speech = {[] { return false; }, nullptr};
    startWith(numberedVocabulary(40), std::move(seams));
    const QList<AskedQuestion> asked = playTest({4, 11});
    QStringList missed;
    for (const AskedQuestion& question : asked) {
        if (!question.right) {
            missed.append(question.french);
        }
    }
    ReviewWindow* review = openReview();
    QVERIFY(review != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(review));
    QSignalSpy said(review, &ReviewWindow::sayRequested);
    auto* sayIt = child<QPushButton>(review, "SayIt");
    auto* list = child<QTableWidget>(review, "MistakeList");
    for (QWidget* control : {static_cast<QWidget*>(list), static_cast<QWidget*>(sayIt),
                             child<QWidget>(review, "PractiseThese"), child<QWidget>(review, "CloseWindow")}) {
        QVERIFY2(!accessibleName(control).isEmpty(), qPrintable(control->objectName() + " has no accessible name"));
    }

    // Until speech is there, nothing asks for it, and the button says why.
    QVERIFY(!sayIt->isEnabled());
    QVERIFY(!sayIt->toolTip().isEmpty());
    // Return on the list asks for speech only while Say It is enabled.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(said.count(), 0);

    review->setSayAvailable(true, QStringLiteral("Say the French aloud"));
    QVERIFY(sayIt->isEnabled());
    QCOMPARE(sayIt->toolTip(), QString("Say the French aloud"));
    // The expected requests are: clicking Say It reads row 0; Down and Return read row 1; Space
    // repeats row 1; Up and keypad Enter read row 0 again, for four requests in all.
    sayIt->click();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QStringList heard;
    for (const QList<QVariant>& call : std::as_const(said)) {
        heard.append(call.constFirst().toString());
    }
    QCOMPARE(heard, QStringList({missed[0], missed[1], missed[1], missed[0]}));
    QVERIFY2(review->isVisible(), "saying a row closed the review");

    // Once speech is disabled again, Return adds nothing, and the count stays at the four requests
    // above.
    review->setSayAvailable(false, QStringLiteral("No French voice is installed."));
    QVERIFY(!sayIt->isEnabled());
    QCOMPARE(sayIt->toolTip(), QString("No French voice is installed."));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(said.count(), 4);
}

QTEST_APPLESS_MAIN(TestReview)
#include "test_review.moc"
