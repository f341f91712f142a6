/*
 * Runs the quiz: a test of 20 questions drawn from the vocabulary window's rows, scored 5 for a
 * right answer and minus 1 for a wrong one. Progress and score live in Module1's shared variables:
 * Points, Question, Z, the word arrays and the flags. Start Test runs Setup, which copies the
 * vocabulary and draws the first question. Picking or typing an answer enables My Answer,
 * Enter_Action scores it, and Next or Timer3 draws the next one. After the twentieth answer
 * CheckScore decides whether the Congratulations window asks for a name. Closing the window saves
 * the settings and the vocabulary, then quits the application.
 */
#include "quiz/Window1.h"

#include "BuildConfig.h"
#include "app/DefaultButton.h"
#include "app/HelpPrinting.h"
#include "app/Layout.h"
#include "app/Menus.h"
#include "app/PlayerFiles.h"
#include "app/Preferences.h"
#include "app/SettingsFile.h"
#include "app/WindowRegistry.h"
#include "quiz/Module1.h"
#include "quiz/Sounds.h"
#include "scores/Congratulations.h"
#include "scores/GameScores.h"
#include "scores/HighScoreTable.h"
#include "vocabulary/Maintenance.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using Layout::place;

namespace {

// Setup keeps opening the vocabulary window until at least this many rows exist.
constexpr int minimumRows = 30;
// Enter_Action ends the test once Question reaches this count.
constexpr int questionsPerTest = 20;
// Example: 18 right and 2 wrong gives 18 × 5 − 2 × 1 = 88 points.
constexpr int rightPoints = 5;
constexpr int wrongPoints = 1;
// Shared by every label made through redLabel in buildControls.
const QColor red(0xFF, 0x02, 0x14);

void setDefault(QPushButton* button, bool isDefault)
{
    button->setDefault(isDefault);
}

} // namespace

// The random source comes seeded from QuestionDraw; seedRandom can replace the seed so a test
// replays a fixed run of questions.
Window1::Window1(QWidget* parent)
    : QMainWindow(parent)
    , m_random(QuestionDraw::seededRandom())
{
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Tavelo"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::CustomizeWindowHint);
    buildControls();
    // With a fixed-size constraint the window takes the central widget's fixed size and cannot be
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    AddMenuHandlers();
}

Window1::~Window1() = default;

// The lambdas give every control the bold font. Labels are opaque and not selectable, and red
// labels start hidden. Buttons are never auto-default, so only setDefault decides the Return
// target. Timers are single-shot, so each start fires once.
void Window1::buildControls()
{
    auto* content = new QWidget(this);
    content->setFixedSize(562, 335);
    setCentralWidget(content);

    const QFont bold = Layout::arial(font(), true);
    const auto label = [&](const char* name, QRect geometry, const QString& text, Qt::Alignment alignment) {
        auto* widget = place<QLabel>(content, name, geometry);
        widget->setText(text);
        widget->setFont(bold);
        widget->setAlignment(alignment | Qt::AlignVCenter);
        widget->setAutoFillBackground(true);
        widget->setTextInteractionFlags(Qt::NoTextInteraction);
        return widget;
    };
    const auto redLabel = [&](const char* name, QRect geometry, const QString& text) {
        QLabel* widget = label(name, geometry, text, Qt::AlignHCenter);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, red);
        widget->setPalette(palette);
        widget->hide();
        return widget;
    };
    const auto button = [&](const char* name, QRect geometry, const QString& caption, void (Window1::*action)()) {
        auto* widget = place<QPushButton>(content, name, geometry);
        widget->setText(caption);
        widget->setFont(bold);
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, action);
        return widget;
    };
    const auto timer = [&](const char* name, int period, void (Window1::*action)()) {
        auto* widget = new QTimer(this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setInterval(period);
        widget->setSingleShot(true);
        connect(widget, &QTimer::timeout, this, action);
        return widget;
    };

    // Created in the window's keyboard tab order.
    m_chosenWord = place<QLineEdit>(content, "ChosenWord", {134, 108, 300, 26});
    m_chosenWord->setReadOnly(true);
    m_chosenWord->setFont(bold);
    m_chosenWord->setAlignment(Qt::AlignCenter);
    m_staticText1 = label("StaticText1", {64, 82, 440, 20}, QStringLiteral("French word or phrase"), Qt::AlignHCenter);
    m_staticText2 = label("StaticText2", {146, 142, 277, 20}, QStringLiteral("Click to see multiple choice answers"),
                          Qt::AlignHCenter);
    m_enter = button("Enter", {435, 181, 100, 20}, QStringLiteral("My Answer"), &Window1::Enter_Action);
    label("StaticText5", {432, 56, 60, 20}, QStringLiteral("Points:"), Qt::AlignRight);
    m_nPoints = label("NPoints", {496, 56, 35, 20}, QStringLiteral("0"), Qt::AlignHCenter);
    button("Quit", {34, 56, 100, 20}, QStringLiteral("Quit"), &Window1::Quit_Action);
    m_startTest = button("StartTest", {34, 22, 100, 20}, QStringLiteral("Start Test"), &Window1::StartTest_Action);
    m_startTest->setDefault(true);
    m_banner = redLabel("Banner", {193, 37, 180, 30}, QStringLiteral("Excellent!"));

    m_comboBox1 = place<QComboBox>(content, "ComboBox1", {166, 168, 237, 18});
    // Editable with no completer and no insertion, so typed text stays free text and is compared
    // as it stands with the correct answer.
    m_comboBox1->setEditable(true);
    m_comboBox1->setCompleter(nullptr);
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_comboBox1->setFont(Layout::arial(font(), false));
    // The list shows every choice without scrolling.
    m_comboBox1->setMaxVisibleItems(QuestionDraw::choiceCount);
    connect(m_comboBox1, &QComboBox::editTextChanged, this, &Window1::ComboBox1_TextChanged);

    label("StaticText9", {428, 22, 64, 20}, QStringLiteral("Answer:"), Qt::AlignRight);
    m_questionNo = label("QuestionNo", {503, 22, 20, 20}, QStringLiteral("0"), Qt::AlignHCenter);
    // Timer1 clears the last question's display 5 s after a wrong final answer. Timer2 hides the
    // banner after 5 s. Timer3 moves on 1 s after a right answer.
    m_timer1 = timer("Timer1", 5000, &Window1::Timer1_Action);
    m_answer = redLabel("Answer", {134, 247, 300, 30}, QString());
    m_label = label("Label", {184, 226, 200, 20}, QStringLiteral("Correct answer was"), Qt::AlignHCenter);
    m_label->hide();
    m_nextQuestion = button("NextQuestion", {435, 223, 100, 20}, QStringLiteral("Next"), &Window1::NextQuestion_Action);
    m_timer2 = timer("Timer2", 5000, &Window1::Timer2_Action);
    m_timer3 = timer("Timer3", 1000, &Window1::Timer3_Action);
    m_testOver = redLabel("TestOver", {428, 140, 119, 20}, QStringLiteral("Test Over!"));
    button("Support", {26, 286, 115, 20}, QStringLiteral("Support Orvane"), &Window1::Support_Action);
}

