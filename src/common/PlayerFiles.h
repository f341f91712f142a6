#pragma once

#include <QStringList>

#include <optional>

class QWidget;

// The player's files, read and written whole in the record format; whenever one cannot be read or
// written the player is told which file and why (over parent, when it is on screen).
namespace PlayerFiles {

// The file's lines, or nothing when it could not be read.
std::optional<QStringList> read(QWidget* parent, const QString& path);

// Like read, but a missing file is first created with the given lines.
std::optional<QStringList> readOrCreate(const QString& path, const QStringList& defaults);

// Replaces the file atomically; false when it could not be written and the old file stands.
bool save(QWidget* parent, const QString& path, const QStringList& lines);

} // namespace PlayerFiles
