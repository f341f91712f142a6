#include "app/App.h"

#include "BuildConfig.h"
#include "app/AboutWindow.h"
#include "app/AppIcon.h"
#include "app/HelpPrinting.h"
#include "app/HelpWindow.h"
#include "app/Menus.h"
#include "app/VersionWindow.h"
#include "common/Layout.h"
#include "common/Settings.h"
#include "common/WindowRegistry.h"
#include "quiz/MainWindow.h"
#include "scores/HighScoresWindow.h"
#include "update/UpdateWindow.h"
#include "vocabulary/VocabularyWindow.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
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

void App::startUp()
{
    openVocabulary();
    MainWindow* main = Windows::get<MainWindow>();
    main->setVocabulary(Windows::get<VocabularyWindow>());
    Commands::registerForWindow(main, QStringLiteral("FilePrintHelp"), &HelpPrinting::printHelp);
    main->show();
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
    connect(notifier, &QSocketNotifier::activated, this, [notifier] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(terminationPipe[1], &byte, 1);
        notifier->setEnabled(false);
        quitThroughMainWindow();
    });
    struct sigaction action = {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void App::saveForSessionEnd()
{
    // The session may end the program without closing its windows: save now what Quit would save.
    if (Windows::existing<MainWindow>() != nullptr) {
        Settings::instance().save(nullptr);
    }
    if (VocabularyWindow* vocabulary = Windows::existing<VocabularyWindow>()) {
        vocabulary->saveVocabularyFile();
    }
}
