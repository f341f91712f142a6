/*
 * Runs the quiz window, where a test draws questions from the vocabulary and a practice round goes
 * over chosen words, both played with the same controls. Each action changes a few flags or the
 * quiz and practice objects, then calls showState, which works out the phase and sets every
 * control from it; only the answer box's list and text are set directly. Three single-shot timers
 * hide the banner, move on after a right answer and clear the last answer after a test. stopTimers
 * runs before a test or practice starts, on Quit and on closing, so an old timeout cannot act on a
 * new round.
 */
#include "quiz/MainWindow.h"

#include "BuildConfig.h"
#include "quiz/Sounds.h"
#include "quiz/Speech.h"
#include "vocabulary/Vocabulary.h"
#include "widgets/DefaultButton.h"
#include "widgets/Layout.h"
#include "widgets/UrlOpening.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using Layout::place;

namespace {

const QColor red(0xFF, 0x02, 0x14);

} // namespace

// showState runs last, because it reads controls that buildControls creates.
MainWindow::MainWindow(const Vocabulary& vocabulary, Sounds& sounds, Speech& speech, QWidget* parent)
    : QMainWindow(parent)
    , m_vocabulary(vocabulary)
    , m_sounds(sounds)
    , m_speech(speech)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tavelo"));
    // CustomizeWindowHint limits the frame to title, close and minimise, so the fixed-size window
    // offers no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::CustomizeWindowHint);
    buildControls();
    // With the content at a fixed size, this keeps the whole window from being resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showState();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    // Every control is placed at absolute coordinates inside this fixed 562 by 335 area.
    auto* content = new QWidget(this);
    content->setFixedSize(562, 335);
    setCentralWidget(content);

    // Every control is in bold Arial but the answer box. The controls take the font from the window's
    // content as they are made: set on each afterwards, it would lay each one out again.
    content->setFont(Layout::arial(font(), true));
    // Labels paint their own background and take no text selection; each helper returns its widget
    // so the caller can keep the ones it changes later.
    const auto label = [&](const char* name, QRect geometry, const QString& text, Qt::Alignment alignment) {
        auto* widget = place<QLabel>(content, name, geometry);
        widget->setText(text);
        widget->setAlignment(alignment | Qt::AlignVCenter);
        widget->setAutoFillBackground(true);
        widget->setTextInteractionFlags(Qt::NoTextInteraction);
        return widget;
    };
    // Red labels start hidden; showState decides when they appear.
    const auto redLabel = [&](const char* name, QRect geometry, const QString& text) {
        QLabel* widget = label(name, geometry, text, Qt::AlignHCenter);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, red);
        widget->setPalette(palette);
        widget->hide();
        return widget;
    };
    const auto button = [&](const char* name, QRect geometry, const QString& caption, void (MainWindow::*action)()) {
        return Layout::pushButton(content, name, geometry, caption, this, action);
    };
    // Every timer is single-shot and owned by the window: it fires once per start and is deleted
    // with the window.
    const auto timer = [&](const char* name, int period, void (MainWindow::*action)()) {
        auto* widget = new QTimer(this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setInterval(period);
        widget->setSingleShot(true);
        connect(widget, &QTimer::timeout, this, action);
        return widget;
    };

    // Created in the window's keyboard tab order.
    m_frenchWord = place<QLineEdit>(content, "FrenchWord", {134, 108, 300, 26});
    m_frenchWord->setReadOnly(true);
    m_frenchWord->setAlignment(Qt::AlignCenter);
    // Says the French word aloud; next to it, and next after it on the keyboard.
    m_sayIt = Layout::pushButton(content, "SayIt", {440, 108, 70, 26}, QStringLiteral("Say It"), &m_speech,
                                 &Speech::sayWordOnScreen);
    m_sayIt->setAccessibleName(QStringLiteral("Say the French word"));
    // Speech turns out to be unavailable the first time it is used.
    connect(&m_speech, &Speech::availabilityChanged, this, &MainWindow::showState);
    m_frenchCaption =
        label("FrenchCaption", {64, 82, 440, 20}, QStringLiteral("French word or phrase"), Qt::AlignHCenter);
    m_choicesHint = label("ChoicesHint", {146, 142, 277, 20}, QStringLiteral("Click to see multiple choice answers"),
                          Qt::AlignHCenter);
    m_myAnswer = button("MyAnswer", {435, 181, 100, 20}, QStringLiteral("My Answer"), &MainWindow::giveAnswer);
    label("PointsCaption", {432, 56, 60, 20}, QStringLiteral("Points:"), Qt::AlignRight);
    m_points = label("Points", {496, 56, 35, 20}, QStringLiteral("0"), Qt::AlignHCenter);
    button("Quit", {34, 56, 100, 20}, QStringLiteral("Quit"), &MainWindow::resetToIdle);
    m_startTest = button("StartTest", {34, 22, 100, 20}, QStringLiteral("Start Test"), &MainWindow::startTest);
    m_bannerLabel = redLabel("Banner", {193, 37, 180, 30}, QStringLiteral("Excellent!"));

    m_answerBox = place<QComboBox>(content, "AnswerBox", {166, 168, 237, 18});
    // Its line for typing, made by setEditable, takes this font.
    m_answerBox->setFont(Layout::arial(font(), false));
    m_answerBox->setEditable(true);
    // With no completer, and with typed text never added to the list, the list holds only the
    // current question's choices.
    m_answerBox->setCompleter(nullptr);
    m_answerBox->setInsertPolicy(QComboBox::NoInsert);
    // Room for every choice at once, without scrolling.
    m_answerBox->setMaxVisibleItems(QuestionDraw::choiceCount);
    // Typing and picking both change the edit text, so either may offer My Answer; showQuestion
    // blocks this while it refills the list.
    connect(m_answerBox, &QComboBox::editTextChanged, this, &MainWindow::offerAnswerButton);
    // Each caption names its field, for screen readers too.
    m_frenchCaption->setBuddy(m_frenchWord);
    m_choicesHint->setBuddy(m_answerBox);

    label("QuestionCaption", {428, 22, 64, 20}, QStringLiteral("Answer:"), Qt::AlignRight);
    m_questionNumber = label("QuestionNumber", {503, 22, 20, 20}, QStringLiteral("0"), Qt::AlignHCenter);
    // After a wrong last answer, the correct answer stays up for 5 seconds before clearLastAnswer
    // takes it down.
    m_endOfTestTimer = timer("EndOfTestTimer", 5000, &MainWindow::clearLastAnswer);
    m_correctAnswer = redLabel("CorrectAnswer", {134, 247, 300, 30}, QString());
    m_correctAnswerCaption =
        label("CorrectAnswerCaption", {184, 226, 200, 20}, QStringLiteral("Correct answer was"), Qt::AlignHCenter);
    m_correctAnswerCaption->hide();
    m_nextQuestion = button("NextQuestion", {435, 223, 100, 20}, QStringLiteral("Next"), &MainWindow::showNextQuestion);
    // The banner shows for 5 seconds; after a right answer the next question follows after 1
    // second.
    m_bannerTimer = timer("BannerTimer", 5000, &MainWindow::hideBanner);
    m_nextQuestionTimer = timer("NextQuestionTimer", 1000, &MainWindow::moveOnAfterRightAnswer);
    m_testOver = redLabel("TestOver", {428, 140, 119, 20}, QStringLiteral("Test Over!"));
    button("Support", {26, 286, 115, 20}, QStringLiteral("Support Orvane"), &MainWindow::openOrderPage);
    // showState sets this text and decides when it is shown.
    m_practiceLabel = label("PracticeRound", {150, 286, 276, 20}, QString(), Qt::AlignHCenter);
    m_practiceLabel->hide();
    // Shown while a finished test can be reviewed. It never takes the default from Start Test.
    m_review = button("Review", {435, 286, 100, 20}, QStringLiteral("Review"), &MainWindow::reviewRequested);
    m_review->setAccessibleName(QStringLiteral("Review the mistakes of the last test"));
    m_review->hide();
}

