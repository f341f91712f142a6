#include "TestSupport.h"

#include "app/SingleInstance.h"
#include "common/Preferences.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include <csignal>
#include <sys/inotify.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

// The names removed from and moved into folders, in the order the kernel saw it happen (inotify): unlike a
// look at the files, it misses no step however briefly it lasts.
class FolderEvents
{
public:
    FolderEvents()
        : m_handle(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
    }
    ~FolderEvents()
    {
        if (m_handle >= 0) {
            ::close(m_handle);
        }
    }
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    bool watch(const QString& folder)
    {
        return m_handle >= 0
               && ::inotify_add_watch(m_handle, QFile::encodeName(folder).constData(), IN_DELETE | IN_MOVED_TO) >= 0;
    }

    // What happened since the last call, one line each: "removed name" or "moved in name".
    QStringList read()
    {
        QStringList events;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t size = 0;
        while ((size = ::read(m_handle, buffer, sizeof buffer)) > 0) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0) {
                    events.append(QLatin1String((event->mask & IN_DELETE) != 0 ? "removed " : "moved in ")
                                  + QFile::decodeName(event->name));
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

private:
    int m_handle;
};

} // namespace

// Tavelo runs once per player: a later launch hands over to the copy that runs and ends. Checked within one
// process through the class, and with the real program started twice.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void laterLaunchIsHandedOver_data();
    void laterLaunchIsHandedOver();
    void lockGoesWithTheCopy();
    void endingCopyDoesNotStartListening();
    void secondLaunchEndsAtOnceTouchingNothing();
    void lockOfAKilledCopyIsTakenOver();
    void lockNoCopyAnswersForIsNeverWaitedOnSilently();
    void launchDuringTheQuitSaveStartsOnceItIsOver();

private:
    std::unique_ptr<QProcess> launch();
    void waitUntilUp(QProcess* tavelo, int timeoutMs = 10000);
    qint64 lockHolder();
    QStringList folderState();
    QString listeningAt();

    std::unique_ptr<PreferencesFolder> m_prefs;
};

void TestSingleInstance::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

void TestSingleInstance::cleanup()
{
    m_prefs.reset();
}

// Starts the real program in the test's preferences folder, headless.
std::unique_ptr<QProcess> TestSingleInstance::launch()
{
    auto tavelo = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tavelo->setProcessEnvironment(environment);
    tavelo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tavelo->start(QStringLiteral(TAVELO_EXECUTABLE), QStringList());
    return tavelo;
}

void TestSingleInstance::waitUntilUp(QProcess* tavelo, int timeoutMs)
{
    QVERIFY(tavelo->waitForStarted());
    // The high-score file is made as the last step of start-up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_prefs->path(Preferences::highScoreFile)), timeoutMs);
    QCOMPARE(tavelo->state(), QProcess::Running);
}

// The socket the running copy listens at: QLocalServer puts a name that is not a path in the temporary folder.
QString TestSingleInstance::listeningAt()
{
    const QString name = SingleInstance().serverName();
    return QFileInfo(name).isAbsolute() ? name : QDir(QDir::tempPath()).filePath(name);
}

