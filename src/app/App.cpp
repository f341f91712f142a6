#include "app/App.h"

#include "BuildConfig.h"
#include "app/AboutWindow.h"
#include "app/AppIcon.h"
#include "app/HelpPrinting.h"
#include "app/HelpWindow.h"
#include "app/Menus.h"
#include "app/QuitSaver.h"
#include "app/RecoveryCopies.h"
#include "app/SingleInstance.h"
#include "app/VersionWindow.h"
#include "common/Layout.h"
#include "common/Preferences.h"
#include "common/SaveLeftovers.h"
#include "common/Settings.h"
#include "common/WindowRegistry.h"
#include "quiz/MainWindow.h"
#include "scores/HighScoresWindow.h"
#include "update/UpdateWindow.h"
#include "vocabulary/VocabularyWindow.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const auto written = ::write(terminationPipe[0], &byte, 1);
}

// Every window has the application's menus, except the Help window, which has its own, and the modal update
// window, whose menus could not be used while it is up. A menu bar sits inside its window here, so a window
// narrower than the bar shows none: its menus would hide behind an overflow button and push its controls
// down. Its keyboard shortcuts reach the same commands all the same.
void giveMenuBar(QWidget* window)
{
    if (qobject_cast<UpdateWindow*>(window)) {
        return;
    }
    const bool help = qobject_cast<HelpWindow*>(window) != nullptr;
    QMenuBar* bar = help ? MenuBars::helpBar(window) : MenuBars::mainBar(window);
    if (bar->sizeHint().width() > window->width()) {
        delete bar;
        MenuBars::addShortcuts(window);
        return;
    }
    MenuBars::attach(window, bar);
}

} // namespace

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tavelo"));
    setApplicationVersion(QString::fromLatin1(BuildConfig::shortVersion));
    // Wayland desktops find the menu entry, and with it the name and icon of the windows, by this name.
    setDesktopFileName(QStringLiteral("io.github.tavelo.Tavelo"));
    setWindowIcon(appIcon());
    setQuitOnLastWindowClosed(false);

    AppMenus::instance();
    Windows::createdHook() = &giveMenuBar;
    registerMenuHandlers();
    watchForTermination();
    connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { saveForSessionEnd(); });
}

App::~App()
{
    m_quitSaver.reset();
    m_singleInstance.reset();
    Windows::createdHook() = nullptr;
    Commands::clearApplicationHandlers();
    if (terminationPipe[0] >= 0) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        ::close(terminationPipe[0]);
        ::close(terminationPipe[1]);
        terminationPipe[0] = terminationPipe[1] = -1;
    }
}

bool App::runAsOnlyCopy()
{
    m_singleInstance = std::make_unique<SingleInstance>();
    // A copy that no longer listens is ending, and gives up its lock once its files are saved: a launch just
    // after Quit starts afresh instead of handing over to it.
    const QDeadlineTimer deadline(5000);
    while (!m_singleInstance->claim()) {
        if (m_singleInstance->handOver()) {
            return false;
        }
        if (deadline.hasExpired()) {
            qWarning("Tavelo is running already, but could not be asked to come to the front.");
            return false;
        }
    }
    connect(m_singleInstance.get(), &SingleInstance::launchedAgain, this, &App::comeForward);
    return true;
}

void App::startUp()
{
    m_startingUp = true;
    for (const char* file : {Preferences::vocabularyFile, Preferences::highScoreFile, Preferences::settingsFile}) {
        SaveLeftovers::removeBeside(Preferences::filePath(file));
    }
    openVocabulary();
    MainWindow* main = Windows::get<MainWindow>();
    VocabularyWindow* vocabulary = Windows::get<VocabularyWindow>();
    main->setVocabulary(vocabulary);
    m_quitSaver = std::make_unique<QuitSaver>(vocabulary);
    main->setEndCheck([this] { return saveBeforeEnd(); });
    Commands::registerForWindow(main, QStringLiteral("FilePrintHelp"), &HelpPrinting::printHelp);
    if (!m_endRequested) {
        main->show();
        RecoveryCopies::tellAboutEarlierCopies(main);
    }
    m_startingUp = false;
    if (m_endRequested) {
        removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { end(m_endAsking); });
    }
}

void App::openVocabulary()
{
    Windows::get<VocabularyWindow>();
}

void App::registerMenuHandlers()
{
    Commands::registerForApplication(QStringLiteral("HelpShow"), [this] { showHelp(); });
    Commands::registerForApplication(QStringLiteral("MaintenanceShow"), [this] { showVocabulary(); });
    Commands::registerForApplication(QStringLiteral("CheckForUpdateCheckNow"), [this] { showVersionWindow(); });
    Commands::registerForApplication(QStringLiteral("SoundOn"), [this] { turnSoundOn(); });
    Commands::registerForApplication(QStringLiteral("SoundOff"), [this] { turnSoundOff(); });
    Commands::registerForApplication(QStringLiteral("ScoresShowScores"), [this] { showScores(); });
    Commands::registerForApplication(QStringLiteral("TaveloHelpAbout"), [this] { showAbout(); });
    Commands::registerForApplication(QStringLiteral("FileQuit"), &App::quitThroughMainWindow);
}

