#include "quiz/Speech.h"

#include "common/LoadedLibrary.h"
#include "common/Settings.h"
#include "quiz/SpeechEngineLibrary.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QThread>


namespace {

// How long the program waits, as it ends, for the speech thread to let its engine go.
constexpr int stopWaitMs = 3000;

// Whether one of Qt's text-to-speech engine plugins is installed: a library in the "texttospeech" folder of
// one of the plugin paths that declares itself such a plugin and names its engine. This is what Qt itself
// reads to list its engines, and it is read from the files' descriptions alone: nothing is loaded.
bool enginePluginInstalled()
{
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QLatin1Char('/') + QLatin1String(SpeechEngineLibrary::pluginFolder));
        const QFileInfoList files = folder.entryInfoList(QDir::Files);
        for (const QFileInfo& file : files) {
            if (!QLibrary::isLibrary(file.fileName())) {
                continue;
            }
            const QJsonObject description = QPluginLoader(file.absoluteFilePath()).metaData();
            if (description.value(QLatin1String("IID")).toString()
                    == QLatin1String(SpeechEngineLibrary::pluginInterface)
                && !description.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray().isEmpty()) {
                return true;
            }
        }
    }
    return false;
}

// Qt's engine, from the library that holds it (loaded the first time, and kept loaded until the program ends:
// the engine's code must outlive the engine); null, with a line on the error output, when it cannot be had.
std::unique_ptr<SpeechEngine> makeSystemEngine()
{
    QString error;
    const auto make = LoadedLibrary::function<SpeechEngineLibrary::Make>(SpeechEngineLibrary::libraryName,
                                                                          SpeechEngineLibrary::makeName, &error);
    if (make == nullptr) {
        qWarning("Tavelo cannot speak: %s", qPrintable(error));
        return nullptr;
    }
    return std::unique_ptr<SpeechEngine>(make());
}

} // namespace

SpeechEngines SpeechEngines::system()
{
    return {&enginePluginInstalled, &makeSystemEngine};
}

// Lives in the speech thread: makes the engine there on the first request, chooses its voice, and says
// what it is handed.
class SpeechWorker : public QObject
{
    Q_OBJECT

public:
    SpeechWorker(std::function<std::unique_ptr<SpeechEngine>()> make, std::shared_ptr<std::atomic<int>> latest)
        : m_make(std::move(make))
        , m_latest(std::move(latest))
    {
    }

    void start()
    {
        m_engine = m_make ? m_make() : nullptr;
        if (m_engine == nullptr || !m_engine->works()) {
            m_engine.reset();
            emit failed(QStringLiteral("Speech could not start. %1").arg(Speech::installAdvice()));
            return;
        }
        const std::optional<QLocale> locale = Speech::chooseLocale(m_engine->locales());
        std::optional<SpeechVoice> voice;
        if (locale) {
            m_engine->setLocale(*locale);
            voice = Speech::chooseVoice(m_engine->voices(), *locale);
        }
        if (!voice) {
            m_engine.reset();
            emit failed(QStringLiteral("No French voice was found. %1").arg(Speech::installAdvice()));
            return;
        }
        m_engine->setVoice(*voice);
        emit started(*locale, voice->name);
    }

    void say(const QString& text, int number)
    {
        // A later request came while this one waited (the engine was starting): only the latest is said.
        if (m_engine != nullptr && number == m_latest->load()) {
            m_engine->say(text);
        }
    }

signals:
    void started(const QLocale& locale, const QString& voice);
    void failed(const QString& reason);

private:
    std::function<std::unique_ptr<SpeechEngine>()> m_make;
    std::shared_ptr<std::atomic<int>> m_latest;
    std::unique_ptr<SpeechEngine> m_engine;
};