qint64 TestSingleInstance::lockHolder()
{
    QLockFile lock(m_prefs->path("tavelo.lock"));
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

QStringList TestSingleInstance::folderState()
{
    QStringList state;
    const QFileInfoList entries =
        QDir(m_prefs->folder()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        state.append(QStringLiteral("%1 %2 %3")
                         .arg(entry.fileName())
                         .arg(entry.size())
                         .arg(entry.lastModified().toMSecsSinceEpoch()));
    }
    return state;
}

void TestSingleInstance::laterLaunchIsHandedOver_data()
{
    QTest::addColumn<QByteArray>("token");

    QTest::addRow("started_from_a_terminal") << QByteArray();
    QTest::addRow("started_by_a_wayland_desktop") << QByteArray("launch-token-42");
}

void TestSingleInstance::laterLaunchIsHandedOver()
{
    QFETCH(QByteArray, token);
    SingleInstance running;
    QVERIFY(running.claim());
    QSignalSpy launched(&running, &SingleInstance::launchedAgain);

    if (!token.isEmpty()) {
        qputenv("XDG_ACTIVATION_TOKEN", token);
    }
    // Between taking the lock and listening, a later launch cannot start, nor be handed over yet.
    SingleInstance later;
    QVERIFY(!later.claim());
    QVERIFY(later.heldByRunningCopy());
    QVERIFY(!running.isListening());
    running.listen();
    QVERIFY(running.isListening());
    QCOMPARE(later.serverName(), running.serverName());
    QVERIFY(later.handOver());
    QTRY_COMPARE(launched.size(), 1);
    QCOMPARE(launched.first().first().toString(), QString::fromUtf8(token));

    // Every later launch is heard, not only the first.
    QVERIFY(later.handOver());
    QTRY_COMPARE(launched.size(), 2);
}

void TestSingleInstance::lockGoesWithTheCopy()
{
    {
        SingleInstance first;
        QVERIFY(first.claim());
        QVERIFY(QFile::exists(m_prefs->path("tavelo.lock")));
    }
    QVERIFY(!QFile::exists(m_prefs->path("tavelo.lock")));
    SingleInstance next;
    QVERIFY(next.claim());
}

void TestSingleInstance::endingCopyDoesNotStartListening()
{
    SingleInstance running;
    QVERIFY(running.claim());
    // It began to end before it got round to listening: it never does, and a later launch waits for it.
    running.stopListening();
    running.listen();
    QVERIFY(!running.isListening());
    SingleInstance later;
    QVERIFY(!later.claim());
    QVERIFY(!later.handOver());
    // The player chose to keep playing after all.
    running.resumeListening();
    QVERIFY(running.isListening());
    QVERIFY(later.handOver());
    running.stopListening();
    QVERIFY(!running.isListening());
    QVERIFY(!later.handOver());
}

void TestSingleInstance::secondLaunchEndsAtOnceTouchingNothing()
{
    std::unique_ptr<QProcess> first = launch();
    waitUntilUp(first.get());
    QCOMPARE(lockHolder(), first->processId());
    const QStringList before = folderState();

    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProcess> second = launch();
    QVERIFY(second->waitForFinished(10000));
    // A hand-over that failed would have waited seconds for the running copy.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(folderState(), before);

    // The first copy runs on, and a signal ends it as Quit would.
    QCOMPARE(first->state(), QProcess::Running);
    ::kill(pid_t(first->processId()), SIGTERM);
    QVERIFY(first->waitForFinished(10000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)).count('\n'), 1024);
    QVERIFY(!QFile::exists(m_prefs->path("tavelo.lock")));
}

