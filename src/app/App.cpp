#include "app/App.h"

#include "BuildConfig.h"
#include "app/AppIcon.h"
#include "app/Menus.h"
#include "app/QuitSaver.h"
#include "app/RecoveryCopies.h"
#include "app/SingleInstance.h"
#include "common/Settings.h"
#include "quiz/MainWindow.h"
#include "quiz/Sounds.h"
#include "quiz/Speech.h"
#include "scores/HighScores.h"
#include "scores/TestHistory.h"
#include "vocabulary/Vocabulary.h"
#include "widgets/AfterFirstPaint.h"
#include "widgets/DeferredIconStyle.h"
#include "widgets/FileProblem.h"
#include "widgets/WaitSign.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const auto written = ::write(terminationPipe[0], &byte, 1);
}

// How long a launch waits for a running copy to answer before it asks the player about the lock.
constexpr int answerMs = 1000;
// How long it waits for a copy that holds the lock without answering, as one that is ending does until its
// files are saved, before it asks all the same.
constexpr int endingCopyMs = 10000;

// The lock cannot be claimed and no running copy answers: the player decides whether to start anyway.
bool startAnyway(const QString& lockPath, bool heldByRunningCopy)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tavelo"),
                    QStringLiteral("Tavelo cannot take its lock file \"%1\", and no running copy of Tavelo answers.")
                        .arg(QDir::toNativeSeparators(lockPath)),
                    QMessageBox::NoButton);
    box.setInformativeText(
        (heldByRunningCopy ? QStringLiteral("A copy of Tavelo that is ending, or that no longer responds, still "
                                            "holds it.")
                           : QStringLiteral("It may have been left by a copy of Tavelo on another computer that "
                                            "shares this folder, or by one that could not remove it."))
        + QStringLiteral("\n\nStart anyway only if no other copy of Tavelo is running: two copies would each "
                         "save over the other's changes."));
    // Buttons of the box's own, not standard ones, which would carry the icons of opening and closing files.
    QPushButton* start = box.addButton(QStringLiteral("Start Anyway"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    start->setObjectName(QStringLiteral("StartAnyway"));
    quit->setObjectName(QStringLiteral("Quit"));
    box.setDefaultButton(start);
    box.setEscapeButton(quit);
    box.exec();
    // A box closed by a signal to terminate was answered by no one: the launch ends.
    return box.clickedButton() == start;
}

} // namespace

// Until start-up shows the main window, gives the application its icon as the first window shows (a question
// about the lock, the sign of a long read, a file problem), before the window reaches the screen.
class IconOnFirstWindow : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
            && QApplication::windowIcon().isNull()) {
            QApplication::setWindowIcon(appIcon());
        }
        return false;
    }
};

namespace {

// A finished test's questions as the history keeps them: the French, and whether it was answered right.
QList<HistoryFile::Word> historyWords(const TestResult& result)
{
    QList<HistoryFile::Word> words;
    words.reserve(result.questions.size());
    for (const AskedQuestion& question : result.questions) {
        words.append({question.french, question.right});
    }
    return words;
}

} // namespace

App::App(int& argc, char** argv, WindowSeams seams)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tavelo"));
    setApplicationVersion(QString::fromLatin1(BuildConfig::shortVersion));
    // Wayland desktops find the menu entry, and with it the name and icon of the windows, by this name.
    setDesktopFileName(QStringLiteral("io.github.tavelo.Tavelo"));
    // Menu bars read the pictures of their overflow arrows only if they ever draw them.
    DeferredIconStyle::install();
    // The icon is handed to the desktop once the main window has been drawn (its six pictures would hold the
    // window up by a few milliseconds); a window shown before it gets the icon as it shows.
    m_iconBeforeMain = std::make_unique<IconOnFirstWindow>();
    installEventFilter(m_iconBeforeMain.get());
    setQuitOnLastWindowClosed(false);

    m_fileMessages = std::make_unique<FileMessages>();
    m_settings = std::make_unique<Settings>(*m_fileMessages);
    m_vocabulary = std::make_unique<Vocabulary>(*m_fileMessages);
    m_highScores = std::make_unique<HighScores>(*m_fileMessages);
    m_testHistory = std::make_unique<TestHistory>(*m_fileMessages);
    m_sounds = std::make_unique<Sounds>(*m_settings);
    // Whether there is an engine is found once the main window shows; the engine waits for the first word.
    m_speech = std::make_unique<Speech>(*m_settings, seams.speech);
    m_menus = std::make_unique<AppMenus>(*m_settings);
    m_windows = std::make_unique<AppWindows>(*m_vocabulary, *m_highScores, *m_testHistory, *m_sounds, *m_speech,
                                             *m_menus, std::move(seams));
    connectMenus();
    watchForTermination();
    connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { saveForSessionEnd(); });
}

