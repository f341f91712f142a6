#pragma once

#include <QString>

// The player's preferences folder, where Tavelo keeps its three files.
namespace Preferences {

inline constexpr char vocabularyFile[] = "tavelomaintenance3.txt";
inline constexpr char highScoreFile[] = "tavelohighscores.txt";
inline constexpr char settingsFile[] = "tavelo.txt";
// The learner's own choices, one a line: its name, a tab and its value, as "SayEachNewWord", a tab, "True".
// They have a file of their own so that the settings file keeps its one line.
inline constexpr char learnerFile[] = "tavelolearner.txt";

// The platform's per-user configuration folder for Tavelo, created when missing.
QString folder();
QString filePath(const char* name);

// A short name of the folder, the same in every run and different for every player: it names what Tavelo
// keeps outside the folder for that player alone.
QString folderId();

} // namespace Preferences