// The sound setting is read before Initialize resets the board.
void Window1::Event_Open()
{
    getPlist();
    Initialize();
    setDefault(m_startTest, true);
    setDefault(m_enter, false);
    m_answer->hide();
    m_label->hide();
}

// Also what Quit does: it abandons any test in progress, zeroes the points and question number,
// and leaves only Start Test enabled.
void Window1::Initialize()
{
    stopTimers();
    m_comboBox1->setEnabled(false);
    Module1::Points = 0;
    showPoints();
    Module1::Question = 0;
    m_questionNo->setText(QStringLiteral("0"));
    setDefault(m_startTest, true);
    m_startTest->setEnabled(true);
    setDefault(m_nextQuestion, false);
    m_nextQuestion->setEnabled(false);
    setDefault(m_enter, false);
    m_enter->setEnabled(false);
    m_chosenWord->clear();
    m_comboBox1->setEditText(QString());
    m_testOver->hide();

    // The High Scores window is moved to its place and kept hidden until a test ends.
    GameScores* scores = Windows::get<GameScores>();
    Layout::moveTo(scores, 740, 70);
    scores->hide();

    m_answer->hide();
    m_banner->hide();
    m_label->hide();
    m_staticText1->hide();
    m_staticText2->hide();
    Module1::AnswerGivenFlag = false;
}

void Window1::StartTest_Action()
{
    // A timer armed in an earlier test must never touch this one, and its notices go with it.
    stopTimers();
    m_banner->hide();
    m_answer->hide();
    m_label->hide();
    Windows::get<Maintenance>()->hide();
    m_staticText1->show();
    m_staticText2->show();
    Module1::Points = 0;
    Module1::Question = 0;
    showPoints();
    // Paints the zero at once rather than at the next pass of the event loop.
    m_nPoints->repaint();
    Module1::AnswerGivenFlag = false;
    m_testOver->hide();
    Setup();
}

