#include "common/SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace SaveLeftovers {

namespace {

bool isLower(QChar c)
{
    return c >= u'a' && c <= u'z';
}

bool isUpper(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Six random letters, as QSaveFile names its file. A player's own copy beside the file may carry a six-letter
// word ("backup", "BACKUP", "Backup"); random letters almost always mix cases after the first, a word does
// not. The rare leftover that looks like a word is left alone: a stray file costs nothing, a lost copy does.
bool looksRandom(QStringView letters)
{
    const auto isLetter = [](QChar c) { return isLower(c) || isUpper(c); };
    if (letters.size() != 6 || !std::all_of(letters.begin(), letters.end(), isLetter)) {
        return false;
    }
    const QStringView rest = letters.mid(1);
    return std::any_of(rest.begin(), rest.end(), isLower) && std::any_of(rest.begin(), rest.end(), isUpper);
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
        if (name.startsWith(prefix) && looksRandom(QStringView(name).mid(prefix.size()))) {
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace SaveLeftovers
