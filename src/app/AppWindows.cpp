#include "app/AppWindows.h"

#include "app/AboutWindow.h"
#include "app/HelpWindow.h"
#include "app/HelpPrintingLibrary.h"
#include "app/Menus.h"
#include "app/VersionWindow.h"
#include "quiz/MainWindow.h"
#include "quiz/ReviewWindow.h"
#include "quiz/Speech.h"
#include "quiz/Sounds.h"
#include "scores/HighScores.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryWindow.h"
#include "scores/ProgressWindow.h"
#include "scores/TestHistory.h"
#include "update/UpdateCheckLibrary.h"
#include "update/UpdateWindow.h"
#include "vocabulary/Vocabulary.h"
#include "widgets/Layout.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// A window the player may close goes with its close, and is made anew when next needed.
template <class W>
W* closable(W* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace

AppWindows::AppWindows(Vocabulary& vocabulary, HighScores& topTen, TestHistory& history, Sounds& sounds,
                       Speech& speech, const AppMenus& menus, WindowSeams seams, QObject* parent)
    : QObject(parent)
    , m_vocabulary(vocabulary)
    , m_topTen(topTen)
    , m_history(history)
    , m_sounds(sounds)
    , m_speech(speech)
    , m_menus(menus)
    , m_seams(std::move(seams))
{
    // Until a test is finished there is nothing to review.
    m_menus.reviewLastTest()->setEnabled(false);
}

AppWindows::~AppWindows()
{
    delete m_progress.data();
    delete m_review.data();
    delete m_update.data();
    delete m_version.data();
    delete m_about.data();
    delete m_help.data();
    delete m_nameEntry.data();
    delete m_highScoresWindow.data();
    m_main.reset();
    m_maintenance.reset();
}

HighScoresWindow* AppWindows::existingHighScores() const
{
    return m_highScoresWindow;
}

NameEntryWindow* AppWindows::existingNameEntry() const
{
    return m_nameEntry;
}

HelpWindow* AppWindows::existingHelp() const
{
    return m_help;
}

AboutWindow* AppWindows::existingAbout() const
{
    return m_about;
}

VersionWindow* AppWindows::existingVersion() const
{
    return m_version;
}

UpdateWindow* AppWindows::existingUpdate() const
{
    return m_update;
}

ReviewWindow* AppWindows::existingReview() const
{
    return m_review;
}

ProgressWindow* AppWindows::existingProgress() const
{
    return m_progress;
}

// Every window has the application's menus, except the Help window, which has its own, and the modal update
// window, whose menus could not be used while it is up. A menu bar sits inside its window here, so a window
// narrower than the bar shows none: its menus would hide behind an overflow button and push its controls
// down. Its keyboard shortcuts reach the same commands all the same.
void AppWindows::giveMenus(QWidget* window) const
{
    const bool help = qobject_cast<HelpWindow*>(window) != nullptr;
    QMenuBar* bar = help ? m_menus.helpBar(window) : m_menus.mainBar(window);
    if (bar->sizeHint().width() > window->width()) {
        delete bar;
        m_menus.addShortcuts(window);
        return;
    }
    MenuBars::attach(window, bar);
}

// A window that goes out of sight, hidden, closed or minimised, must not keep the keyboard: its keys, Return
// and the menus' shortcuts among them, would go nowhere the player can see. The main window takes them back,
// or the window that holds the program while one does. And while a window holds the program (the
// Maintenance window when a test lacks words), it is the one the player must reach: minimised, it would
// leave every other window dead, so it comes back at once, and activating the main window, which it blocks,
// brings it forward.
bool AppWindows::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    const bool isMain = window != nullptr && window == m_main.get();
    switch (event->type()) {
    case QEvent::Hide:
        if (!isMain) {
            QTimer::singleShot(0, this, &AppWindows::giveKeyboardBack);
        }
        break;
    case QEvent::WindowStateChange:
        if (window != nullptr && window->isMinimized()) {
            if (window == QApplication::activeModalWidget()) {
                QTimer::singleShot(0, this, &AppWindows::bringHeldUpWindowForward);
            } else if (!isMain) {
                QTimer::singleShot(0, this, &AppWindows::giveKeyboardBack);
            }
        }
        break;
    case QEvent::WindowActivate:
        if (isMain && QApplication::activeModalWidget() != nullptr) {
            QTimer::singleShot(0, this, &AppWindows::bringHeldUpWindowForward);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AppWindows::takeIn(QWidget* window)
{
    giveMenus(window);
    window->installEventFilter(this);
}

void AppWindows::giveKeyboardBack()
{
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible() && !active->isMinimized()) {
        return;
    }
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = m_main.get();
    }
    if (front == nullptr || !front->isVisible() || front->isMinimized()) {
        return; // the program is ending, or the player put every window away
    }
    front->activateWindow();
}

void AppWindows::bringHeldUpWindowForward()
{
    QWidget* held = QApplication::activeModalWidget();
    if (held != nullptr && held != m_main.get() && held->isVisible()) {
        Layout::bringToFront(held);
    }
}

// The menus of a window that holds the program open windows the player must be able to use: each is tied
// to the held-up window (as its transient), which keeps it above that window and out of its hold, until
// the hold ends.
void AppWindows::openAboveHeldUpWindow(QWidget* window)
{
    QWidget* held = QApplication::activeModalWidget();
    if (held == nullptr || held == window || held->windowHandle() == nullptr) {
        return;
    }
    window->winId(); // makes the platform window that carries the tie
    window->windowHandle()->setTransientParent(held->windowHandle());
    m_aboveHeldUp.append(window);
}

void AppWindows::createMain(HiddenWindows hidden)
{
    m_hiddenLater = hidden == HiddenWindows::Later;
    if (!m_hiddenLater) {
        maintenance();
    }
    m_main = std::make_unique<MainWindow>(m_vocabulary, m_sounds, m_speech);
    takeIn(m_main.get());
    // A test hides the Maintenance window when there is one.
    connect(m_main.get(), &MainWindow::testStarting, this, [this] {
        if (m_maintenance) {
            m_maintenance->hide();
        }
    });
    connect(m_main.get(), &MainWindow::moreWordsNeeded, this, &AppWindows::editWordsModally);
    connect(m_main.get(), &MainWindow::wentIdle, this, &AppWindows::placeScoresAside);
    connect(m_main.get(), &MainWindow::testFinished, this, &AppWindows::checkTopTen);
    connect(m_main.get(), &MainWindow::testFinished, this, &AppWindows::keepForReview);
    connect(m_main.get(), &MainWindow::testStarting, this, &AppWindows::dropReview);
    connect(m_main.get(), &MainWindow::reviewRequested, this, &AppWindows::showReview);
}

void AppWindows::makeHiddenWindows()
{
    m_hiddenLater = false;
    maintenance();
    if (m_scoresReadForWindow && !m_highScoresWindow) {
        placeScoresAside();
    }
}

VocabularyWindow* AppWindows::maintenance()
{
    if (!m_maintenance) {
        m_maintenance = std::make_unique<VocabularyWindow>(m_vocabulary, m_seams.maintenance);
        takeIn(m_maintenance.get());
    }
    return m_maintenance.get();
}

HighScoresWindow* AppWindows::highScores()
{
    if (!m_highScoresWindow) {
        m_highScoresWindow = closable(new HighScoresWindow(m_topTen));
        takeIn(m_highScoresWindow);
        // The window shows the file as it is now: read just before, when the window was left for later.
        if (m_scoresReadForWindow) {
            m_scoresReadForWindow = false;
        } else {
            m_topTen.load();
        }
    }
    return m_highScoresWindow;
}

HelpWindow* AppWindows::help()
{
    if (!m_help) {
        m_help = closable(new HelpWindow);
        takeIn(m_help);
    }
    return m_help;
}

// At rest the High Scores window waits hidden, to the right of the main window.
void AppWindows::placeScoresAside()
{
    if (m_hiddenLater && !m_highScoresWindow) {
        // The table is read now, as the window would read it, and the window is made by makeHiddenWindows.
        if (!m_scoresReadForWindow) {
            m_topTen.load();
            m_scoresReadForWindow = true;
        }
        return;
    }
    HighScoresWindow* scores = highScores();
    Layout::moveTo(scores, 740, 70);
    scores->hide();
}

void AppWindows::editWordsModally()
{
    // The held-up window opens where Show Maintenance puts it, and in sight even if the player had
    // minimised it before.
    placeMaintenance();
    VocabularyWindow* window = maintenance();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    const QPointer<AppWindows> self(this);
    window->editModally();
    if (!self) {
        return; // the program ended while the window was up
    }
    for (const QPointer<QWidget>& window : std::as_const(m_aboveHeldUp)) {
        if (window && window->windowHandle() != nullptr) {
            window->windowHandle()->setTransientParent(nullptr);
        }
    }
    m_aboveHeldUp.clear();
}

void AppWindows::checkTopTen(const TestResult& result)
{
    if (result.points <= 0) {
        return;
    }
    // A High Scores window the player closed comes back, read anew from its file, where it appears.
    const bool existed = m_highScoresWindow != nullptr;
    HighScoresWindow* scores = highScores();
    if (!existed) {
        scores->show();
    }
    if (!m_topTen.qualifies(result.points)) {
        return;
    }
    m_sounds.play(Sound::TopTen);
    if (!m_nameEntry) {
        m_nameEntry = closable(new NameEntryWindow(m_topTen.lastName()));
        takeIn(m_nameEntry);
        connect(m_nameEntry, &NameEntryWindow::nameEntered, this, &AppWindows::enterTopTenScore);
    }
    m_nameEntry->setScore(result.points);
    Layout::moveTo(m_nameEntry, 600, 70);
    Layout::bringToFront(m_nameEntry);
}

void AppWindows::enterTopTenScore(const QString& name, int points)
{
    // A High Scores window that the player closed is made again here, and reads the table first.
    HighScoresWindow* scores = highScores();
    Layout::moveTo(scores, 600, 70);
    Layout::bringToFront(scores);
    m_topTen.enter(name, points);
    m_main->takeDownTestOver();
}

void AppWindows::showHelp()
{
    HelpWindow* window = help();
    Layout::moveTo(window, 50, 70);
    openAboveHeldUpWindow(window);
    Layout::bringToFront(window);
}

void AppWindows::showMaintenance()
{
    if (m_main->testInProgress()) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Tavelo"),
                                 QStringLiteral("No peeking during a test!"));
        return;
    }
    placeMaintenance();
    Layout::bringToFront(maintenance());
}

