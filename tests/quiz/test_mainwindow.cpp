#include "TestSupport.h"

#include "common/Preferences.h"
#include "common/Settings.h"
#include "common/WindowRegistry.h"
#include "quiz/MainWindow.h"
#include "quiz/Sounds.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryDialog.h"
#include "vocabulary/VocabularyModel.h"
#include "vocabulary/VocabularyWindow.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

using namespace TestSupport;

namespace {

// A vocabulary whose rows are easy to check: "word7" means "mot7".
QByteArray vocabulary(int rows)
{
    QByteArray bytes;
    for (int i = 0; i < rows; ++i) {
        bytes += QStringLiteral("word%1\tmot%1\n").arg(i).toUtf8();
    }
    return bytes;
}

} // namespace

// Plays whole tests through the main window's controls.
class TestMainWindow : public QObject
{
    Q_OBJECT

public slots:
    void openUrl(const QUrl& url) { m_opened.append(url); }

private slots:
    void init();
    void cleanup();

    void idleStateAfterOpening();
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
    void soundOffPlaysNothingAndChangesNothingElse();
    void supportOpensTheOrderPage();
    void finishedTestTakesNoMoreAnswers();
    void focusGoesToStartTestWhenATestEnds();
    void answersMatchHoweverTheirAccentsAreEncoded();
    void topTenIsJudgedAgainstTheTenthRow_data();
    void topTenIsJudgedAgainstTheTenthRow();

private:
    void openWith(int rows);
    void start() { click("StartTest"); }
    void click(const char* name) { child<QPushButton>(m_window, name)->click(); }
    QComboBox* combo() { return child<QComboBox>(m_window, "AnswerBox"); }
    QString text(const char* label) { return child<QLabel>(m_window, label)->text(); }
    bool shown(const char* name) { return child<QWidget>(m_window, name)->isVisibleTo(m_window); }
    bool enabled(const char* name) { return child<QWidget>(m_window, name)->isEnabled(); }
    bool isDefault(const char* name) { return child<QPushButton>(m_window, name)->isDefault(); }
    QString rightAnswer() { return child<QLineEdit>(m_window, "FrenchWord")->text().replace("mot", "word"); }
    QString wrongAnswer();
    void choose(const QString& item);
    void answer(bool right);
    void playTest(int wrongAnswers);

    std::unique_ptr<PreferencesFolder> m_prefs;
    MainWindow* m_window = nullptr;
    QList<QUrl> m_opened;
};

void TestMainWindow::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    Settings::instance().reset();
    Sounds::resetForTesting();
    m_opened.clear();
}

void TestMainWindow::cleanup()
{
    cancelPendingAnswers();
    QDesktopServices::unsetUrlHandler("https");
    Windows::discard<NameEntryDialog>();
    Windows::discard<HighScoresWindow>();
    Windows::discard<MainWindow>();
    Windows::discard<VocabularyWindow>();
    m_window = nullptr;
    m_prefs.reset();
}

