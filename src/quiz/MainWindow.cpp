#include "quiz/MainWindow.h"

#include "BuildConfig.h"
#include "common/DefaultButton.h"
#include "common/Layout.h"
#include "common/Settings.h"
#include "common/WindowRegistry.h"
#include "quiz/Sounds.h"
#include "scores/HighScoreTable.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryDialog.h"
#include "vocabulary/VocabularyStore.h"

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

const QColor red(0xFF, 0x02, 0x14);

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tavelo"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::CustomizeWindowHint);
    buildControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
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
    const auto button = [&](const char* name, QRect geometry, const QString& caption, void (MainWindow::*action)()) {
        auto* widget = place<QPushButton>(content, name, geometry);
        widget->setText(caption);
        widget->setFont(bold);
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, action);
        return widget;
    };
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
    m_frenchWord->setFont(bold);
    m_frenchWord->setAlignment(Qt::AlignCenter);
    m_frenchCaption =
        label("FrenchCaption", {64, 82, 440, 20}, QStringLiteral("French word or phrase"), Qt::AlignHCenter);
    m_choicesHint = label("ChoicesHint", {146, 142, 277, 20}, QStringLiteral("Click to see multiple choice answers"),
                          Qt::AlignHCenter);
    m_myAnswer = button("MyAnswer", {435, 181, 100, 20}, QStringLiteral("My Answer"), &MainWindow::giveAnswer);
    label("PointsCaption", {432, 56, 60, 20}, QStringLiteral("Points:"), Qt::AlignRight);
    m_points = label("Points", {496, 56, 35, 20}, QStringLiteral("0"), Qt::AlignHCenter);
    button("Quit", {34, 56, 100, 20}, QStringLiteral("Quit"), &MainWindow::resetToIdle);
    m_startTest = button("StartTest", {34, 22, 100, 20}, QStringLiteral("Start Test"), &MainWindow::startTest);
    m_startTest->setDefault(true);
    m_banner = redLabel("Banner", {193, 37, 180, 30}, QStringLiteral("Excellent!"));

    m_answerBox = place<QComboBox>(content, "AnswerBox", {166, 168, 237, 18});
    m_answerBox->setEditable(true);
    m_answerBox->setCompleter(nullptr);
    m_answerBox->setInsertPolicy(QComboBox::NoInsert);
    m_answerBox->setFont(Layout::arial(font(), false));
    m_answerBox->setMaxVisibleItems(QuestionDraw::choiceCount);
    connect(m_answerBox, &QComboBox::editTextChanged, this, &MainWindow::offerAnswerButton);
    // Each caption names its field, for screen readers too.
    m_frenchCaption->setBuddy(m_frenchWord);
    m_choicesHint->setBuddy(m_answerBox);

    label("QuestionCaption", {428, 22, 64, 20}, QStringLiteral("Answer:"), Qt::AlignRight);
    m_questionNumber = label("QuestionNumber", {503, 22, 20, 20}, QStringLiteral("0"), Qt::AlignHCenter);
    m_endOfTestTimer = timer("EndOfTestTimer", 5000, &MainWindow::clearLastAnswer);
    m_correctAnswer = redLabel("CorrectAnswer", {134, 247, 300, 30}, QString());
    m_correctAnswerCaption =
        label("CorrectAnswerCaption", {184, 226, 200, 20}, QStringLiteral("Correct answer was"), Qt::AlignHCenter);
    m_correctAnswerCaption->hide();
    m_nextQuestion = button("NextQuestion", {435, 223, 100, 20}, QStringLiteral("Next"), &MainWindow::showNextQuestion);
    m_bannerTimer = timer("BannerTimer", 5000, &MainWindow::hideBanner);
    m_nextQuestionTimer = timer("NextQuestionTimer", 1000, &MainWindow::moveOnAfterRightAnswer);
    m_testOver = redLabel("TestOver", {428, 140, 119, 20}, QStringLiteral("Test Over!"));
    button("Support", {26, 286, 115, 20}, QStringLiteral("Support Orvane"), &MainWindow::openOrderPage);
}