// The Maintenance window keeps the left edge it has (centred on the screen the first time) at top 70.
void AppWindows::placeMaintenance()
{
    VocabularyWindow* maintenance = this->maintenance();
    int left = maintenance->geometry().left();
    if (!maintenance->testAttribute(Qt::WA_Moved) && maintenance->screen() != nullptr) {
        left = maintenance->screen()->availableGeometry().center().x() - maintenance->width() / 2;
    }
    Layout::moveTo(maintenance, left, 70);
}

void AppWindows::showVersionWindow()
{
    if (!m_version) {
        m_version = closable(new VersionWindow);
        takeIn(m_version);
        connect(m_version, &VersionWindow::checkRequested, this, &AppWindows::runUpdateCheck);
    }
    openAboveHeldUpWindow(m_version);
    Layout::bringToFront(m_version);
}

void AppWindows::runUpdateCheck()
{
    // The check takes the Self Test window's place: that window closes as the request starts.
    // The check comes from a library of its own, loaded the first time (update/UpdateCheckLibrary.h).
    QString error;
    const UpdateCheckLibrary::Start start = UpdateCheckLibrary::load(&error);
    if (start == nullptr) {
        qWarning("Tavelo cannot check for updates: %s", qPrintable(error));
        return;
    }
    auto* check = closable(static_cast<UpdateWindow*>(start(m_seams.site)));
    m_update = check;
    if (m_version) {
        m_version->close();
    }
    check->exec();
}