// Copies the vocabulary into Module1's arrays and draws the first question. Z starts as the row
// count and falls by one with each question drawn.
void Window1::Setup()
{
    Maintenance* vocabulary = Windows::get<Maintenance>();
    Module1::Z = vocabulary->rowCount();
    // The message and the modal vocabulary window repeat until there are enough rows.
    while (Module1::Z < minimumRows) {
        QMessageBox::information(this, QStringLiteral("Tavelo"),
                                 QStringLiteral("You must have at least 30 French words to play this game.  I will "
                                                "open the Maintenance window so that you can add more French words."));
        vocabulary->showModally();
        // Closing the main window while the vocabulary window is open sets m_closing, which ends
        // the loop here.
        if (m_closing) {
            return; // the program is ending; no test starts
        }
        // The player may have added or removed rows, so the count is read again.
        Module1::Z = vocabulary->rowCount();
    }

    // The whole vocabulary takes part, however long it is.
    Module1::WordArray.clear();
    Module1::DescriptionArray.clear();
    Module1::WordArray.reserve(Module1::Z);
    Module1::DescriptionArray.reserve(Module1::Z);
    for (int i = 0; i < Module1::Z; ++i) {
        Module1::WordName = vocabulary->cell(i, 0);
        Module1::Description = vocabulary->cell(i, 1);
        Module1::WordArray.append(Module1::WordName);
        Module1::DescriptionArray.append(Module1::Description);
    }
    // Sized to the vocabulary for QuestionDraw::take, which receives it with the word arrays.
    Module1::NumberArray.resize(Module1::Z);

    HandleChoices();
    m_comboBox1->setEnabled(true);
    m_comboBox1->setFocus();
    setDefault(m_startTest, false);
    m_startTest->setEnabled(false);
    setDefault(m_nextQuestion, false);
    // The first question becomes number 1.
    Module1::Question += 1;
    m_questionNo->setText(QString::number(Module1::Question));
}

void Window1::HandleChoices()
{
    // The draw uses the shared arrays and this window's random source, so a seeded run repeats.
    const QuestionDraw::Question question =
        QuestionDraw::take(Module1::WordArray, Module1::DescriptionArray, Module1::NumberArray, m_random);
    Module1::Z -= 1;
    m_chosenWord->setText(question.french);
    Module1::CorrectAnswer = question.answer;

    // Refilling the list is not the player choosing: the answer starts empty and "My Answer" stays off
    // until the player picks or types one.
    {
        const QSignalBlocker quiet(m_comboBox1);
        m_comboBox1->clear();
        m_comboBox1->addItems(question.choices);
        m_comboBox1->setCurrentIndex(-1);
        m_comboBox1->setEditText(QString());
    }
    m_comboBox1->update();
}

// AnswerGivenFlag keeps a change of text after answering from enabling My Answer again.
void Window1::ComboBox1_TextChanged()
{
    if (!m_comboBox1->currentText().isEmpty() && !Module1::AnswerGivenFlag) {
        m_enter->setEnabled(true);
        setDefault(m_enter, true);
    }
}

// The answer counts as right only when the combo box text equals CorrectAnswer exactly.
void Window1::Enter_Action()
{
    Module1::AnswerGivenFlag = true;
    const bool right = m_comboBox1->currentText() == Module1::CorrectAnswer;
    if (right) {
        m_timer2->start();
        m_banner->setText(QStringLiteral("Excellent!"));
        m_banner->show();
        Module1::Points += rightPoints;
        showPoints();
        Sounds::play(Sound::OK3);
        // After a right answer Timer3 moves on to the next question after 1 s, unless Next has
        // been disabled by then.
        m_timer3->start();
    } else {
        Sounds::play(Sound::Laser);
        m_answer->setText(Module1::CorrectAnswer);
        // True only on the twentieth question, whose display Timer1 clears 5 s later.
        if (Module1::Question > questionsPerTest - 1) {
            m_timer1->start();
        }
        m_timer2->start();
        m_banner->setText(QStringLiteral("Nope!"));
        m_banner->show();
        m_answer->show();
        m_label->show();
        Module1::Points -= wrongPoints;
        showPoints();
    }
    m_enter->setEnabled(false);

    // The test ends here. After a right final answer the board clears at once; after a wrong one
    // it waits for Timer1, so the correct answer stays readable.
    if (Module1::Question == questionsPerTest) {
        m_testOver->show();
        if (m_comboBox1->currentText() == Module1::CorrectAnswer) {
            m_comboBox1->setEditText(QString());
            m_comboBox1->setEnabled(false);
            m_chosenWord->clear();
        }
        // NewHighScoreFlag is read straight after, so CheckScore must run first.
        CheckScore();
        if (Module1::NewHighScoreFlag) {
            Sounds::play(Sound::Applause);
            Congratulations* dialog = Windows::get<Congratulations>();
            // The same dialog serves every test, so UniqueConnection keeps a repeat connection
            // from piling up.
            connect(dialog, &Congratulations::nameEntered, this, &Window1::hideTestOver, Qt::UniqueConnection);
            Layout::moveTo(dialog, 600, 70);
            Layout::bringToFront(dialog);
        }
        setDefault(m_nextQuestion, false);
        m_nextQuestion->setEnabled(false);
        setDefault(m_startTest, true);
        m_startTest->setEnabled(true);
        m_staticText1->hide();
        m_staticText2->hide();
    } else {
        setDefault(m_nextQuestion, true);
        m_nextQuestion->setEnabled(true);
    }
    setDefault(m_enter, false);
    m_enter->setEnabled(false);
}

