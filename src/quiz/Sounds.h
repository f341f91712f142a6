#pragma once

#include <QObject>
#include <QString>

#include "quiz/SoundOutputs.h"
#include "quiz/WaveFile.h"

#include <array>
#include <optional>

class QAudioSink;
class Settings;

enum class Sound { WrongAnswer, RightAnswer, TopTen };

// The game's three sound effects, played while sound is on. Each is read from the program's resources the
// first time it is played with sound on, and its samples are held from then on. Every play opens an audio
// output of its own for those samples and closes it once the sound has played out, so sounds may overlap
// and no play depends on how an earlier one ended. A sound that cannot be loaded or played is skipped
// without a word: the game goes on exactly as with sound off. Nothing touches the sound server before the
// first play: the outputs come from a library loaded then (SoundOutputs.h).
class Sounds
{
public:
    explicit Sounds(const Settings& settings);
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    // Plays the sound if sound is on; otherwise does nothing at all, not even load it.
    void play(Sound sound);

    // What the program asked to hear, for checks that run without an audio device: plays asked for with
    // sound on (whether or not the sound could be loaded), and loads attempted (at most one per sound).
    int startedCount(Sound sound) const;
    int loadCount(Sound sound) const;
    // The held samples' format and length; an invalid format and 0 before the first play or after the load
    // failed.
    QAudioFormat format(Sound sound) const;
    qint64 durationMs(Sound sound) const;
    // Where a sound is loaded from: a resource path such as ":/sounds/Laser.wav" or a file path.
    QString source(Sound sound) const;
    void setSource(Sound sound, const QString& path);
    // The audio outputs not yet let go, for checks that every play has one and that it goes.
    QList<QAudioSink*> openOutputs() const;

    static QString builtInSource(Sound sound);

private:
    struct Slot
    {
        QString source;
        std::optional<Samples> samples;
        int loads = 0; // at most one: a failed load is not retried
        int plays = 0;
    };

    // Loads the library of audio outputs the first time; false, then and later, when it cannot be loaded.
    bool loadOutputs();

    Slot& slotOf(Sound sound) { return m_slots[static_cast<std::size_t>(sound)]; }
    const Slot& slotOf(Sound sound) const { return m_slots[static_cast<std::size_t>(sound)]; }

    const Settings& m_settings;
    std::array<Slot, 3> m_slots;
    QObject m_outputs; // the parent of the open audio outputs
    bool m_outputsLoaded = false;
    SoundOutputs::Play m_play = nullptr;
    SoundOutputs::CloseAll m_closeAll = nullptr;
};