MainWindow::Phase MainWindow::phase() const
{
    // Checks go in order of precedence: a test waiting for enough words, then an active practice
    // round, then the quiz, where question 0 means no test since the last reset.
    if (m_starting) {
        return Phase::Starting;
    }
    if (m_practice.isActive()) {
        return m_practice.isAnswered() ? Phase::PracticeAnswered : Phase::PracticeAsking;
    }
    if (m_quiz.questionNumber() == 0) {
        return Phase::Idle;
    }
    if (m_quiz.isOver()) {
        return Phase::Over;
    }
    return m_quiz.isAnswered() ? Phase::Answered : Phase::Asking;
}

bool MainWindow::testInProgress() const
{
    const Phase now = phase();
    return now == Phase::Asking || now == Phase::Answered;
}

bool MainWindow::practiceInProgress() const
{
    const Phase now = phase();
    return now == Phase::PracticeAsking || now == Phase::PracticeAnswered;
}

const QString& MainWindow::currentFrench() const
{
    // Practice takes precedence while active, as in phase(), so the word, answer and choices come
    // from the round being played.
    return m_practice.isActive() ? m_practice.french() : m_quiz.french();
}

const QString& MainWindow::currentAnswer() const
{
    return m_practice.isActive() ? m_practice.correctAnswer() : m_quiz.correctAnswer();
}

