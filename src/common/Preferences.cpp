#include "common/Preferences.h"

#include <QDir>
#include <QStandardPaths>

namespace Preferences {

QString folder()
{
    // The same folder whichever program asks, the game itself or a test of it.
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tavelo");
    QDir().mkpath(path);
    return path;
}

QString filePath(const char* name)
{
    return QDir(folder()).filePath(QString::fromLatin1(name));
}

} // namespace Preferences
