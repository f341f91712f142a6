#pragma once

#include <QString>

// Tavelo's folder in the player's data folder (~/.local/share/Tavelo on Linux): what Tavelo keeps for the
// player that is not a preference, such as the history of finished tests and recovery copies.
namespace DataFolder {

// The folder's path; it is not created here, only by whoever writes into it.
QString path();

} // namespace DataFolder