void MainWindow::initialize()
{
    Settings::instance().load();
    resetToIdle();
    m_startTest->setDefault(true);
    m_myAnswer->setDefault(false);
    m_correctAnswer->hide();
    m_correctAnswerCaption->hide();
}

void MainWindow::resetToIdle()
{
    stopTimers();
    m_answerBox->setEnabled(false);
    m_quiz.reset();
    showPoints();
    m_questionNumber->setText(QStringLiteral("0"));
    m_startTest->setDefault(true);
    m_startTest->setEnabled(true);
    m_nextQuestion->setDefault(false);
    m_nextQuestion->setEnabled(false);
    m_myAnswer->setDefault(false);
    m_myAnswer->setEnabled(false);
    m_frenchWord->clear();
    m_answerBox->setEditText(QString());
    m_testOver->hide();

    HighScoresWindow* scores = Windows::get<HighScoresWindow>();
    Layout::moveTo(scores, 740, 70);
    scores->hide();

    m_correctAnswer->hide();
    m_banner->hide();
    m_correctAnswerCaption->hide();
    m_frenchCaption->hide();
    m_choicesHint->hide();
}

bool MainWindow::testInProgress() const
{
    return m_quiz.questionNumber() > 0 && !m_quiz.isOver();
}

void MainWindow::startTest()
{
    Q_ASSERT(m_vocabulary != nullptr); // a test needs words
    // A timer armed in an earlier test must never touch this one, and its notices go with it.
    stopTimers();
    m_banner->hide();
    m_correctAnswer->hide();
    m_correctAnswerCaption->hide();
    m_vocabulary->putAway();
    m_frenchCaption->show();
    m_choicesHint->show();
    m_quiz.reset();
    showPoints();
    m_points->repaint();
    m_testOver->hide();

    while (m_vocabulary->rowCount() < Quiz::minimumRows) {
        QMessageBox::information(this, QStringLiteral("Tavelo"),
                                 QStringLiteral("You must have at least 30 French words to play this game.  I will "
                                                "open the Maintenance window so that you can add more French words."));
        m_vocabulary->editModally();
        if (m_closing) {
            return; // the program is ending; no test starts
        }
    }

    m_quiz.start(m_vocabulary->rows());
    showQuestion();
    m_answerBox->setEnabled(true);
    m_answerBox->setFocus();
    m_startTest->setDefault(false);
    m_startTest->setEnabled(false);
    m_nextQuestion->setDefault(false);
    m_questionNumber->setText(QString::number(m_quiz.questionNumber()));
}

void MainWindow::showQuestion()
{
    m_frenchWord->setText(m_quiz.french());

    // Refilling the list is not the player choosing: the answer starts empty and "My Answer" stays off
    // until the player picks or types one.
    {
        const QSignalBlocker quiet(m_answerBox);
        m_answerBox->clear();
        m_answerBox->addItems(m_quiz.choices());
        m_answerBox->setCurrentIndex(-1);
        m_answerBox->setEditText(QString());
    }
    m_answerBox->update();
}

void MainWindow::offerAnswerButton()
{
    if (!m_answerBox->currentText().isEmpty() && m_quiz.canAnswer()) {
        m_myAnswer->setEnabled(true);
        m_myAnswer->setDefault(true);
    }
}