void App::showHelp()
{
    HelpWindow* help = Windows::get<HelpWindow>();
    Layout::moveTo(help, 50, 70);
    Layout::bringToFront(help);
}

void App::showVocabulary()
{
    if (Windows::get<MainWindow>()->testInProgress()) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Tavelo"),
                                 QStringLiteral("No peeking during a test!"));
        return;
    }
    VocabularyWindow* maintenance = Windows::get<VocabularyWindow>();
    int left = maintenance->geometry().left();
    if (!maintenance->testAttribute(Qt::WA_Moved) && maintenance->screen() != nullptr) {
        left = maintenance->screen()->availableGeometry().center().x() - maintenance->width() / 2;
    }
    Layout::moveTo(maintenance, left, 70);
    Layout::bringToFront(maintenance);
}

void App::showVersionWindow()
{
    VersionWindow* window = Windows::get<VersionWindow>();
    Layout::bringToFront(window);
}

void App::turnSoundOn()
{
    Settings::instance().setSoundOn(true);
}

void App::turnSoundOff()
{
    Settings::instance().setSoundOn(false);
}

void App::showScores()
{
    HighScoresWindow* scores = Windows::get<HighScoresWindow>();
    Layout::moveTo(scores, 600, 70);
    Layout::bringToFront(scores);
}

void App::showAbout()
{
    AboutWindow* about = Windows::get<AboutWindow>();
    Layout::bringToFront(about);
}

void App::comeForward(const QString& activationToken)
{
    // Wayland lets a window take the focus only with the token the desktop gave the launch.
    if (!activationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    }
    MainWindow* main = Windows::existing<MainWindow>();
    if (main == nullptr || !main->isVisible()) {
        return; // still starting up; the window shows itself once it is ready
    }
    main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
    main->raise();
    // A box waiting for an answer stays in front of the window and takes the focus.
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = main;
    }
    front->raise();
    front->activateWindow();
}

void App::quitThroughMainWindow()
{
    if (MainWindow* main = Windows::existing<MainWindow>()) {
        main->close();
    } else {
        QApplication::quit();
    }
}

void App::watchForTermination()
{
    // A signal handler may do almost nothing; it wakes the event loop, which then closes the main window
    // as Quit does.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char signal = 0;
        if (::read(terminationPipe[1], &signal, 1) == 1) {
            endOnSignal(signal);
        }
    });
    struct sigaction action = {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void App::endOnSignal(int signal)
{
    if (m_quitSaver != nullptr && m_quitSaver->isAsking()) {
        // The program is ending already and a save question is up: this second request says that no one
        // is answering it.
        m_quitSaver->stopAsking();
        return;
    }
    // Ctrl+C comes from someone at the terminal, who can answer a question; a terminal that goes away or a
    // system that shuts down leaves no one to answer.
    const Asking asking = signal == SIGINT ? Asking::Player : Asking::NoOne;
    if (m_startingUp) {
        // The windows are half made: the program ends as soon as start-up is over, and until then no one is
        // there to answer its boxes.
        if (!m_endRequested) {
            m_endRequested = true;
            installEventFilter(this);
        }
        if (asking == Asking::NoOne) {
            m_endAsking = Asking::NoOne;
        }
        closeStartUpBoxes();
        return;
    }
    end(asking);
}

void App::end(Asking asking)
{
    m_asking = asking;
    quitThroughMainWindow();
    // Still here when the player chose to keep the program running.
    m_asking = Asking::Player;
}

bool App::saveBeforeEnd()
{
    if (m_asking == Asking::NoOne) {
        m_quitSaver->saveUnattended();
    } else if (!m_quitSaver->saveAsking(Windows::existing<MainWindow>())) {
        return false;
    }
    if (m_singleInstance != nullptr) {
        m_singleInstance->stopListening();
    }
    return true;
}

void App::closeStartUpBoxes()
{
    const QWidgetList windows = topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* box = qobject_cast<QDialog*>(window); box != nullptr && box->isVisible() && box->isModal()) {
            box->reject();
        }
    }
}

bool App::eventFilter(QObject* watched, QEvent* event)
{
    // Installed only while start-up goes on towards an end: a box that comes up then is closed at once.
    if (event->type() == QEvent::Show && m_startingUp && m_endRequested) {
        if (auto* box = qobject_cast<QDialog*>(watched); box != nullptr && box->isModal()) {
            QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    return QApplication::eventFilter(watched, event);
}

void App::saveForSessionEnd()
{
    if (m_quitSaver == nullptr) {
        return; // nothing has been made yet
    }
    if (m_quitSaver->isAsking()) {
        // The player had chosen to quit and is being asked about a failed save; there is no time to answer.
        m_quitSaver->stopAsking();
        return;
    }
    m_quitSaver->saveUnattended();
}
