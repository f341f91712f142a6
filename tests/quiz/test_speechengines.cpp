#include "quiz/Speech.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QProcess>
#include <QTextToSpeech>

#include <cstdio>

namespace {

// The variable that has this program list Qt's speech engines in a plugin path instead of running its checks.
constexpr char listEnginesIn[] = "TAVELO_LIST_SPEECH_ENGINES_IN";

} // namespace

// The program finds whether a speech engine is installed without loading Qt TextToSpeech, from the plugins'
// descriptions alone; Qt's own list of engines must agree with it, whatever the plugin folders hold.
class TestSpeechEngines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void installedAgreesWithQt_data();
    void installedAgreesWithQt();

private:
    // A file of the machine's Qt plugins in the given folder; empty when there is none.
    static QString machinePlugin(const char* folder);

    QStringList m_libraryPaths;
};

void TestSpeechEngines::initTestCase()
{
    m_libraryPaths = QCoreApplication::libraryPaths();
}

void TestSpeechEngines::cleanup()
{
    QCoreApplication::setLibraryPaths(m_libraryPaths);
}

QString TestSpeechEngines::machinePlugin(const char* folder)
{
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1Char('/') + QLatin1String(folder));
    const QFileInfoList files = plugins.entryInfoList({QStringLiteral("*.so")}, QDir::Files);
    return files.isEmpty() ? QString() : files.constFirst().absoluteFilePath();
}

void TestSpeechEngines::installedAgreesWithQt_data()
{
    // What the speech plugin folder of a plugin path holds: "machine" leaves the paths as they are; otherwise
    // the only path is a folder of the check's own, whose "texttospeech" folder holds what is named.
    QTest::addColumn<QString>("holds");
    QTest::addColumn<bool>("engine"); // whether it holds an engine (for "machine", whatever Qt says)

    QTest::addRow("the_machines_plugin_paths") << "machine" << false;
    QTest::addRow("no_speech_folder") << "no folder" << false;
    QTest::addRow("an_empty_speech_folder") << "nothing" << false;
    QTest::addRow("a_file_that_is_no_library") << "text" << false;
    QTest::addRow("a_plugin_of_another_kind") << "image plugin" << false;
    QTest::addRow("the_machines_speech_engine") << "speech plugin" << true;
}

void TestSpeechEngines::installedAgreesWithQt()
{
    QFETCH(QString, holds);
    QFETCH(bool, engine);
    QTemporaryDir paths;
    QVERIFY(paths.isValid());
    if (holds != "machine") {
        const QString speech = paths.filePath(QStringLiteral("texttospeech"));
        if (holds != "no folder") {
            QVERIFY(QDir().mkpath(speech));
        }
        if (holds == "text") {
            QFile file(speech + QStringLiteral("/libqtexttospeech_notes.so"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a library\n");
        } else if (holds == "image plugin" || holds == "speech plugin") {
            const QString plugin = machinePlugin(holds == "image plugin" ? "imageformats" : "texttospeech");
            if (plugin.isEmpty()) {
                QSKIP("this machine has no such Qt plugin to copy");
            }
            QVERIFY(QFile::copy(plugin, speech + QLatin1Char('/') + QFileInfo(plugin).fileName()));
        }
        QCoreApplication::setLibraryPaths({paths.path()});
    }

    if (holds == "machine") {
        QCOMPARE(SpeechEngines::system().installed(), !QTextToSpeech::availableEngines().isEmpty());
        return;
    }
    QCOMPARE(SpeechEngines::system().installed(), engine);
    // Qt reads its plugin folders once per process, so its own answer for these folders comes from a process
    // of its own: this program, asked to list the engines there.
    QProcess lister;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(listEnginesIn), paths.path());
    lister.setProcessEnvironment(environment);
    lister.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(lister.waitForFinished(30000));
    QCOMPARE(QString::fromLatin1(lister.readAllStandardOutput()).trimmed(),
             engine ? QStringLiteral("engines") : QStringLiteral("none"));
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Run by the check above: says whether Qt finds any engine in the plugin path given.
    if (const QByteArray path = qgetenv(listEnginesIn); !path.isEmpty()) {
        QCoreApplication::setLibraryPaths({QString::fromLocal8Bit(path)});
        std::puts(QTextToSpeech::availableEngines().isEmpty() ? "none" : "engines");
        return 0;
    }
    TestSpeechEngines test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_speechengines.moc"