void TestMainWindow::openWith(int rows)
{
    m_prefs->write(Preferences::vocabularyFile, vocabulary(rows));
    m_window = Windows::get<MainWindow>();
    m_window->setVocabulary(Windows::get<VocabularyWindow>());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

QString TestMainWindow::wrongAnswer()
{
    for (int i = 0; i < combo()->count(); ++i) {
        if (combo()->itemText(i) != rightAnswer()) {
            return combo()->itemText(i);
        }
    }
    return QStringLiteral("nothing like it");
}

void TestMainWindow::choose(const QString& item)
{
    const int index = combo()->findText(item, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(item + " is not among the choices"));
    combo()->setCurrentIndex(index);
}

void TestMainWindow::answer(bool right)
{
    choose(right ? rightAnswer() : wrongAnswer());
    QVERIFY(enabled("MyAnswer"));
    click("MyAnswer");
}

void TestMainWindow::idleStateAfterOpening()
{
    openWith(40);
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(text("QuestionNumber"), QString("0"));
    QVERIFY(enabled("StartTest") && isDefault("StartTest"));
    QVERIFY(!enabled("MyAnswer") && !isDefault("MyAnswer"));
    QVERIFY(!enabled("NextQuestion"));
    QVERIFY(!enabled("AnswerBox"));
    for (const char* hidden :
         {"Banner", "CorrectAnswer", "CorrectAnswerCaption", "TestOver", "FrenchCaption", "ChoicesHint"}) {
        QVERIFY2(!shown(hidden), hidden);
    }
    QVERIFY(Windows::existing<HighScoresWindow>() != nullptr);
    QVERIFY(!Windows::existing<HighScoresWindow>()->isVisible());
    QVERIFY(!Windows::existing<VocabularyWindow>()->isVisible());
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
        QCOMPARE(text("Points"), QString::number(question * 5));
        if (question < 20) {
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

    NameEntryDialog* dialog = Windows::existing<NameEntryDialog>();
    QVERIFY2(dialog != nullptr && dialog->isVisible(), "a top-ten score asks for a name");
    QCOMPARE(dialog->geometry().topLeft(), QPoint(600, 70));
    QCOMPARE(Sounds::startedCount(Sound::Applause), 1);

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
            QCOMPARE(text("Points"), QString("-2"));
        }
        if (question < 20) {
            click("NextQuestion");
        }
    }
    QCOMPARE(text("Points"), QString("-20"));
    QVERIFY(shown("TestOver"));
    QVERIFY(Windows::existing<NameEntryDialog>() == nullptr);
    QCOMPARE(Sounds::startedCount(Sound::Applause), 0);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 20);
}

