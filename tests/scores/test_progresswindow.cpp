/*
 * Tests the Progress window against a history file written fresh for each case. The helpers at the
 * top build tab-separated history lines. startWith writes them and opens the program's parts, and
 * openProgress shows the window through the program's window set. playTest drives the main window
 * through a whole test, so the history grows while the window is open. Each case then checks what
 * the window shows and does: the summary, the chart, the missed-words list, the empty note,
 * keyboard focus, accessible names and the practise signal. init gives every case a fresh
 * preferences folder, and cleanup removes the parts before that folder.
 */
#include "AppParts.h"
#include "TestSupport.h"

#include "common/HistoryFile.h"
#include "scores/PointsChart.h"
#include "scores/ProgressWindow.h"
#include "scores/TestHistory.h"
#include "widgets/Layout.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

using namespace TestSupport;

namespace {

// A history line for a test of the given points and words ("+word" right, "-word" missed), on the nth day.
QByteArray line(int day, int points, const QStringList& words)
{
    // The day is padded to two digits, so day 4 gives "04". The fields are the time stamp, the
    // points and one field per word, all tab-separated. Each line ends in a newline, so lines can
    // be concatenated into one file.
    return QStringLiteral("2026-01-%1T10:00:00+01:00\t%2\t%3\n")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(points)
        .arg(words.join(u'\t'))
        .toUtf8();
}

// The points of each test, as a history of tests that missed nothing.
QByteArray historyOfPoints(const QList<int>& points)
{
    QByteArray bytes;
    for (int i = 0; i < points.size(); ++i) {
        // i % 28 + 1 keeps the day between 1 and 28, so in the thirty-test row test 29 falls on
        // day 1 again. Every test answers "oui" right, so these histories have no missed word.
        bytes += line(i % 28 + 1, points[i], {QStringLiteral("+oui")});
    }
    return bytes;
}

// The rows of the missed-words list as shown: "word missed asked".
QStringList shownRows(const QTableWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column) {
            // A missing cell shows as "?", so a gap makes the comparison fail visibly instead of
            // dereferencing null.
            cells.append(list->item(row, column) != nullptr ? list->item(row, column)->text() : QStringLiteral("?"));
        }
        // Cells are joined by single spaces, so a word that holds a space gives a row such as "la
        // gare 1 1".
        rows.append(cells.join(u' '));
    }
    return rows;
}

} // namespace

// The Progress window, opened as the program opens it, over a history file prepared for each case.
class TestProgressWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void summaryCountsTestsAndAveragesTheLastTen_data();
    void summaryCountsTestsAndAveragesTheLastTen();
    void chartShowsEveryTestInOrder();
    void missedWordsAreTheTenMissedMostOften();
    void emptyHistorySaysWhatWillAppear_data();
    void emptyHistorySaysWhatWillAppear();
    void unreadableHistoryIsToldAndLeftAsItIs();
    void nothingMissedLeavesNothingToPractise();
    void practiseTheseHandsOnTheListedWords_data();
    void practiseTheseHandsOnTheListedWords();
    void practiseTheseStartsAPracticeRoundOnThoseWords();
    void opensWithTheKeyboardOnPractiseThese();
    void escapeClosesTheWindow();
    void everyControlHasANameAndAPlaceInTheTabOrder();
    void aTestFinishedWhileOpenIsShownAtOnce();
    void closedWindowIsMadeAgainFromTheFile();

private:
    // The program's parts as start-up leaves them, with the history file holding the given bytes.
    AppParts& startWith(const QByteArray& history);
    // Shows the Progress window through the window set and returns it, which may be null.
    ProgressWindow* openProgress();
    void playTest(int missed);

    // Created in init before any parts exist, and reset in cleanup only after the parts that were
    // opened over it.
    std::unique_ptr<PreferencesFolder> m_prefs;
    std::unique_ptr<AppParts> m_parts;
};

void TestProgressWindow::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
}

void TestProgressWindow::cleanup()
{
    // Message-box answers still pending are cancelled first. Then the parts are destroyed while
    // their preferences folder still exists.
    cancelPendingAnswers();
    m_parts.reset();
    m_prefs.reset();
}

AppParts& TestProgressWindow::startWith(const QByteArray& history)
{
    // A null array means no file at all, which is not the same as an empty one. QByteArray() is
    // null, while QByteArray("") is empty but not null; that is how the "no file" and "empty file"
    // rows differ.
    if (!history.isNull()) {
        QDir().mkpath(m_prefs->dataFolder());
        writeFile(TestHistory::filePath(), history);
    }
    // The parts are made only after the file is written, so open reads the prepared history.
    m_parts = std::make_unique<AppParts>();
    m_parts->open();
    return *m_parts;
}

