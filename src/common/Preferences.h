#pragma once

#include <QString>

// The player's preferences folder, where Tavelo keeps its three files.
namespace Preferences {

inline constexpr char vocabularyFile[] = "tavelomaintenance3.txt";
inline constexpr char highScoreFile[] = "tavelohighscores.txt";
inline constexpr char settingsFile[] = "tavelo.txt";

// The platform's per-user configuration folder for Tavelo, created when missing.
QString folder();
QString filePath(const char* name);

// A short name of the folder, the same in every run and different for every player: it names what Tavelo
// keeps outside the folder for that player alone.
QString folderId();

} // namespace Preferences
