#include "quiz/Speech.h"

#include "common/Settings.h"

#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace {

// Qt's text-to-speech, through whichever engine plugin is installed (speech-dispatcher's on Linux).
class SystemEngine : public SpeechEngine
{
public:
    bool works() const override { return m_speech.state() != QTextToSpeech::Error && !m_speech.engine().isEmpty(); }

    QList<QLocale> locales() const override { return m_speech.availableLocales(); }

    void setLocale(const QLocale& locale) override { m_speech.setLocale(locale); }

    QList<SpeechVoice> voices() const override
    {
        QList<SpeechVoice> voices;
        for (const QVoice& voice : m_speech.availableVoices()) {
            voices.append({voice.name(), voice.locale()});
        }
        return voices;
    }

    void setVoice(const SpeechVoice& wanted) override
    {
        for (const QVoice& voice : m_speech.availableVoices()) {
            if (voice.name() == wanted.name && voice.locale() == wanted.locale) {
                m_speech.setVoice(voice);
                return;
            }
        }
    }

    void say(const QString& text) override
    {
        if (m_speech.state() == QTextToSpeech::Speaking || m_speech.state() == QTextToSpeech::Paused) {
            m_speech.stop(QTextToSpeech::BoundaryHint::Immediate);
        }
        m_speech.say(text);
    }

private:
    QTextToSpeech m_speech;
};

// How long the program waits, as it ends, for the speech thread to let its engine go.
constexpr int stopWaitMs = 3000;

} // namespace

SpeechEngines SpeechEngines::system()
{
    return {[] { return !QTextToSpeech::availableEngines().isEmpty(); },
            []() -> std::unique_ptr<SpeechEngine> { return std::make_unique<SystemEngine>(); }};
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
    // Only the plugins' descriptions are read here; the engine itself waits for the first word to say.
    if (!m_engines.installed || !m_engines.installed()) {
        m_unavailableReason = installAdvice();
    }
}

Speech::~Speech()
{
    if (m_thread == nullptr) {
        return;
    }
    disconnect(m_worker, nullptr, this, nullptr);
    m_thread->quit();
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
    if (!available() || french.isEmpty()) {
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
    m_locale = locale;
    m_voiceName = voice;
    emit started(locale, voice);
}

void Speech::becomeUnavailable(const QString& reason)
{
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