void TestMainWindow::thirtyRowsRunAllTwentyQuestions()
{
    openWith(30);
    start();
    QSet<QString> asked;
    for (int question = 1; question <= 20; ++question) {
        const QString right = rightAnswer();
        QVERIFY2(!asked.contains(right), qPrintable(right + " asked twice"));
        for (int i = 0; i < combo()->count(); ++i) {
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
    QCOMPARE(text("Points"), QString::number(10 * 5 - 10));
}

void TestMainWindow::rightAnswerStandsOnceAmongTenItems()
{
    openWith(200);
    start();
    for (int question = 1; question <= 20; ++question) {
        QStringList items;
        for (int i = 0; i < combo()->count(); ++i) {
            items.append(combo()->itemText(i));
        }
        QCOMPARE(items.size(), 10);
        QCOMPARE(QSet<QString>(items.cbegin(), items.cend()).size(), 10);
        QCOMPARE(items.count(rightAnswer()), 1);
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
    openWith(29);
    VocabularyWindow* maintenance = Windows::get<VocabularyWindow>();
    QStringList messages;
    int rounds = 0;
    // First round: close the window without adding anything; second round: add a row, then close.
    std::function<void(QWidget*)> answerBox = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        messages.append(box->text());
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        whenModal([&](QWidget* window) {
            QCOMPARE(window, maintenance);
            ++rounds;
            if (rounds == 2) {
                maintenance->vocabulary()->appendRow(QStringLiteral("extra"));
                maintenance->vocabulary()->setCell(29, 1, QStringLiteral("en plus"));
            } else {
                whenModal(answerBox);
            }
            child<QPushButton>(maintenance, "CloseWindow")->click();
        });
    };
    whenModal(answerBox);
    start();
    QCOMPARE(rounds, 2);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.first(), QString("You must have at least 30 French words to play this game.  I will open the "
                                       "Maintenance window so that you can add more French words."));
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
    QCOMPARE(text("Points"), QString("25"));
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
    click("NextQuestion");
    QCOMPARE(text("QuestionNumber"), QString("2"));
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
    QCOMPARE(text("Points"), QString("-1"));
    QVERIFY(enabled("NextQuestion") && isDefault("NextQuestion"));
    QTest::qWait(1300);
    QCOMPARE(text("QuestionNumber"), QString("1"));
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
    choose(rightAnswer().isEmpty() ? QString() : combo()->itemText((combo()->currentIndex() + 1) % 10));
    QVERIFY(!enabled("MyAnswer"));
}

void TestMainWindow::typedTextIsAnswerButNeverAnItem()
{
    openWith(40);
    start();
    QTest::keyClicks(combo()->lineEdit(), "my own guess");
    QVERIFY(enabled("MyAnswer") && isDefault("MyAnswer"));
    QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
    QCOMPARE(text("Banner"), QString("Nope!"));
    QCOMPARE(combo()->count(), 10);
    QCOMPARE(combo()->findText("my own guess"), -1);

    click("NextQuestion");
    QTest::keyClicks(combo()->lineEdit(), rightAnswer());
    click("MyAnswer");
    QCOMPARE(text("Banner"), QString("Excellent!"));
}

void TestMainWindow::wrongLastAnswerClearsAfterFiveSecondsUnlessANewTestStarts()
{
    openWith(40);
    start();
    for (int question = 1; question <= 20; ++question) {
        answer(question < 20);
        if (question < 20) {
            click("NextQuestion");
        }
    }
    QVERIFY(shown("TestOver") && shown("CorrectAnswer"));
    QVERIFY(enabled("AnswerBox"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown("CorrectAnswer"), 6500);
    QVERIFY(!shown("CorrectAnswerCaption"));
    QVERIFY(!enabled("AnswerBox"));
    QCOMPARE(combo()->currentText(), QString());
    QCOMPARE(child<QLineEdit>(m_window, "FrenchWord")->text(), QString());

    // Again, but a new test starts at once: its first question must stay.
    Windows::discard<NameEntryDialog>();
    for (int question = 1; question <= 20; ++question) {
        if (question == 1) {
            start();
        }
        answer(false);
        if (question < 20) {
            click("NextQuestion");
        }
    }
    start();
    QVERIFY(!shown("TestOver"));
    const QString first = child<QLineEdit>(m_window, "FrenchWord")->text();
    QVERIFY(!first.isEmpty());
    QTest::qWait(5500);
    QCOMPARE(child<QLineEdit>(m_window, "FrenchWord")->text(), first);
    QVERIFY(enabled("AnswerBox"));
    answer(true);
    QCOMPARE(text("Points"), QString("5"));
}

void TestMainWindow::quitInTheMiddleResets()
{
    openWith(40);
    start();
    answer(true);
    click("NextQuestion");
    answer(false);
    Windows::get<HighScoresWindow>()->show();
    click("Quit");
    QCOMPARE(text("Points"), QString("0"));
    QCOMPARE(text("QuestionNumber"), QString("0"));
    QVERIFY(!enabled("AnswerBox"));
    QCOMPARE(combo()->currentText(), QString());
    QVERIFY(!Windows::get<HighScoresWindow>()->isVisible());
    QVERIFY(enabled("StartTest") && isDefault("StartTest"));
    QTest::qWait(1300);
    QCOMPARE(text("QuestionNumber"), QString("0"));
    QVERIFY(m_window->isVisible());
}

void TestMainWindow::keyboardAlonePlaysATest()
{
    openWith(40);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_Return);
    QCOMPARE(text("QuestionNumber"), QString("1"));
    QVERIFY(combo()->hasFocus());
    for (int question = 1; question <= 20; ++question) {
        QTest::keyClicks(combo()->lineEdit(), rightAnswer());
        QVERIFY(isDefault("MyAnswer"));
        QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
        QCOMPARE(text("Points"), QString::number(question * 5));
        if (question < 20) {
            QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
            QCOMPARE(text("QuestionNumber"), QString::number(question + 1));
        }
    }
    QVERIFY(shown("TestOver"));
}

void TestMainWindow::soundOffPlaysNothingAndChangesNothingElse()
{
    openWith(40);
    Settings::instance().setSoundOn(false);
    start();
    answer(true);
    QCOMPARE(text("Banner"), QString("Excellent!"));
    QCOMPARE(text("Points"), QString("5"));
    click("NextQuestion");
    answer(false);
    QCOMPARE(text("Points"), QString("4"));
    QCOMPARE(Sounds::startedCount(Sound::OK3), 0);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 0);

    Settings::instance().setSoundOn(true);
    click("NextQuestion");
    answer(true);
    QCOMPARE(Sounds::startedCount(Sound::OK3), 1);
    QCOMPARE(Sounds::startedCount(Sound::Laser), 0);
}