const QStringList& MainWindow::currentChoices() const
{
    return m_practice.isActive() ? m_practice.choices() : m_quiz.choices();
}

// Every control as the phase and what is on the screen beside it have it. Only the answer box's list and
// text are set where they change, since the player types into them.
void MainWindow::showState()
{
    const Phase now = phase();
    // A practice round is played with the test's controls; it scores nothing, so the points stay at 0.
    const bool practising = now == Phase::PracticeAsking || now == Phase::PracticeAnswered;
    const bool asking = now == Phase::Asking || now == Phase::PracticeAsking;
    const bool answered = now == Phase::Answered || now == Phase::PracticeAnswered;
    const bool playing = asking || answered;
    // After a test ends, its last word stays on screen until it is cleared: at once after a right
    // answer, or by the end-of-test timer after a wrong one.
    const bool lastQuestionShown = now == Phase::Over && !m_lastQuestionCleared;

    m_points->setText(QString::number(m_quiz.points()));
    m_questionNumber->setText(QString::number(practising ? m_practice.questionNumber() : m_quiz.questionNumber()));
    // While a test waits for words, the captions stay up over an empty word box.
    m_frenchCaption->setVisible(playing || now == Phase::Starting);
    m_choicesHint->setVisible(playing || now == Phase::Starting);
    m_frenchWord->setText(playing || lastQuestionShown ? currentFrench() : QString());
    m_answerBox->setEnabled(playing || lastQuestionShown);
    // Speech is told the shown word each time, so Say It follows whatever speech reports it can
    // say, and turns off when the box is empty.
    m_speech.setWordOnScreen(m_frenchWord->text());
    m_sayIt->setEnabled(m_speech.canSayWordOnScreen());
    m_sayIt->setToolTip(m_speech.available() ? QStringLiteral("Say the French word aloud (Ctrl+L)")
                                             : m_speech.unavailableReason());

    // My Answer needs an open question and an answer picked or typed. Each button is made default
    // exactly when it is enabled, so Return presses whichever action comes next.
    const bool answerReady = asking && m_answerOffered;
    m_myAnswer->setEnabled(answerReady);
    m_myAnswer->setDefault(answerReady);
    m_nextQuestion->setEnabled(answered);
    m_nextQuestion->setDefault(answered);
    // Start Test stays available while waiting for words, so the screen looks the same as when
    // idle.
    const bool canStart = now == Phase::Idle || now == Phase::Starting || now == Phase::Over;
    m_startTest->setEnabled(canStart);
    m_startTest->setDefault(canStart);

    m_bannerLabel->setText(m_banner == Banner::Wrong ? QStringLiteral("Nope!") : QStringLiteral("Excellent!"));
    m_bannerLabel->setVisible(m_banner != Banner::None);
    m_correctAnswer->setText(m_correctAnswerShown ? currentAnswer() : QString());
    m_correctAnswer->setVisible(m_correctAnswerShown);
    m_correctAnswerCaption->setVisible(m_correctAnswerShown);
    m_testOver->setVisible(m_testOverShown);

    // For example, 1 word left reads "1 word left" and 3 read "3 words left"; after a round ends,
    // "Practice done!" stays until a reset or a new test or practice.
    const int wordsLeft = m_practice.wordsLeft();
    m_practiceLabel->setText(
        practising ? QStringLiteral("Practice round: %1 word%2 left").arg(wordsLeft).arg(wordsLeft == 1 ? "" : "s")
                   : QStringLiteral("Practice done!"));
    m_practiceLabel->setVisible(practising || m_practiceDone);
    m_review->setVisible(m_reviewAvailable);
}