// Sets NewHighScoreFlag only when the points are above zero and beat the tenth row's score, as
// judged by HighScoreTable::qualifies.
void Window1::CheckScore()
{
    Module1::NewHighScoreFlag = false;
    if (Module1::Points <= 0) {
        return;
    }
    // A High Scores window the player closed comes back, read anew from its file, where it appears.
    const bool existed = Windows::existing<GameScores>() != nullptr;
    GameScores* scores = Windows::get<GameScores>();
    if (!existed) {
        scores->show();
    }
    // Row 9, column 1 is the tenth place's score.
    const QString tenth = scores->cellText(9, 1);
    Module1::NewHighScoreFlag = HighScoreTable::qualifies(Module1::Points, tenth);
}

void Window1::NextQuestion_Action()
{
    setDefault(m_nextQuestion, false);
    m_nextQuestion->setEnabled(false);
    Module1::Question += 1;
    m_questionNo->setText(QString::number(Module1::Question));
    {
        // Clearing the selection is not the player answering, so the combo box's signals are held
        // back.
        const QSignalBlocker quiet(m_comboBox1);
        m_comboBox1->setCurrentIndex(-1);
    }
    m_chosenWord->clear();
    m_banner->hide();
    m_label->hide();
    m_answer->hide();
    // Reset before HandleChoices so the next pick can enable My Answer.
    Module1::AnswerGivenFlag = false;
    HandleChoices();
}

void Window1::Timer1_Action()
{
    m_answer->hide();
    m_label->hide();
    m_comboBox1->setEditText(QString());
    m_comboBox1->setEnabled(false);
    m_chosenWord->clear();
}

void Window1::Timer2_Action()
{
    m_banner->hide();
}

// Next is enabled only after an answer in mid-test. After the last question, or once the player
// has clicked Next already, it is disabled and this does nothing.
void Window1::Timer3_Action()
{
    if (m_nextQuestion->isEnabled()) {
        NextQuestion_Action();
    }
}

// Resets the board; the window stays open.
void Window1::Quit_Action()
{
    Initialize();
}

void Window1::Support_Action()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(BuildConfig::orderUrl)));
}

void Window1::getPlist()
{
    // A file that could not be made or read leaves sound on, as for a new player.
    const std::optional<QStringList> lines =
        PlayerFiles::readOrCreate(Preferences::filePath(Preferences::settingsFile), SettingsFile::lines(true));
    // Module1::SoundFlag and the menu's Sound item are set from the same value.
    const bool soundOn = lines ? SettingsFile::soundOn(*lines) : true;
    Module1::SoundFlag = soundOn;
    MenuBar1::instance()->showSound(soundOn);
}

void Window1::AddMenuHandlers()
{
    Commands::registerForWindow(this, QStringLiteral("FilePrintHelp"), [this] { _FilePrintHelp_Action(); });
}

bool Window1::_FilePrintHelp_Action()
{
    HelpPrinting::printHelp();
    return true;
}

// Writes the current SoundFlag in the settings file's format.
bool Window1::savePlist()
{
    return PlayerFiles::save(this, Preferences::filePath(Preferences::settingsFile),
                             SettingsFile::lines(Module1::SoundFlag));
}

void Window1::keyPressEvent(QKeyEvent* event)
{
    // Return goes to DefaultButton first; keys it does not handle reach the base class.
    if (!DefaultButton::pressOnReturn(this, event)) {
        QMainWindow::keyPressEvent(event);
    }
}

void Window1::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A second close event during quitting does nothing more.
    if (m_closing) {
        return;
    }
    m_closing = true;
    // Timers stop first, so none fires on a window that is shutting down.
    stopTimers();
    savePlist();
    Maintenance* vocabulary = Windows::get<Maintenance>();
    vocabulary->savePlist1();
    // Quitting closes every open window; the vocabulary window, which otherwise only hides, must let
    // itself be closed now, or the program would go on without its main window.
    vocabulary->allowClose();
    QApplication::quit();
}

// Every timer is stopped, so none from an earlier test or a closing window runs.
void Window1::stopTimers()
{
    m_timer1->stop();
    m_timer2->stop();
    m_timer3->stop();
}

void Window1::showPoints()
{
    m_nPoints->setText(QString::number(Module1::Points));
}

// Connected to Congratulations::nameEntered once the name is entered.
void Window1::hideTestOver()
{
    m_testOver->hide();
}
