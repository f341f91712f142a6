/*
 * Wraps RecordFile's reading and saving so that every failure and every encoding conversion is
 * reported through the given FileNotices. For the caller, a failure becomes an empty optional or
 * false. readOrCreate saves the defaults first when the file is absent, so the lines it returns
 * are read back from disk.
 */
#include "common/PlayerFiles.h"

#include "common/FileNotices.h"
#include "common/RecordFile.h"

#include <QFileInfo>

namespace PlayerFiles {

std::optional<QStringList> read(FileNotices& notices, const QString& path)
{
    RecordFile::ReadResult file = RecordFile::readFile(path);
    if (!file.ok()) {
        notices.cannotReadKept(path, file.error);
        return std::nullopt;
    }
    if (file.conversion.happened()) {
        notices.converted(path, file.conversion);
    }
    return std::move(file.lines);
}

std::optional<QStringList> readOrCreate(FileNotices& notices, const QString& path, const QStringList& defaults)
{
    // When the defaults cannot be saved, nothing is read; the player has already been told why.
    if (!QFileInfo::exists(path) && !save(notices, path, defaults)) {
        return std::nullopt;
    }
    return read(notices, path);
}

bool standsUnread(const std::optional<QStringList>& lines, const QString& path)
{
    // A missing file also gives no lines, but it does not count as unread.
    return !lines && QFileInfo::exists(path);
}

bool save(FileNotices& notices, const QString& path, const QStringList& lines)
{
    return saveWith(notices, path, [&lines](QIODevice* device) { return RecordFile::writeLines(device, lines); });
}

bool saveWith(FileNotices& notices, const QString& path, const std::function<QString(QIODevice*)>& write)
{
    const QString error = RecordFile::saveWith(path, write);
    if (!error.isEmpty()) {
        notices.cannotWrite(path, error);
        return false;
    }
    return true;
}

} // namespace PlayerFiles
