#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QThread;
class Settings;
class SpeechWorker;

// A voice an engine offers: its name and the language and country it speaks.
struct SpeechVoice
{
    QString name;
    QLocale locale;
};

// What turns text into speech. The program's own is Qt's text-to-speech engine (through speech-dispatcher
// on Linux); checks put one in its place that notes what it was asked. Every call comes from the speech
// thread, where the engine is made, lives and is deleted.
class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;

    // False when the engine could not start (no speech service, a broken plugin).
    virtual bool works() const = 0;
    virtual QList<QLocale> locales() const = 0;
    virtual void setLocale(const QLocale& locale) = 0;
    // The voices of the locale set last.
    virtual QList<SpeechVoice> voices() const = 0;
    virtual void setVoice(const SpeechVoice& voice) = 0;
    // Starts saying the text, cutting short whatever was being said; returns at once.
    virtual void say(const QString& text) = 0;
};

// Where the engine comes from. installed answers cheaply whether any engine is there at all (it reads no
// more than the plugins' descriptions), once, after the main window is on screen or on first use; make makes
// the engine, which may take seconds (it connects to the speech service, starting it when need be), and is
// called once, in the speech thread, on first use.
struct SpeechEngines
{
    std::function<bool()> installed;
    std::function<std::unique_ptr<SpeechEngine>()> make;

    // Qt's text-to-speech engines. The engine comes from a library loaded when it is made
    // (SpeechEngineLibrary.h), so that the program starts without Qt TextToSpeech.
    static SpeechEngines system();
};

// Says French words: the word on screen when the player asks (Say It), and each new question's word as it
// appears when the player chose Say Each New Word and sound is on. The engine is made the first time
// something is to be said, never at start-up, and it runs in a thread of its own, so that neither making
// it nor speaking ever holds up the game. It speaks with a French voice, of France where there is one.
//
// Speech is unavailable when no engine is installed (found right after the main window is on screen, or on
// first use) or, found on first use, when the engine does not start or has no French voice: the Say controls
// are then disabled, and their tooltip says what to install. Until then they are enabled.
class Speech : public QObject
{
    Q_OBJECT

public:
    explicit Speech(const Settings& settings, SpeechEngines engines = SpeechEngines::system(),
                    QObject* parent = nullptr);
    ~Speech() override;
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Looks, once, whether an engine is installed, and makes speech unavailable when none is. Called once the
    // main window is on screen, so that start-up does not wait for it; saying a word looks first.
    void lookForEngine();

    bool available() const { return m_unavailableReason.isEmpty(); }
    // Why speech is unavailable and what to install; empty while it is available.
    QString unavailableReason() const { return m_unavailableReason; }
    static QString installAdvice();

    // The French word the main window shows; empty when it shows none.
    void setWordOnScreen(const QString& french);
    QString wordOnScreen() const { return m_wordOnScreen; }
    // Say It can be asked for: a word is on screen and speech is available.
    bool canSayWordOnScreen() const { return available() && !m_wordOnScreen.isEmpty(); }
    // Says the word on screen, whether sound is on or off; nothing when there is none.
    void sayWordOnScreen();
    // Says a French word the player asked to hear, such as a row of the review, whether sound is on or off.
    void say(const QString& french);
    // A new question's French word has appeared: said when Say Each New Word and sound are both on.
    void sayNewWord(const QString& french);

    // What has been handed to the engine, in order, for checks; an engine that is still starting says only
    // the last of what it was handed meanwhile.
    QStringList handedOver() const { return m_handedOver; }
    // Whether the engine has been asked for.
    bool engineRequested() const { return m_thread != nullptr; }
    // Whether the engine has been asked for and has neither started nor failed yet. Speech that ends then
    // leaves the speech thread running, for the process to end with.
    bool engineStarting() const { return engineRequested() && !m_engineSettled; }
    // The locale of the voice chosen, once the engine has started with one; the C locale before.
    QLocale locale() const { return m_locale; }
    QString voiceName() const { return m_voiceName; }

    // The French locale to speak in: France's when offered, otherwise the first French one; none when no
    // locale speaks French.
    static std::optional<QLocale> chooseLocale(const QList<QLocale>& locales);
    // The voice for that locale: the first of exactly that locale, otherwise the first that speaks French.
    static std::optional<SpeechVoice> chooseVoice(const QList<SpeechVoice>& voices, const QLocale& locale);

signals:
    void availabilityChanged(bool available);
    // Say It became possible or impossible.
    void canSayWordOnScreenChanged(bool can);
    // The engine started with a French voice.
    void started(const QLocale& locale, const QString& voice);

private:
    void startEngine();
    void becomeUnavailable(const QString& reason);
    void engineStarted(const QLocale& locale, const QString& voice);

    const Settings& m_settings;
    SpeechEngines m_engines;
    QString m_unavailableReason;
    bool m_lookedForEngine = false;
    bool m_engineSettled = false; // started, or found unavailable

    QString m_wordOnScreen;
    QStringList m_handedOver;
    QLocale m_locale = QLocale::c();
    QString m_voiceName;
    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;
    // The number of the latest request: the worker skips any older one it has not yet said.
    std::shared_ptr<std::atomic<int>> m_latest = std::make_shared<std::atomic<int>>(0);
};