void AppWindows::showScores()
{
    HighScoresWindow* scores = highScores();
    Layout::moveTo(scores, 600, 70);
    openAboveHeldUpWindow(scores);
    Layout::bringToFront(scores);
}

void AppWindows::showProgress()
{
    if (!m_progress) {
        // The window shows the file as it is now.
        m_history.load();
        m_progress = closable(new ProgressWindow(m_history));
        takeIn(m_progress);
        connect(m_progress, &ProgressWindow::practiseRequested, this, &AppWindows::practise);
    }
    Layout::moveTo(m_progress, 120, 70);
    openAboveHeldUpWindow(m_progress);
    Layout::bringToFront(m_progress);
}

// The finished test can be reviewed until the next one starts. Offering the review takes nothing from the
// name entry a top-ten score opens: the Review button only appears, and the keyboard stays where it is.
void AppWindows::keepForReview(const TestResult& result)
{
    m_lastTest = result;
    m_menus.reviewLastTest()->setEnabled(true);
    m_main->setReviewAvailable(true);
}

void AppWindows::dropReview()
{
    m_lastTest.reset();
    m_menus.reviewLastTest()->setEnabled(false);
    m_main->setReviewAvailable(false);
    if (m_review) {
        m_review->close();
    }
}

void AppWindows::showReview()
{
    if (!m_lastTest) {
        return;
    }
    if (!m_review) {
        m_review = closable(new ReviewWindow(*m_lastTest));
        takeIn(m_review);
        connect(m_review, &ReviewWindow::practiseRequested, this, &AppWindows::practiseWords);
        connect(m_review, &ReviewWindow::sayRequested, &m_speech, &Speech::say);
        const auto showSpeech = [review = m_review.data(), this] {
            review->setSayAvailable(m_speech.available(), m_speech.unavailableReason());
        };
        showSpeech();
        connect(&m_speech, &Speech::availabilityChanged, m_review, showSpeech);
        Layout::moveTo(m_review, 90, 100);
    }
    openAboveHeldUpWindow(m_review);
    Layout::bringToFront(m_review);
}

