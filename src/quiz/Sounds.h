#pragma once

#include <QAudioFormat>
#include <QString>

enum class Sound { Laser, OK3, Applause };

// The game's three sound effects. Each is read from the program's resources the first time it is played
// with sound on, and its samples are held until the program ends. Every play opens an audio output of its
// own for those samples and closes it once the sound has played out, so sounds may overlap and no play
// depends on how an earlier one ended. A sound that cannot be loaded or played is skipped without a word:
// the game goes on exactly as with sound off.
class Sounds
{
public:
    Sounds() = delete;

    // Plays the sound if sound is on; otherwise does nothing at all, not even load it.
    static void play(Sound sound);

    // What the program asked to hear, for tests that run without an audio device: plays asked for with sound
    // on (whether or not the sound could be loaded), and loads attempted (at most one per sound and run).
    static int startedCount(Sound sound);
    static int loadCount(Sound sound);
    // The held samples' format and length; an invalid format and 0 before the first play or after the load
    // failed.
    static QAudioFormat format(Sound sound);
    static qint64 durationMs(Sound sound);
    // Where a sound is loaded from: a resource path such as ":/sounds/Laser.wav" or a file path.
    static QString source(Sound sound);
    static void setSourceForTesting(Sound sound, const QString& path);
    // Drops the held sounds, closes the open outputs, and restores the counts and the built-in sources, as
    // at program start.
    static void resetForTesting();
};
