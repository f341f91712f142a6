#include "common/SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace SaveLeftovers {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

void removeBeside(const QString& path)
{
    // QSaveFile writes to an unnamed file where the system allows it and gives it a name only while it
    // replaces the target, otherwise to a named one from the start. The name is the target's followed
    // by a dot and six random ASCII letters, "tavelo.txt.kcNkrE".
    const QFileInfo target(path);
    const QString prefix = target.fileName() + u'.';
    const QDir folder = target.dir();
    // Listed unfiltered and matched by hand: a name filter would bring in the regular-expression engine, a
    // good half megabyte of memory, for three folder listings at start-up.
    const QStringList names = folder.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : names) {
        const QStringView letters = QStringView(name).mid(prefix.size());
        if (name.startsWith(prefix) && letters.size() == 6
            && std::all_of(letters.begin(), letters.end(), isAsciiLetter)) {
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace SaveLeftovers
