#include "TestSupport.h"

#include "common/Preferences.h"

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

using namespace TestSupport;

// The real program under a file-size limit (ulimit -f), which the system enforces with SIGXFSZ: a save that
// runs past the limit must fail as on a full disk, and the program end as any failed save lets it end.
class TestFileSizeLimit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveOverTheLimitFailsAndTheProgramEnds_data();
    void saveOverTheLimitFailsAndTheProgramEnds();

private:
    std::unique_ptr<PreferencesFolder> m_prefs;
};

// Room for the settings and the high scores, which start-up writes, but not for the built-in word list.
constexpr rlim_t fileSizeLimit = 4096;

void TestFileSizeLimit::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
}

void TestFileSizeLimit::cleanup()
{
    m_prefs.reset();
}

void TestFileSizeLimit::saveOverTheLimitFailsAndTheProgramEnds_data()
{
    QTest::addColumn<QList<int>>("sent");

    // No one is there to answer: the vocabulary goes to a recovery copy, which the limit stops as well.
    QTest::addRow("terminated") << QList<int>{SIGTERM};
    QTest::addRow("terminal_gone") << QList<int>{SIGHUP};
    // Ctrl+C: the player is asked about the failed save, and a signal to terminate then says no one answers.
    QTest::addRow("interrupted_then_terminated") << QList<int>{SIGINT, SIGTERM};
}

void TestFileSizeLimit::saveOverTheLimitFailsAndTheProgramEnds()
{
    QFETCH(QList<int>, sent);
    const QString temporary = m_prefs->top() + "/tmp";
    QDir().mkpath(temporary);

    QProcess tavelo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("TMPDIR", temporary);
    tavelo.setProcessEnvironment(environment);
    tavelo.setChildProcessModifier([] {
        rlimit limit = {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // As a shell gives it: what the program does about SIGXFSZ is up to the program.
        ::signal(SIGXFSZ, SIG_DFL);
    });
    tavelo.start(QStringLiteral(TAVELO_EXECUTABLE), QStringList());
    QVERIFY2(tavelo.waitForStarted(), qPrintable(tavelo.errorString()));
    // The high-score file is made as the last step of start-up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_prefs->path(Preferences::highScoreFile)), 10000);
    QCOMPARE(tavelo.state(), QProcess::Running);

    for (const int signal : sent) {
        ::kill(pid_t(tavelo.processId()), signal);
    }
    QVERIFY(tavelo.waitForFinished(20000));
    const QString errors = QString::fromLocal8Bit(tavelo.readAllStandardError());
    QVERIFY2(tavelo.exitStatus() == QProcess::NormalExit,
             qPrintable(QStringLiteral("ended by signal %1").arg(tavelo.exitCode())));
    QCOMPARE(tavelo.exitCode(), 0);

    // The save failed whole: no vocabulary, not even part of one, and nothing left over beside it.
    const QString vocabulary = m_prefs->path(Preferences::vocabularyFile);
    QCOMPARE(QDir(m_prefs->folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({Preferences::settingsFile, Preferences::highScoreFile}));
    // Nor could a recovery copy be written anywhere, so the program said so as it ended, and why.
    QVERIFY2(errors.contains(vocabulary) && errors.contains("File too large"), qPrintable(errors));
    const QStringList copies = QStringList{m_prefs->dataFolder(), temporary + "/" + Preferences::folderId()};
    for (const QString& folder : copies) {
        QCOMPARE(QDir(folder).entryList({"tavelomaintenance3-recovered-*"}, QDir::Files), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestFileSizeLimit)
#include "test_filesizelimit.moc"