ProgressWindow* TestProgressWindow::openProgress()
{
    m_parts->windows().showProgress();
    ProgressWindow* window = m_parts->windows().existingProgress();
    // A window that never becomes active only logs a warning. The caller's own checks then report
    // what is wrong.
    if (window == nullptr || !QTest::qWaitForWindowActive(window)) {
        qWarning("the Progress window did not open in front");
    }
    return window;
}

// Plays a whole test in the main window, the first `missed` questions answered wrong and the rest right.
void TestProgressWindow::playTest(int missed)
{
    MainWindow* main = m_parts->windows().main();
    main->startTest();
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        // Answer text that is not the quiz's correct answer counts as a miss, so the first
        // `missed` questions score as wrong.
        const QString answer = question <= missed ? QStringLiteral("no such answer") : main->quiz().correctAnswer();
        child<QComboBox>(main, "AnswerBox")->setEditText(answer);
        child<QPushButton>(main, "MyAnswer")->click();
        // The last question has no next one; the click on its answer ends the test.
        if (question < Quiz::questionsPerTest) {
            main->showNextQuestion();
        }
    }
}

void TestProgressWindow::summaryCountsTestsAndAveragesTheLastTen_data()
{
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("averaged");
    QTest::addColumn<double>("average");

    QTest::newRow("one test") << QList<int>{42} << 1 << 42.0;
    // 10 + 20 + 45 = 75 over 3 tests gives 25.0.
    QTest::newRow("three tests") << QList<int>{10, 20, 45} << 3 << 25.0;
    // (-20 + -5) / 2 = -12.5, so negative points are averaged as they stand.
    QTest::newRow("negative") << QList<int>{-20, -5} << 2 << -12.5;
    QTest::newRow("ten tests") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 10 << 5.5;
    // The two leading 100s fall outside the last ten, leaving 1..10, which sum to 55: 55 / 10 =
    // 5.5.
    QTest::newRow("twelve tests: the last ten") << QList<int>{100, 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 10 << 5.5;
    // Twenty zeros then ten 77s, so the last ten average exactly 77.0 while the count is 30.
    QTest::newRow("thirty tests") << QList<int>(20, 0) + QList<int>(10, 77) << 10 << 77.0;
}

void TestProgressWindow::summaryCountsTestsAndAveragesTheLastTen()
{
    QFETCH(QList<int>, points);
    QFETCH(int, averaged);
    QFETCH(double, average);
    startWith(historyOfPoints(points));
    ProgressWindow* window = openProgress();
    QVERIFY(window != nullptr);
    QVERIFY(window->summary()->isVisible());
    // The expected average is formatted in the current locale with one decimal, so 25 shows as
    // "25.0" or "25,0" depending on the decimal separator.
    QCOMPARE(window->summary()->text(), QStringLiteral("Tests: %1    Average of the last %2: %3")
                                            .arg(points.size())
                                            .arg(averaged)
                                            .arg(QLocale().toString(average, 'f', 1)));
    QVERIFY(!window->emptyNote()->isVisible());
}

void TestProgressWindow::chartShowsEveryTestInOrder()
{
    const QList<int> points{35, -4, 100, 61};
    // One line that is not a record is appended. The chart must still hold exactly the four tests,
    // and the summary must report the skipped line.
    startWith(historyOfPoints(points) + "a line of my own\n");
    ProgressWindow* window = openProgress();
    QVERIFY(window->chart()->isVisible());
    QList<int> charted;
    for (const PointsChart::Test& test : window->chart()->tests()) {
        charted.append(test.points);
    }
    QCOMPARE(charted, points);
    // historyOfPoints puts test i on day i + 1, so the fourth and last test falls on day 4.
    QCOMPARE(window->chart()->tests().last().when.date(), QDate(2026, 1, 4));
    // Later tests to the right, more points higher up.
    QVERIFY(window->chart()->pointOf(0).x() < window->chart()->pointOf(1).x());
    // Screen y grows downward: 100 points sits above 35, which sits above -4.
    QVERIFY(window->chart()->pointOf(2).y() < window->chart()->pointOf(0).y());
    QVERIFY(window->chart()->pointOf(0).y() < window->chart()->pointOf(1).y());
    QVERIFY(window->summary()->text().endsWith(QStringLiteral("(1 line of the file passed over)")));
    // Drawn without a fault, on screen.
    QVERIFY(!window->chart()->grab().isNull());
}

void TestProgressWindow::missedWordsAreTheTenMissedMostOften()
{
    // Twelve words: "mot01" missed 12 times ... "mot12" once, each also answered right once; "égal" missed as
    // often as "mot10" but asked less; "chat" never missed.
    QByteArray history;
    // Word number w is missed 13 - w times and then answered right once, so it is asked one time
    // more than it is missed. mot01 is missed 12 of 13 times, mot10 3 of 4, and "chat" is right
    // every time.
    for (int word = 1; word <= 12; ++word) {
        const QString french = QStringLiteral("mot%1").arg(word, 2, 10, QLatin1Char('0'));
        for (int time = 0; time < 13 - word; ++time) {
            history += line(1, -1, {u'-' + french, QStringLiteral("+chat")});
        }
        history += line(2, 5, {u'+' + french});
    }
    // "égal" is missed 3 of 3 times, tying mot10 on misses. Being asked less puts it ahead, so it
    // takes tenth place and mot10 through mot12 drop out.
    history += line(3, -1, {QStringLiteral("-égal"), QStringLiteral("-égal"), QStringLiteral("-égal")});
    startWith(history);
    ProgressWindow* window = openProgress();
    QCOMPARE(shownRows(window->missedWords()),
             QStringList({"mot01 12 13", "mot02 11 12", "mot03 10 11", "mot04 9 10", "mot05 8 9", "mot06 7 8",
                          "mot07 6 7", "mot08 5 6", "mot09 4 5", "égal 3 3"}));
    QCOMPARE(window->wordsToPractise(), QStringList({"mot01", "mot02", "mot03", "mot04", "mot05", "mot06", "mot07",
                                                     "mot08", "mot09", "égal"}));
    // The list shows every row it holds.
    QTableWidget* list = window->missedWords();
    // The tenth row's bottom edge must lie inside the viewport, so all ten rows are visible
    // without scrolling.
    const int lastRowBottom = list->visualItemRect(list->item(9, 0)).bottom();
    QVERIFY(lastRowBottom < list->viewport()->height());
}

void TestProgressWindow::emptyHistorySaysWhatWillAppear_data()
{
    QTest::addColumn<QByteArray>("history");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    // Free text, a blank line and a short tab-separated line with no word fields, none of which
    // the window counts as a test.
    QTest::newRow("only lines that are not records") << QByteArray("my notes\n\n2026-01-01\t5\n");
}

void TestProgressWindow::emptyHistorySaysWhatWillAppear()
{
    QFETCH(QByteArray, history);
    startWith(history);
    ProgressWindow* window = openProgress();
    QVERIFY(window->emptyNote()->isVisible());
    QVERIFY(window->emptyNote()->text().contains(QStringLiteral("Nothing to show yet")));
    QVERIFY(window->emptyNote()->text().contains(QStringLiteral("finish a test")));
    QVERIFY(!window->chart()->isVisible());
    QVERIFY(!window->missedWords()->isVisible());
    QVERIFY(!window->summary()->isVisible());
    QVERIFY(!window->practiseButton()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window->emptyNote());
    QCOMPARE(accessibleName(window->emptyNote()), window->emptyNote()->text());
    // Opening the window wrote nothing.
    QCOMPARE(fileBytes(TestHistory::filePath()), history.isNull() ? QByteArray("<missing>") : history);
}

void TestProgressWindow::unreadableHistoryIsToldAndLeftAsItIs()
{
    QDir().mkpath(m_prefs->dataFolder());
    // The history file is made unreadable before start-up, and its state is kept so the later
    // comparison can show it was never touched.
    makeUnreadable(QStringLiteral("binary"), TestHistory::filePath());
    const QString state = fileState(TestHistory::filePath());
    // The null array makes startWith write nothing over the unreadable file.
    startWith(QByteArray());
    QString told;
    // The answer is arranged before opening because the box appears while the window opens; told
    // receives the box's text.
    auto seen = answerMessageBox(QMessageBox::Ok, &told);
    ProgressWindow* window = openProgress();
    QVERIFY(*seen);
    QVERIFY(told.contains(QStringLiteral("tavelohistory.txt")));
    QVERIFY(window->emptyNote()->isVisible());
    QVERIFY(window->emptyNote()->text().contains(QStringLiteral("could not be read")));
    QVERIFY(!window->practiseButton()->isEnabled());
    // A test finished now is not recorded over it, and the player is not told a second time.
    auto again = answerMessageBox(QMessageBox::Ok);
    playTest(0);
    // The wait leaves time for any second box or any file write to happen before checking that
    // neither did.
    QTest::qWait(100);
    QVERIFY(!*again);
    QCOMPARE(fileState(TestHistory::filePath()), state);
}

void TestProgressWindow::nothingMissedLeavesNothingToPractise()
{
    // Two tests with every word right, so the list must be empty yet visible, with its heading
    // saying so.
    startWith(line(1, 100, {QStringLiteral("+un"), QStringLiteral("+deux")}) + line(2, 50, {QStringLiteral("+un")}));
    ProgressWindow* window = openProgress();
    QCOMPARE(window->missedWords()->rowCount(), 0);
    QVERIFY(window->missedWords()->isVisible());
    QVERIFY(!window->practiseButton()->isEnabled());
    QCOMPARE(child<QLabel>(window, "MissedHeading")->text(), QStringLiteral("No word missed yet: every answer was right."));
    QCOMPARE(QApplication::focusWidget(), window->missedWords());
    // With the button disabled, a click must emit no request.
    QSignalSpy asked(window, &ProgressWindow::practiseRequested);
    window->practiseButton()->click();
    QCOMPARE(asked.count(), 0);
}

void TestProgressWindow::practiseTheseHandsOnTheListedWords_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("Space") << QStringLiteral("Space");
}

