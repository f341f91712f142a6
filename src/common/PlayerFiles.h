#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class FileNotices;
class QIODevice;

// Tavelo's own files in the preferences folder, read and written whole in the record format; whenever one
// cannot be read or written the player is told which file and why.
//
// A file that is there but cannot be read (it is not text, not an ordinary file, too large, or refused by
// the system) may still hold what the player made: its reader leaves it as it is, and whoever would save
// over it does not (see standsUnread).
namespace PlayerFiles {

// The file's lines, or nothing when it could not be read. The player is told once when the file, or some
// of its lines, were read from another encoding than UTF-8.
std::optional<QStringList> read(FileNotices& notices, const QString& path);

// Like read, but a missing file is first created with the given lines.
std::optional<QStringList> readOrCreate(FileNotices& notices, const QString& path, const QStringList& defaults);

// Whether a file stands at path although reading it gave nothing.
bool standsUnread(const std::optional<QStringList>& lines, const QString& path);

// Replaces the file atomically; false when it could not be written and the old file stands.
bool save(FileNotices& notices, const QString& path, const QStringList& lines);
// The same for a file whose bytes are written by write (see RecordFile::saveWith).
bool saveWith(FileNotices& notices, const QString& path, const std::function<QString(QIODevice*)>& write);

} // namespace PlayerFiles
