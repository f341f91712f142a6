#pragma once

class SpeechEngine;

// The system's speech engine, Qt's text-to-speech, lives in a library of its own, libtavelo-speech-engine.so,
// which Speech loads the first time a word is to be said (in the speech thread, where the engine is made).
// Until then the program has not loaded Qt TextToSpeech; whether an engine is installed at all is found from
// the engine plugins' descriptions alone (SpeechEngines::system()), without it.
namespace SpeechEngineLibrary {

inline constexpr char libraryName[] = "libtavelo-speech-engine.so";

// Makes Qt's text-to-speech engine, in the calling thread, which is the one that will use and delete it.
inline constexpr char makeName[] = "tavelo_make_speech_engine";
using Make = SpeechEngine* (*)();

// What Qt's engine plugins declare themselves to be, and the folder of the plugin paths they are found in.
inline constexpr char pluginInterface[] = "org.qt-project.qt.speech.tts.plugin/6.0";
inline constexpr char pluginFolder[] = "texttospeech";

} // namespace SpeechEngineLibrary