void TestProgressWindow::practiseTheseHandsOnTheListedWords()
{
    QFETCH(QString, how);
    startWith(line(1, 3, {QStringLiteral("-la gare"), QStringLiteral("-l'élève"), QStringLiteral("+oui")})
              + line(2, 3, {QStringLiteral("-l'élève"), QStringLiteral("+la gare")}));
    // A window of its own, its signal heard by the test alone.
    ProgressWindow own(m_parts->testHistory());
    // The window lives on the stack over the program's history, so it is destroyed when the case
    // ends.
    ProgressWindow* window = &own;
    Layout::bringToFront(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QSignalSpy asked(window, &ProgressWindow::practiseRequested);
    QPushButton* practise = window->practiseButton();
    if (how == QLatin1String("click")) {
        QTest::mouseClick(practise, Qt::LeftButton);
    } else {
        // The Return and Space rows rely on the button having the keyboard as soon as the window
        // opens.
        QCOMPARE(QApplication::focusWidget(), practise);
        QTest::keyClick(QApplication::focusWidget(), how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Space);
    }
    QCOMPARE(asked.count(), 1);
    // "l'élève" is missed twice and "la gare" once (and later answered right), so "l'élève" comes
    // first.
    QCOMPARE(asked.first().first().toStringList(), QStringList({QStringLiteral("l'élève"), QStringLiteral("la gare")}));
}

void TestProgressWindow::practiseTheseStartsAPracticeRoundOnThoseWords()
{
    // Two words of the built-in list, missed; one that the vocabulary no longer holds, missed more.
    startWith(QByteArray());
    const VocabularyRows rows = m_parts->vocabulary().rows().toList();
    QVERIFY(rows.size() > 2);
    QDir().mkpath(m_prefs->dataFolder());
    writeFile(TestHistory::filePath(),
              line(1, 0, {u'-' + rows[0].french, u'-' + rows[1].french, QStringLiteral("-gone"), QStringLiteral("-gone")}));
    ProgressWindow* window = openProgress();
    QStringList listed = window->wordsToPractise();
    // "gone" is missed twice, so it leads. The other two tie on one miss each, so their order is
    // not fixed and both lists are sorted before the comparison.
    QCOMPARE(listed.takeFirst(), QStringLiteral("gone"));
    QStringList expected{rows[0].french, rows[1].french};
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    MainWindow* main = m_parts->windows().main();
    QVERIFY(!main->practiceInProgress());
    window->practiseButton()->click();
    QVERIFY(main->practiceInProgress());
    // Only two words make the round: the word the vocabulary no longer holds is left out.
    QCOMPARE(main->practice().wordsLeft(), 2);
    QVERIFY(main->practice().french() == rows[0].french || main->practice().french() == rows[1].french);
}

void TestProgressWindow::opensWithTheKeyboardOnPractiseThese()
{
    startWith(line(1, 3, {QStringLiteral("-la gare")}));
    ProgressWindow* window = openProgress();
    QCOMPARE(QApplication::activeWindow(), window);
    QCOMPARE(QApplication::focusWidget(), window->practiseButton());
}

void TestProgressWindow::escapeClosesTheWindow()
{
    startWith(line(1, 3, {QStringLiteral("-la gare")}));
    ProgressWindow* window = openProgress();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape may hide the window first or remove it at once; either passes here, and QTRY_VERIFY
    // waits until the window set no longer holds it.
    QVERIFY(!window->isVisible() || m_parts->windows().existingProgress() == nullptr);
    QTRY_VERIFY(m_parts->windows().existingProgress() == nullptr);
}

void TestProgressWindow::everyControlHasANameAndAPlaceInTheTabOrder()
{
    startWith(line(1, 3, {QStringLiteral("-la gare")}));
    ProgressWindow* window = openProgress();
    const QList<QWidget*> controls{window->chart(), window->missedWords(), window->practiseButton()};
    for (QWidget* control : controls) {
        QVERIFY2(!accessibleName(control).isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
    }
    QCOMPARE(accessibleName(window->missedWords()), QStringLiteral("Words Missed Most Often"));
    QCOMPARE(accessibleName(window->practiseButton()), QStringLiteral("Practise These"));
    // The history holds a single test, so the chart's description reads "1 tests".
    QVERIFY(window->chart()->accessibleDescription().contains(QStringLiteral("1 tests")));
    // Tab goes round the three, in the order they stand.
    window->chart()->setFocus();
    QStringList visited;
    // Three Tab presses starting on the chart; after the third, focus must be back on the chart,
    // proving the order wraps round.
    for (int step = 0; step < 3; ++step) {
        visited.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, QStringList({"PointsChart", "MissedWords", "PractiseThese"}));
    QCOMPARE(QApplication::focusWidget(), window->chart());
}

void TestProgressWindow::aTestFinishedWhileOpenIsShownAtOnce()
{
    startWith(QByteArray());
    ProgressWindow* window = openProgress();
    QVERIFY(window->emptyNote()->isVisible());
    playTest(3);
    QCOMPARE(m_parts->testHistory().records().size(), 1);
    QVERIFY(!window->emptyNote()->isVisible());
    QVERIFY(window->chart()->isVisible());
    // playTest(3) misses 3 of the questions and gets the other 17 right, so the points are 17
    // right scores less 3 wrong ones.
    const int points = 17 * Quiz::rightPoints - 3 * Quiz::wrongPoints;
    QCOMPARE(window->chart()->tests().size(), 1);
    QCOMPARE(window->chart()->tests().first().points, points);
    QCOMPARE(window->summary()->text(), QStringLiteral("Tests: 1    Average of the last 1: %1")
                                            .arg(QLocale().toString(double(points), 'f', 1)));
    QCOMPARE(window->missedWords()->rowCount(), 3);
    QVERIFY(window->practiseButton()->isEnabled());
    // The note that had the keyboard went; the keyboard is not left on nothing.
    QVERIFY(QApplication::focusWidget() != window->emptyNote());
    // The file holds the test as played: its points, then the twenty words, the first three missed.
    const QStringList fields = QString::fromUtf8(fileBytes(TestHistory::filePath())).trimmed().split(u'\t');
    QCOMPARE(fields.size(), 2 + Quiz::questionsPerTest);
    QCOMPARE(fields[1], QString::number(points));
    QStringList missed;
    for (const QString& field : fields.mid(2)) {
        if (field.startsWith(u'-')) {
            missed.append(field.mid(1));
        }
    }
    // The missed words must be exactly the first three word fields, in the order played, matching
    // playTest(3).
    QCOMPARE(missed, fields.mid(2, 3).replaceInStrings(QStringLiteral("-"), QString()));
    QStringList practised = window->wordsToPractise();
    practised.sort();
    missed.sort();
    QCOMPARE(practised, missed);
}

void TestProgressWindow::closedWindowIsMadeAgainFromTheFile()
{
    startWith(line(1, 3, {QStringLiteral("-la gare")}));
    ProgressWindow* window = openProgress();
    QCOMPARE(window->chart()->tests().size(), 1);
    window->close();
    // Closing removes the window only later, so QTRY_VERIFY waits until the window set has dropped
    // it.
    QTRY_VERIFY(m_parts->windows().existingProgress() == nullptr);
    // The player adds to the file by hand meanwhile.
    writeFile(TestHistory::filePath(), fileBytes(TestHistory::filePath()) + line(2, 8, {QStringLiteral("-le quai")}));
    window = openProgress();
    QCOMPARE(window->chart()->tests().size(), 2);
    QCOMPARE(shownRows(window->missedWords()), QStringList({"la gare 1 1", "le quai 1 1"}));
}

// QTEST_MAIN creates the application object and runs every private slot in turn. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProgressWindow)
#include "test_progresswindow.moc"
