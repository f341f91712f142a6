#pragma once

#include <QtGlobal>

class QAudioFormat;
class QByteArray;
class QObject;

// The part of the sounds that talks to the sound server lives in a library of its own,
// libtavelo-sound-outputs.so, which Sounds loads the first time a sound is played with sound on. Until then
// the program has not loaded Qt Multimedia, the PulseAudio client or the codecs they bring, which would
// otherwise cost every start a few milliseconds and megabytes for sounds that may never be played.
//
// The library's two functions, found by these names. They take only what the library can use without calling
// back into the program.
namespace SoundOutputs {

inline constexpr char libraryName[] = "libtavelo-sound-outputs.so";

// Plays the samples through an audio output of their own, made a child of outputs and closed once the sound
// has been heard (or once it is durationMs plus a margin late, whatever became of it). Nothing is played
// when the default device cannot play the format or the output cannot be opened.
inline constexpr char playName[] = "tavelo_play_samples";
using Play = void (*)(const QAudioFormat& format, const QByteArray& samples, qint64 durationMs, QObject* outputs);

// Stops and deletes every output still open under outputs.
inline constexpr char closeAllName[] = "tavelo_close_outputs";
using CloseAll = void (*)(QObject* outputs);

} // namespace SoundOutputs
