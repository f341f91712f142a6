/*
 * Finds the per-user folder for the program's files, creating it on every request. It also derives
 * from the folder's path a short identifier.
 */
#include "common/Preferences.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Preferences {

QString folder()
{
    // The same folder whichever program asks, the game itself or a test of it.
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tavelo");
    // mkpath does nothing when the folder is already there, so every caller may assume it exists.
    QDir().mkpath(path);
    return path;
}

QString filePath(const char* name)
{
    return QDir(folder()).filePath(QString::fromLatin1(name));
}

QString folderId()
{
    const QString folderPath = folder();
    // The canonical path resolves symbolic links, so two spellings of one folder give one
    // identifier. It is empty when the folder does not exist, and then the path as given is
    // hashed.
    const QString canonical = QFileInfo(folderPath).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((canonical.isEmpty() ? folderPath : canonical).toUtf8(), QCryptographicHash::Sha256);
    // The first 16 hex digits are 64 bits of the SHA-256 digest.
    return QStringLiteral("tavelo-") + QString::fromLatin1(hash.toHex().left(16));
}

} // namespace Preferences