Speech::Speech(const Settings& settings, SpeechEngines engines, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_engines(std::move(engines))
{
    // Nothing is looked for here: whether an engine is installed is found once the main window is on screen
    // (lookForEngine) or when a word is first to be said, whichever comes first, and the engine itself waits
    // for the first word.
}

void Speech::lookForEngine()
{
    if (m_lookedForEngine) {
        return;
    }
    m_lookedForEngine = true;
    if (!m_engines.installed || !m_engines.installed()) {
        becomeUnavailable(installAdvice());
    }
}

Speech::~Speech()
{
    if (m_thread == nullptr) {
        return;
    }
    disconnect(m_worker, nullptr, this, nullptr);
    m_thread->quit();
    if (engineStarting()) {
        // The engine is still starting: it is talking to the speech service, which hands over its voices one
        // by one and may take seconds to. The thread holds nothing of the player's (what the player made is
        // saved before the windows close), so the program does not wait for it: the thread and its engine are
        // left to end with the process, which main() then ends without its static clean-up.
        return;
    }
    // A started engine lets go of the service at once.
    if (m_thread->wait(QDeadlineTimer(stopWaitMs))) {
        delete m_thread;
        return;
    }
    // The engine is stuck, most likely waiting on a speech service that does not answer. The program does
    // not wait for it any longer; the thread and its engine are left to end with the process.
    qWarning("Tavelo: the speech engine did not stop in time");
}

QString Speech::installAdvice()
{
    return QStringLiteral("Speech needs speech-dispatcher and its espeak-ng voices: sudo apt install "
                          "speech-dispatcher speech-dispatcher-espeak-ng qt6-speech-speechd-plugin");
}

void Speech::setWordOnScreen(const QString& french)
{
    const bool could = canSayWordOnScreen();
    m_wordOnScreen = french;
    if (canSayWordOnScreen() != could) {
        emit canSayWordOnScreenChanged(!could);
    }
}

void Speech::sayWordOnScreen()
{
    say(m_wordOnScreen);
}

void Speech::sayNewWord(const QString& french)
{
    if (m_settings.sayEachNewWord() && m_settings.soundOn()) {
        say(french);
    }
}

void Speech::say(const QString& french)
{
    if (french.isEmpty()) {
        return;
    }
    lookForEngine();
    if (!available()) {
        return;
    }
    if (m_thread == nullptr) {
        startEngine();
    }
    m_handedOver.append(french);
    const int number = ++*m_latest;
    SpeechWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker, french, number] { worker->say(french, number); }, Qt::QueuedConnection);
}

void Speech::startEngine()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("Speech"));
    m_worker = new SpeechWorker(m_engines.make, m_latest);
    m_worker->moveToThread(m_thread);
    // The engine is deleted in its own thread, as the thread ends.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SpeechWorker::started, this, &Speech::engineStarted);
    connect(m_worker, &SpeechWorker::failed, this, &Speech::becomeUnavailable);
    m_thread->start();
    SpeechWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->start(); }, Qt::QueuedConnection);
}

void Speech::engineStarted(const QLocale& locale, const QString& voice)
{
    m_engineSettled = true;
    m_locale = locale;
    m_voiceName = voice;
    emit started(locale, voice);
}

void Speech::becomeUnavailable(const QString& reason)
{
    m_engineSettled = true;
    const bool could = canSayWordOnScreen();
    m_unavailableReason = reason;
    emit availabilityChanged(false);
    if (could) {
        emit canSayWordOnScreenChanged(false);
    }
}

std::optional<QLocale> Speech::chooseLocale(const QList<QLocale>& locales)
{
    std::optional<QLocale> french;
    for (const QLocale& locale : locales) {
        if (locale.language() != QLocale::French) {
            continue;
        }
        if (locale.territory() == QLocale::France) {
            return locale;
        }
        if (!french) {
            french = locale;
        }
    }
    return french;
}

std::optional<SpeechVoice> Speech::chooseVoice(const QList<SpeechVoice>& voices, const QLocale& locale)
{
    std::optional<SpeechVoice> french;
    for (const SpeechVoice& voice : voices) {
        if (voice.locale == locale) {
            return voice;
        }
        if (!french && voice.locale.language() == QLocale::French) {
            french = voice;
        }
    }
    return french;
}

#include "Speech.moc"