App::~App()
{
    m_quitSaver.reset();
    m_singleInstance.reset();
    m_windows.reset();
    m_menus.reset();
    m_speech.reset();
    m_sounds.reset();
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
    // A copy that holds the lock but no longer listens is ending, and gives the lock up once its files are
    // saved: a launch just after Quit waits for it and starts afresh instead of handing over to it. A lock
    // that no copy answers for is never waited on for good: the player is asked.
    const QDeadlineTimer answer(answerMs);
    const QDeadlineTimer endingCopy(endingCopyMs);
    while (!m_singleInstance->claim()) {
        if (m_singleInstance->handOver()) {
            return false;
        }
        const bool held = m_singleInstance->heldByRunningCopy();
        if (!(held ? endingCopy.hasExpired() : answer.hasExpired())) {
            continue;
        }
        // The copy that held the lock may have ended a moment ago, taking the lock with it.
        if (m_singleInstance->claim()) {
            break;
        }
        if (!startAnyway(m_singleInstance->lockPath(), held)) {
            return false;
        }
        m_singleInstance->takeOver();
        break;
    }
    connect(m_singleInstance.get(), &SingleInstance::launchedAgain, this, &App::comeForward);
    return true;
}

void App::startUp()
{
    m_startingUp = true;
    loadVocabulary();
    m_windows->createMain(AppWindows::HiddenWindows::Later);
    MainWindow* main = m_windows->main();
    // Every finished test goes into the history.
    connect(main, &MainWindow::testFinished, m_testHistory.get(), [this](const TestResult& result) {
        m_testHistory->recordFinished(result.points, historyWords(result));
    });
    m_settings->load();
    main->resetToIdle();
    m_quitSaver = std::make_unique<QuitSaver>(*m_settings, *m_vocabulary, *m_highScores, [this] {
        // What the player made but has not finished entering is part of what is saved.
        m_windows->enterWaitingScore();
        if (VocabularyWindow* maintenance = m_windows->existingMaintenance()) {
            maintenance->commitOpenEdit();
        }
    });
    main->setEndCheck([this] {
        if (!saveBeforeEnd()) {
            return false;
        }
        // Quitting closes every open window; the Maintenance window, which otherwise only hides, must let
        // itself be closed now, or the program would go on without its main window.
        m_windows->allowMaintenanceToClose();
        return true;
    });
    if (!m_endRequested) {
        // The main window shows without the icon, which it gets right after (below).
        m_iconBeforeMain.reset();
        main->show();
        // What the first screen does not need is done once it has been drawn: the copy starts listening for
        // later launches (it holds the lock, so none can start meanwhile), the window icon is handed over,
        // the hidden Maintenance and High Scores windows are made (the high scores were read above), whether
        // a speech engine is installed is looked for, and the memory that start-up used for passing work
        // (reading the word list, decoding pictures, laying out windows) and freed is given back to the
        // system rather than kept in reserve.
        AfterFirstPaint::run(main, this, [this] {
            if (m_singleInstance != nullptr) {
                m_singleInstance->listen();
            }
            if (windowIcon().isNull()) {
                setWindowIcon(appIcon());
            }
            m_windows->makeHiddenWindows();
            m_speech->lookForEngine();
            ::malloc_trim(0);
        });
        RecoveryCopies::tellAboutEarlierCopies(main);
    }
    m_startingUp = false;
    if (m_endRequested) {
        removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { end(m_endAsking); });
    }
}

bool App::hearsLaterLaunches() const
{
    return m_singleInstance != nullptr && m_singleInstance->isListening();
}