void TestSingleInstance::lockOfAKilledCopyIsTakenOver()
{
    std::unique_ptr<QProcess> killed = launch();
    waitUntilUp(killed.get());
    const qint64 killedPid = killed->processId();
    ::kill(pid_t(killedPid), SIGKILL);
    QVERIFY(killed->waitForFinished(10000));
    QCOMPARE(lockHolder(), killedPid);

    // The next launch takes the lock over at once and without a word, and runs.
    std::unique_ptr<QProcess> next = launch();
    QVERIFY(next->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), next->processId(), 10000);
    waitUntilUp(next.get());
    // It hears later launches where the killed copy listened.
    std::unique_ptr<QProcess> later = launch();
    QVERIFY(later->waitForFinished(10000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(lockHolder(), next->processId());
    QCOMPARE(next->state(), QProcess::Running);
    ::kill(pid_t(next->processId()), SIGTERM);
    QVERIFY(next->waitForFinished(10000));
    QCOMPARE(next->exitStatus(), QProcess::NormalExit);
    QCOMPARE(next->exitCode(), 0);
    QCOMPARE(fileBytes(m_prefs->path(Preferences::vocabularyFile)).count('\n'), 1024);
}

void TestSingleInstance::lockNoCopyAnswersForIsNeverWaitedOnSilently()
{
    // A lock written moments ago on another computer that shares the folder, whose copy may or may not run.
    m_prefs->write("tavelo.lock", "4242\ntavelo\nanother-computer\n");
    const QStringList before = folderState();

    std::unique_ptr<QProcess> stuck = launch();
    QVERIFY(stuck->waitForStarted());
    // The launch asks the player, headless here where no one answers, instead of giving up without a word.
    QVERIFY2(!stuck->waitForFinished(6000), "the launch ended without asking the player");
    QCOMPARE(folderState(), before);

    // A signal to terminate answers the question as Quit does: the launch ends, touching nothing.
    ::kill(pid_t(stuck->processId()), SIGTERM);
    QVERIFY(stuck->waitForFinished(10000));
    QCOMPARE(stuck->exitStatus(), QProcess::NormalExit);
    QCOMPARE(stuck->exitCode(), 0);
    QCOMPARE(folderState(), before);
}

void TestSingleInstance::launchDuringTheQuitSaveStartsOnceItIsOver()
{
    // A table large enough that saving it takes a while, with CR LF line ends, so that quitting writes it
    // again (with LF) rather than leave a file that holds it already.
    constexpr int rows = 500000;
    QByteArray words;
    for (int row = 0; row < rows; ++row) {
        words += "mot " + QByteArray::number(row) + "\tword " + QByteArray::number(row) + "\r\n";
    }
    m_prefs->write(Preferences::vocabularyFile, words);
    const QString vocabulary = m_prefs->path(Preferences::vocabularyFile);

    std::unique_ptr<QProcess> ending = launch();
    waitUntilUp(ending.get(), 30000);
    const QString socket = listeningAt();
    // The copy listens once its window has been drawn.
    QTRY_VERIFY2(QFileInfo::exists(socket), qPrintable(socket));
    FolderEvents events;
    QVERIFY(events.watch(QFileInfo(socket).path()));
    QVERIFY(events.watch(m_prefs->folder()));

    // The copy quits; it is held still (SIGSTOP) the moment it stops listening, so that the next launch
    // comes while it is ending.
    ::kill(pid_t(ending->processId()), SIGTERM);
    const QDeadlineTimer deadline(20000);
    while (QFileInfo::exists(socket) && !deadline.hasExpired()) {
        QThread::usleep(100);
    }
    ::kill(pid_t(ending->processId()), SIGSTOP);
    const auto resume = qScopeGuard([&ending] { ::kill(pid_t(ending->processId()), SIGCONT); });
    QVERIFY2(!QFileInfo::exists(socket), "the ending copy never stopped listening");

    // The launch is not handed over to the ending copy, nor does it ask about a lock that copy still holds:
    // it waits.
    QFile::remove(m_prefs->path(Preferences::highScoreFile));
    std::unique_ptr<QProcess> next = launch();
    QVERIFY(next->waitForStarted());
    QVERIFY2(!next->waitForFinished(2500), "the launch ended while the last copy was saving");
    QCOMPARE(lockHolder(), ending->processId());

    // Once the last copy has saved and ended, the launch starts with its window.
    ::kill(pid_t(ending->processId()), SIGCONT);
    QVERIFY(ending->waitForFinished(20000));
    QCOMPARE(ending->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ending->exitCode(), 0);
    // It stopped listening before its save put the new vocabulary in place.
    const QStringList happened = events.read();
    const qsizetype stoppedListening = happened.indexOf("removed " + QFileInfo(socket).fileName());
    const qsizetype saved = happened.indexOf(QStringLiteral("moved in ") + Preferences::vocabularyFile);
    QVERIFY2(stoppedListening >= 0 && saved > stoppedListening, qPrintable(happened.join(", ")));
    waitUntilUp(next.get(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), next->processId(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);

    // It is the running copy now: a later launch is handed over to it, and a signal ends it as Quit would.
    std::unique_ptr<QProcess> later = launch();
    QVERIFY(later->waitForFinished(10000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(next->state(), QProcess::Running);
    ::kill(pid_t(next->processId()), SIGTERM);
    QVERIFY(next->waitForFinished(20000));
    QCOMPARE(next->exitStatus(), QProcess::NormalExit);
    QCOMPARE(next->exitCode(), 0);
    QCOMPARE(fileBytes(vocabulary).count('\n'), rows);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
