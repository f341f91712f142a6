#include "app/App.h"

#include "BuildConfig.h"
#include "app/AboutBox.h"
#include "app/AppIcon.h"
#include "app/Help.h"
#include "app/Layout.h"
#include "app/Menus.h"
#include "app/WindowRegistry.h"
#include "app/selfTest.h"
#include "quiz/Module1.h"
#include "quiz/Window1.h"
#include "scores/GameScores.h"
#include "update/updateWindow.h"
#include "vocabulary/Maintenance.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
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

// Every window shows MenuBar1's menus, except the Help window, which has its own, and the modal update
// window, whose menus could not be used while it is up.
void giveMenuBar(QWidget* window)
{
    if (qobject_cast<updateWindow*>(window)) {
        return;
    }
    const bool help = qobject_cast<Help*>(window) != nullptr;
    MenuBars::attach(window, help ? MenuBars::menuBar2(window) : MenuBars::menuBar1(window));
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

    MenuBar1::instance();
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
    Event_Open();
    Windows::get<Window1>()->show();
}

void App::Event_Open()
{
    // Opening the vocabulary window loads the vocabulary; it is never shown here.
    Windows::get<Maintenance>();
}

void App::registerMenuHandlers()
{
    Commands::registerForApplication(QStringLiteral("HelpShow"), [this] { _HelpShow_Action(); });
    Commands::registerForApplication(QStringLiteral("MaintenanceShow"), [this] { _MaintenanceShow_Action(); });
    Commands::registerForApplication(QStringLiteral("CheckForUpdateCheckNow"),
                                     [this] { _CheckForUpdateCheckNow_Action(); });
    Commands::registerForApplication(QStringLiteral("SoundOn"), [this] { _SoundOn_Action(); });
    Commands::registerForApplication(QStringLiteral("SoundOff"), [this] { _SoundOff_Action(); });
    Commands::registerForApplication(QStringLiteral("ScoresShowScores"), [this] { _ScoresShowScores_Action(); });
    Commands::registerForApplication(QStringLiteral("TaveloHelpAbout"), [this] { _TaveloHelpAbout_Action(); });
    Commands::registerForApplication(QStringLiteral("FileQuit"), &App::quitThroughMainWindow);
}

void App::_HelpShow_Action()
{
    Help* help = Windows::get<Help>();
    Layout::moveTo(help, 50, 70);
    Layout::bringToFront(help);
}

void App::_MaintenanceShow_Action()
{
    Window1* main = Windows::get<Window1>();
    if (!main->findChild<QPushButton*>(QStringLiteral("StartTest"))->isEnabled()) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Tavelo"),
                                 QStringLiteral("No peeking during a test!"));
        return;
    }
    Maintenance* maintenance = Windows::get<Maintenance>();
    int left = maintenance->geometry().left();
    if (!maintenance->testAttribute(Qt::WA_Moved) && maintenance->screen() != nullptr) {
        left = maintenance->screen()->availableGeometry().center().x() - maintenance->width() / 2;
    }
    Layout::moveTo(maintenance, left, 70);
    Layout::bringToFront(maintenance);
}

void App::_CheckForUpdateCheckNow_Action()
{
    selfTest* window = Windows::get<selfTest>();
    Layout::bringToFront(window);
}

void App::_SoundOn_Action()
{
    Module1::SoundFlag = true;
    MenuBar1::instance()->showSound(true);
}

void App::_SoundOff_Action()
{
    Module1::SoundFlag = false;
    MenuBar1::instance()->showSound(false);
}

void App::_ScoresShowScores_Action()
{
    GameScores* scores = Windows::get<GameScores>();
    Layout::moveTo(scores, 600, 70);
    Layout::bringToFront(scores);
}

void App::_TaveloHelpAbout_Action()
{
    AboutBox* about = Windows::get<AboutBox>();
    Layout::bringToFront(about);
}

void App::quitThroughMainWindow()
{
    if (Window1* main = Windows::existing<Window1>()) {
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
    if (Window1* main = Windows::existing<Window1>()) {
        main->savePlist();
    }
    if (Maintenance* vocabulary = Windows::existing<Maintenance>()) {
        vocabulary->savePlist1();
    }
}