void App::loadVocabulary()
{
    if (!Vocabulary::fileExists()) {
        m_vocabulary->load(); // the built-in list
        return;
    }
    // A long list is read on a thread of its own, under a sign once it takes a while; no window is up yet.
    const QString path = Vocabulary::filePath();
    Vocabulary::FileContent file;
    WaitSign::run(QStringLiteral("Reading \"%1\"...").arg(QFileInfo(path).fileName()),
                  [&file, &path] { file = Vocabulary::readFile(path); });
    m_vocabulary->takeFile(std::move(file));
}

void App::connectMenus()
{
    AppWindows* windows = m_windows.get();
    connect(m_menus->printHelp(), &QAction::triggered, windows, &AppWindows::printHelpFromFront);
    connect(m_menus->quit(), &QAction::triggered, this, &App::quitThroughMainWindow);
    connect(m_menus->showScores(), &QAction::triggered, windows, &AppWindows::showScores);
    connect(m_menus->reviewLastTest(), &QAction::triggered, windows, &AppWindows::showReview);
    connect(m_menus->showProgress(), &QAction::triggered, windows, &AppWindows::showProgress);
    connect(m_menus->showMaintenance(), &QAction::triggered, windows, &AppWindows::showMaintenance);
    connect(m_menus->soundOn(), &QAction::triggered, this, [this] { m_settings->setSoundOn(true); });
    connect(m_menus->soundOff(), &QAction::triggered, this, [this] { m_settings->setSoundOn(false); });
    connect(m_menus->checkNow(), &QAction::triggered, windows, &AppWindows::showVersionWindow);
    connect(m_menus->showHelp(), &QAction::triggered, windows, &AppWindows::showHelp);
    connect(m_menus->about(), &QAction::triggered, windows, &AppWindows::showAbout);
    connectSayItems();
}

void App::connectSayItems()
{
    QAction* sayIt = m_menus->sayIt();
    QAction* sayEachNewWord = m_menus->sayEachNewWord();
    connect(sayIt, &QAction::triggered, m_speech.get(), &Speech::sayWordOnScreen);
    connect(sayEachNewWord, &QAction::triggered, m_settings.get(), &Settings::setSayEachNewWord);
    sayEachNewWord->setChecked(m_settings->sayEachNewWord());
    connect(m_settings.get(), &Settings::sayEachNewWordChanged, sayEachNewWord, &QAction::setChecked);

    // Say It answers while the main window shows a word; without speech neither item does, and both tell
    // what to install, in their menu's tooltips.
    const auto showSpeech = [this, sayIt, sayEachNewWord] {
        sayIt->setEnabled(m_speech->canSayWordOnScreen());
        sayEachNewWord->setEnabled(m_speech->available());
        sayIt->setToolTip(m_speech->unavailableReason());
        sayEachNewWord->setToolTip(m_speech->unavailableReason());
    };
    showSpeech();
    connect(m_speech.get(), &Speech::availabilityChanged, this, showSpeech);
    connect(m_speech.get(), &Speech::canSayWordOnScreenChanged, this, showSpeech);
    for (QMenu* menu : m_menus->menus()) {
        if (menu->actions().contains(sayIt)) {
            menu->setToolTipsVisible(true);
        }
    }
}

void App::comeForward(const QString& activationToken)
{
    // Wayland lets a window take the focus only with the token the desktop gave the launch.
    if (!activationToken.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    }
    MainWindow* main = m_windows->main();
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
    if (MainWindow* main = m_windows->main()) {
        main->close();
    } else {
        QApplication::quit();
    }
}

void App::watchForTermination()
{
    // A write past the file-size limit (ulimit -f) would end the program with SIGXFSZ in the middle of a
    // save; ignored, the write fails with an error and the save is reported as any other that failed.
    std::signal(SIGXFSZ, SIG_IGN);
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
    if (m_quitSaver == nullptr && !m_startingUp) {
        // Start-up has not begun: the one box there can be asks whether to start at all, and the launch ends.
        closeStartUpBoxes();
        return;
    }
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
    // From here on a launch waits for the lock, which goes once the files are saved, instead of being handed
    // over to a copy that is going away.
    if (m_singleInstance != nullptr) {
        m_singleInstance->stopListening();
    }
    if (m_asking == Asking::NoOne) {
        m_quitSaver->saveUnattended();
    } else if (!m_quitSaver->saveAsking(m_windows->main())) {
        if (m_singleInstance != nullptr) {
            m_singleInstance->resumeListening();
        }
        return false;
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
