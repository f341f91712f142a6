#include "common/SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace SaveLeftovers {

void removeBeside(const QString& path)
{
    // QSaveFile writes to an unnamed file where the system allows it and gives it a name only while it
    // replaces the target, otherwise to a named one from the start. The name is the target's followed
    // by a dot and six random ASCII letters, "tavelo.txt.kcNkrE".
    const QFileInfo target(path);
    const QRegularExpression leftover(
        QStringLiteral("^%1\\.[A-Za-z]{6}$").arg(QRegularExpression::escape(target.fileName())));
    const QDir folder = target.dir();
    const QStringList candidates = folder.entryList({target.fileName() + QStringLiteral(".??????")},
                                                    QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : candidates) {
        if (leftover.match(name).hasMatch()) {
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace SaveLeftovers