void MainWindow::resetToIdle()
{
    // Quit: every flag and both rounds are cleared and the answer emptied; wentIdle is sent only
    // after the screen shows the idle state.
    stopTimers();
    m_quiz.reset();
    m_practice.reset();
    m_practiceDone = false;
    m_starting = false;
    m_answerOffered = false;
    m_banner = Banner::None;
    m_correctAnswerShown = false;
    m_testOverShown = false;
    m_lastQuestionCleared = false;
    m_answerBox->setEditText(QString());
    showState();
    emit wentIdle();
}

void MainWindow::startTest()
{
    // A timer armed in an earlier test must never touch this one, and its notices go with it.
    stopTimers();
    m_banner = Banner::None;
    m_correctAnswerShown = false;
    m_testOverShown = false;
    m_lastQuestionCleared = false;
    m_answerOffered = false;
    m_practice.reset();
    m_practiceDone = false;
    // The signal is sent before the quiz is reset and before the wait for enough words.
    emit testStarting();
    m_quiz.reset();
    m_starting = true;
    showState();
    // repaint draws the zeroed points at once, before a message box below can hold the screen.
    m_points->repaint();

    // Repeats until the vocabulary has enough rows: each pass tells the player and asks the owner
    // for more words. If the window starts closing meanwhile, it returns with the phase still
    // Starting.
    while (!Quiz::hasEnoughRows(m_vocabulary.rowCount())) {
        QMessageBox::information(this, QStringLiteral("Tavelo"),
                                 QStringLiteral("You must have at least %1 French words to play this game.  I will "
                                                "open the Maintenance window so that you can add more French words.")
                                     .arg(Quiz::minimumRows));
        emit moreWordsNeeded();
        if (m_closing) {
            return; // the program is ending; no test starts
        }
    }

    m_starting = false;
    m_quiz.start(m_vocabulary.rows());
    showQuestion();
    showState();
    m_answerBox->setFocus();
}

void MainWindow::showQuestion()
{
    // Refilling the list is not the player choosing: the answer starts empty and "My Answer" stays off
    // until the player picks or types one.
    {
        const QSignalBlocker quiet(m_answerBox);
        m_answerBox->clear();
        m_answerBox->addItems(currentChoices());
        // Index -1 and empty edit text leave no choice preselected.
        m_answerBox->setCurrentIndex(-1);
        m_answerBox->setEditText(QString());
    }
    m_answerOffered = false;
    m_answerBox->update();
    // Its French word is said as it appears, when the player asked for that.
    m_speech.sayNewWord(currentFrench());
}

void MainWindow::offerAnswerButton()
{
    // Text alone is not enough: once a question has taken its answer, a change to the box does not
    // offer My Answer again.
    if (!m_answerBox->currentText().isEmpty() && (m_quiz.canAnswer() || m_practice.canAnswer())) {
        m_answerOffered = true;
        showState();
    }
}

void MainWindow::giveAnswer()
{
    if (m_practice.isActive()) {
        answerPractice();
        return;
    }
    // Each question takes one answer, and a finished test takes none until the next Start Test.
    if (!m_quiz.canAnswer()) {
        return;
    }
    // The box's text is compared, whether it was picked from the list or typed.
    const bool right = m_quiz.answer(m_answerBox->currentText());
    m_answerOffered = false;
    m_banner = right ? Banner::Right : Banner::Wrong;
    m_bannerTimer->start();
    if (right) {
        m_sounds.play(Sound::RightAnswer);
        // A right answer moves on by itself after a second; a wrong one leaves the correct answer
        // up until Next is pressed.
        m_nextQuestionTimer->start();
    } else {
        m_sounds.play(Sound::WrongAnswer);
        m_correctAnswerShown = true;
        // On the last question, the correct answer stays until the end-of-test timer clears it.
        if (m_quiz.isOver()) {
            m_endOfTestTimer->start();
        }
    }
    if (!m_quiz.isOver()) {
        showState();
        return;
    }

    m_testOverShown = true;
    // A right last answer has no correct answer to show, so the box is cleared at once.
    if (right) {
        m_lastQuestionCleared = true;
        m_answerBox->setEditText(QString());
    }
    showState();
    // The result is sent after the screen shows the test as over.
    emit testFinished(m_quiz.result());
    // The keyboard is ready for the next test.
    m_startTest->setFocus();
}