void TestMainWindow::supportOpensTheOrderPage()
{
    QDesktopServices::setUrlHandler("https", this, "openUrl");
    openWith(40);
    start();
    answer(true);
    click("Support");
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened.first().query().endsWith("&lang=en"));
    QCOMPARE(text("Points"), QString("5"));
    QVERIFY(enabled("NextQuestion"));
}

void TestMainWindow::playTest(int wrongAnswers)
{
    start();
    for (int question = 1; question <= 20; ++question) {
        answer(question <= 20 - wrongAnswers);
        if (question < 20) {
            click("NextQuestion");
        }
    }
}

void TestMainWindow::finishedTestTakesNoMoreAnswers()
{
    openWith(40);
    playTest(1); // 94 points, a wrong last answer: the answer box stays open for five seconds
    NameEntryDialog* dialog = Windows::existing<NameEntryDialog>();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QTest::keyClicks(child<QLineEdit>(dialog, "NameField"), "Jean");
    child<QPushButton>(dialog, "Enter")->click();
    QVERIFY(!dialog->isVisible());

    // The box is still open, but the test is over: picking an item offers no answer, and none counts.
    QVERIFY(enabled("AnswerBox"));
    choose(combo()->itemText(0));
    QVERIFY(!enabled("MyAnswer"));
    m_window->giveAnswer();
    QCOMPARE(text("Points"), QString("94"));
    QCOMPARE(m_window->quiz().points(), 94);
    QVERIFY2(!dialog->isVisible(), "the name was asked for twice");
    QCOMPARE(fileBytes(m_prefs->path(Preferences::highScoreFile)).count("Jean\t94"), 1);
}

void TestMainWindow::focusGoesToStartTestWhenATestEnds()
{
    openWith(40);
    playTest(20);
    QCOMPARE(m_window->focusWidget(), child<QWidget>(m_window, "StartTest"));
}

void TestMainWindow::answersMatchHoweverTheirAccentsAreEncoded()
{
    // Every row's answer is written with a combining accent; the player types the precomposed letter.
    QByteArray rows;
    for (int i = 0; i < 30; ++i) {
        rows += QStringLiteral("cafe\u0301%1\tmot%1\n").arg(i).toUtf8();
    }
    m_prefs->write(Preferences::vocabularyFile, rows);
    m_window = Windows::get<MainWindow>();
    m_window->setVocabulary(Windows::get<VocabularyWindow>());
    m_window->show();
    start();
    const QString number = child<QLineEdit>(m_window, "FrenchWord")->text().mid(3);
    combo()->setEditText(QStringLiteral("caf\u00e9") + number);
    click("MyAnswer");
    QCOMPARE(text("Banner"), QString("Excellent!"));
    QCOMPARE(text("Points"), QString("5"));
}

void TestMainWindow::topTenIsJudgedAgainstTheTenthRow_data()
{
    QTest::addColumn<QByteArray>("scores");
    QTest::addColumn<bool>("asksForName");
    const auto table = [](int first, int tenth) {
        QByteArray bytes = QByteArray("top\t") + QByteArray::number(first) + '\n';
        for (int row = 2; row <= 9; ++row) {
            bytes += "mid\t" + QByteArray::number(first - row) + '\n';
        }
        return bytes + "last\t" + QByteArray::number(tenth) + '\n';
    };
    QTest::addRow("beats_the_tenth_not_the_first") << table(100, 10) << true;
    QTest::addRow("ties_the_tenth") << table(100, 94) << false;
    QTest::addRow("just_beats_the_tenth") << table(100, 93) << true;
}

void TestMainWindow::topTenIsJudgedAgainstTheTenthRow()
{
    QFETCH(QByteArray, scores);
    QFETCH(bool, asksForName);
    m_prefs->write(Preferences::highScoreFile, scores);
    openWith(40);
    playTest(1);
    QCOMPARE(text("Points"), QString("94"));
    NameEntryDialog* dialog = Windows::existing<NameEntryDialog>();
    QCOMPARE(dialog != nullptr && dialog->isVisible(), asksForName);
    QCOMPARE(Sounds::startedCount(Sound::Applause), asksForName ? 1 : 0);
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
