#include "TestSupport.h"

#include "app/SingleInstance.h"
#include "common/Preferences.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>

#include <csignal>

using namespace TestSupport;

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
    void secondLaunchEndsAtOnceTouchingNothing();
    void lockOfAKilledCopyIsTakenOver();

private:
    std::unique_ptr<QProcess> launch();
    void waitUntilUp(QProcess* tavelo);
    qint64 lockHolder();
    QStringList folderState();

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

void TestSingleInstance::waitUntilUp(QProcess* tavelo)
{
    QVERIFY(tavelo->waitForStarted());
    // The high-score file is made as the last step of start-up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_prefs->path(Preferences::highScoreFile)), 10000);
    QCOMPARE(tavelo->state(), QProcess::Running);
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
    SingleInstance later;
    QVERIFY(!later.claim());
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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