void MainWindow::showNextQuestion()
{
    // Called by Next and by the 1-second timer; in any other phase it does nothing, so a late
    // timeout leaves the screen as it is.
    const Phase now = phase();
    if (now == Phase::PracticeAnswered) {
        m_practice.nextQuestion();
    } else if (now == Phase::Answered) {
        m_quiz.nextQuestion();
    } else {
        return;
    }
    m_banner = Banner::None;
    m_correctAnswerShown = false;
    {
        // Dropping the selection is not the player choosing, so it must not offer My Answer.
        const QSignalBlocker quiet(m_answerBox);
        m_answerBox->setCurrentIndex(-1);
    }
    showQuestion();
    showState();
}

bool MainWindow::startPractice(const QList<VocabularyRow>& words)
{
    // Refused for an empty list, during a test, or while a test waits for words; the caller gets
    // false and the window is left as it was.
    if (words.isEmpty() || testInProgress() || m_starting) {
        return false;
    }
    // Each practice question needs a full set of different choices drawn from the whole
    // vocabulary.
    if (!PracticeRound::hasEnoughChoices(words, m_vocabulary.rows())) {
        QMessageBox::information(this, QStringLiteral("Tavelo"),
                                 QStringLiteral("You must have at least %1 different English words to practise, so "
                                                "that every French word has %1 choices.  Add more French words in "
                                                "the Maintenance window.")
                                     .arg(QuestionDraw::choiceCount));
        return false;
    }
    // What a finished test left on the screen goes; its result has been reported already.
    stopTimers();
    // The Review button is left as the owner set it.
    m_quiz.reset();
    m_banner = Banner::None;
    m_correctAnswerShown = false;
    m_testOverShown = false;
    m_lastQuestionCleared = false;
    m_practiceDone = false;
    m_practice.start(words, m_vocabulary.rows());
    showQuestion();
    showState();
    m_answerBox->setFocus();
    return true;
}

void MainWindow::answerPractice()
{
    if (!m_practice.canAnswer()) {
        return;
    }
    const bool right = m_practice.answer(m_answerBox->currentText());
    m_answerOffered = false;
    m_banner = right ? Banner::Right : Banner::Wrong;
    m_bannerTimer->start();
    if (right) {
        m_sounds.play(Sound::RightAnswer);
    } else {
        m_sounds.play(Sound::WrongAnswer);
        m_correctAnswerShown = true;
    }
    // Mid-round, only a right answer moves on by itself; after a wrong one the player presses
    // Next.
    if (!m_practice.isOver()) {
        if (right) {
            m_nextQuestionTimer->start();
        }
        showState();
        return;
    }
    // The round ends on a right answer: the window says so and is at rest, ready for a test.
    m_practice.reset();
    m_practiceDone = true;
    m_answerBox->setEditText(QString());
    showState();
    m_startTest->setFocus();
}

void MainWindow::setReviewAvailable(bool available)
{
    m_reviewAvailable = available;
    // Stored, so that any later showState keeps the button as the owner set it.
    showState();
}

void MainWindow::clearLastAnswer()
{
    // The end-of-test timer's action: the last word and the correct answer go, and the answer box
    // is emptied.
    m_correctAnswerShown = false;
    m_lastQuestionCleared = true;
    m_answerBox->setEditText(QString());
    showState();
}

void MainWindow::hideBanner()
{
    m_banner = Banner::None;
    showState();
}

void MainWindow::moveOnAfterRightAnswer()
{
    showNextQuestion();
}

void MainWindow::takeDownTestOver()
{
    m_testOverShown = false;
    showState();
}

void MainWindow::openOrderPage()
{
    openOrTell(this, QUrl(QString::fromUtf8(BuildConfig::orderUrl)));
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Return presses the default button when pressOnReturn handles the key; every other key goes
    // to the base class.
    if (!DefaultButton::pressOnReturn(this, event)) {
        QMainWindow::keyPressEvent(event);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // m_mayEnd is asked only on the first close and may refuse it. Once closing has begun, later
    // close events are accepted without asking, and quit is requested only once.
    if (!m_closing && m_mayEnd && !m_mayEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_closing) {
        return;
    }
    m_closing = true;
    stopTimers();
    QApplication::quit();
}

void MainWindow::stopTimers()
{
    m_endOfTestTimer->stop();
    m_bannerTimer->stop();
    m_nextQuestionTimer->stop();
}