void AppWindows::practise(const QStringList& french)
{
    // Each word's English is that of the first row with exactly its French, found in one pass over the rows.
    QHash<QString, qsizetype> firstRow;
    for (const QString& word : french) {
        firstRow.insert(word, -1);
    }
    const CompactRows& rows = m_vocabulary.rows();
    qsizetype missing = firstRow.size();
    for (qsizetype row = 0; row < rows.size() && missing > 0; ++row) {
        const auto found = firstRow.find(rows.cell(row, 1).toString());
        if (found != firstRow.end() && found.value() < 0) {
            found.value() = row;
            --missing;
        }
    }
    VocabularyRows words;
    for (const QString& word : french) {
        if (const qsizetype row = firstRow.value(word, -1); row >= 0) {
            words.append(rows.row(row));
        }
    }
    if (words.isEmpty()) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Tavelo"),
                                 QStringLiteral("None of these French words is in the vocabulary any more, so "
                                                "there is nothing to practise."));
        return;
    }
    practiseWords(words);
}

// The round is played in the main window, which comes to the front with the keyboard; the review it may
// have been asked from goes.
void AppWindows::practiseWords(const VocabularyRows& words)
{
    if (m_main->testInProgress()) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Tavelo"),
                                 QStringLiteral("Finish the test, or press Quit, before you practise."));
        return;
    }
    if (m_review) {
        m_review->close();
    }
    Layout::bringToFront(m_main.get());
    m_main->startPractice(words);
}

void AppWindows::showAbout()
{
    if (!m_about) {
        m_about = closable(new AboutWindow(m_seams.site));
        takeIn(m_about);
    }
    openAboveHeldUpWindow(m_about);
    Layout::bringToFront(m_about);
}

void AppWindows::printHelpFromFront()
{
    QWidget* front = QApplication::activeWindow();
    if (front != nullptr && (front == m_main.get() || front == m_help)) {
        printHelp();
    }
}

void AppWindows::printHelp()
{
    // The printer, its dialog and the pages come from a library of their own, loaded on the first print
    // (app/HelpPrintingLibrary.h). The text is taken once a printer is chosen.
    QString error;
    if (const HelpPrintingLibrary::Print print = HelpPrintingLibrary::load(&error)) {
        print(m_seams.printDialog, [this] {
            HelpWindow* window = m_help;
            if (window == nullptr) {
                window = help();
                window->show();
            }
            return window->textArea()->toPlainText();
        });
    } else {
        qWarning("Tavelo cannot print: %s", qPrintable(error));
    }
    if (m_help) {
        m_help->close();
    }
}

void AppWindows::enterWaitingScore()
{
    if (!m_nameEntry || !m_nameEntry->isVisible()) {
        return;
    }
    QString name = m_nameEntry->name();
    if (name.isEmpty()) {
        name = m_topTen.lastName();
    }
    if (name.isEmpty()) {
        name = QStringLiteral("Player");
    }
    m_nameEntry->hide();
    // As for a name entered by the player: a High Scores window that was closed reads the file first.
    highScores();
    m_topTen.enterUnsaved(name, m_nameEntry->score());
    m_main->takeDownTestOver();
}

void AppWindows::allowMaintenanceToClose()
{
    if (m_maintenance) {
        m_maintenance->allowClose();
    }
}
