// Qt's text-to-speech engine, built as libtavelo-speech-engine.so and loaded by Speech when the first word is
// to be said (see SpeechEngineLibrary.h). It links Qt TextToSpeech; the program itself does not.

#include "quiz/Speech.h"
#include "quiz/SpeechEngineLibrary.h"

#include <QTextToSpeech>
#include <QVoice>

#include <type_traits>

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

} // namespace

extern "C" Q_DECL_EXPORT SpeechEngine* tavelo_make_speech_engine()
{
    return new SystemEngine;
}

static_assert(std::is_same_v<decltype(&tavelo_make_speech_engine), SpeechEngineLibrary::Make>);