void MainWindow::giveAnswer()
{
    // Each question takes one answer, and a finished test takes none until the next Start Test.
    if (!m_quiz.canAnswer()) {
        return;
    }
    const bool right = m_quiz.answer(m_answerBox->currentText());
    if (right) {
        m_bannerTimer->start();
        m_banner->setText(QStringLiteral("Excellent!"));
        m_banner->show();
        showPoints();
        Sounds::play(Sound::OK3);
        m_nextQuestionTimer->start();
    } else {
        Sounds::play(Sound::Laser);
        m_correctAnswer->setText(m_quiz.correctAnswer());
        if (m_quiz.isOver()) {
            m_endOfTestTimer->start();
        }
        m_bannerTimer->start();
        m_banner->setText(QStringLiteral("Nope!"));
        m_banner->show();
        m_correctAnswer->show();
        m_correctAnswerCaption->show();
        showPoints();
    }
    m_myAnswer->setEnabled(false);

    if (m_quiz.isOver()) {
        m_testOver->show();
        if (right) {
            m_answerBox->setEditText(QString());
            m_answerBox->setEnabled(false);
            m_frenchWord->clear();
        }
        endTest();
    } else {
        m_nextQuestion->setDefault(true);
        m_nextQuestion->setEnabled(true);
    }
    m_myAnswer->setDefault(false);
    m_myAnswer->setEnabled(false);
}

void MainWindow::endTest()
{
    if (m_quiz.points() > 0) {
        // A High Scores window the player closed comes back, read anew from its file, where it appears.
        const bool existed = Windows::existing<HighScoresWindow>() != nullptr;
        HighScoresWindow* scores = Windows::get<HighScoresWindow>();
        if (!existed) {
            scores->show();
        }
        if (HighScoreTable::qualifies(m_quiz.points(), scores->cellText(9, 1))) {
            Sounds::play(Sound::Applause);
            NameEntryDialog* dialog = Windows::get<NameEntryDialog>();
            dialog->setScore(m_quiz.points());
            connect(dialog, &NameEntryDialog::nameEntered, this, &MainWindow::hideTestOver, Qt::UniqueConnection);
            Layout::moveTo(dialog, 600, 70);
            Layout::bringToFront(dialog);
        }
    }
    m_nextQuestion->setDefault(false);
    m_nextQuestion->setEnabled(false);
    m_startTest->setDefault(true);
    m_startTest->setEnabled(true);
    // The keyboard is ready for the next test.
    m_startTest->setFocus();
    m_frenchCaption->hide();
    m_choicesHint->hide();
}

void MainWindow::showNextQuestion()
{
    m_nextQuestion->setDefault(false);
    m_nextQuestion->setEnabled(false);
    m_quiz.nextQuestion();
    m_questionNumber->setText(QString::number(m_quiz.questionNumber()));
    {
        const QSignalBlocker quiet(m_answerBox);
        m_answerBox->setCurrentIndex(-1);
    }
    m_frenchWord->clear();
    m_banner->hide();
    m_correctAnswerCaption->hide();
    m_correctAnswer->hide();
    showQuestion();
}

void MainWindow::clearLastAnswer()
{
    m_correctAnswer->hide();
    m_correctAnswerCaption->hide();
    m_answerBox->setEditText(QString());
    m_answerBox->setEnabled(false);
    m_frenchWord->clear();
}

void MainWindow::hideBanner()
{
    m_banner->hide();
}

void MainWindow::moveOnAfterRightAnswer()
{
    if (m_nextQuestion->isEnabled()) {
        showNextQuestion();
    }
}

void MainWindow::openOrderPage()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(BuildConfig::orderUrl)));
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (!DefaultButton::pressOnReturn(this, event)) {
        QMainWindow::keyPressEvent(event);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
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
    // Quitting closes every open window; the vocabulary's editor, which otherwise only hides, must let
    // itself be closed now, or the program would go on without its main window.
    if (m_vocabulary != nullptr) {
        m_vocabulary->closeWithProgram();
    }
    QApplication::quit();
}

void MainWindow::stopTimers()
{
    m_endOfTestTimer->stop();
    m_bannerTimer->stop();
    m_nextQuestionTimer->stop();
}

void MainWindow::showPoints()
{
    m_points->setText(QString::number(m_quiz.points()));
}

void MainWindow::hideTestOver()
{
    m_testOver->hide();
}
