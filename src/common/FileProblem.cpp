/*
 * Shows the player a modal message box when a file could not be read or saved, or was read from
 * another encoding than UTF-8. Each message names the file in quotes with the platform's
 * separators, and the cause goes in the box's informative text. cannotReadKept reuses cannotRead
 * and adds a sentence to the reason. The notices about an unsaved file and a converted file are
 * shown at most once per file in a run; a process-wide set keyed by kind and absolute path
 * remembers them.
 */
#include "common/FileProblem.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>

namespace FileProblem {

namespace {

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& reason)
{
    // The title is the program's name; exec blocks until the player presses Ok.
    QMessageBox box(icon, QStringLiteral("Tavelo"), text, QMessageBox::Ok, parent);
    box.setInformativeText(reason);
    box.exec();
}

QString quoted(const QString& path)
{
    // The quotes show where a path with spaces begins and ends. On Windows, C:/x/a.txt is shown
    // with backslashes.
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
}

// Whether this is the first time in the run that the player hears this about this file.
bool firstTime(const char* what, const QString& path)
{
    // The set is static, so a notice once shown stays silenced until the program ends.
    static QSet<QString> told;
    // The key joins the kind and the absolute path with a newline, as "converted\n/home/p/a.txt".
    // A relative and an absolute spelling of one file share a key, while the two kinds of notice
    // for one file do not.
    const QString key = QLatin1String(what) + u'\n' + QFileInfo(path).absoluteFilePath();
    if (told.contains(key)) {
        return false;
    }
    told.insert(key);
    return true;
}

} // namespace

void cannotRead(QWidget* parent, const QString& path, const QString& reason)
{
    tell(parent, QMessageBox::Warning, QStringLiteral("Tavelo could not read the file %1.").arg(quoted(path)), reason);
}

void cannotWrite(QWidget* parent, const QString& path, const QString& reason)
{
    tell(parent, QMessageBox::Warning, QStringLiteral("Tavelo could not save the file %1.").arg(quoted(path)),
         reason + QStringLiteral("\nThe file that stood there before, if any, is unchanged."));
}

void cannotReadKept(QWidget* parent, const QString& path, const QString& reason)
{
    // Both texts reach the player: the cause first, then that the file is left alone.
    cannotRead(parent, path, reason + QStringLiteral("\nTavelo leaves the file as it is and does not save over it."));
}

void notSavedOverUnread(QWidget* parent, const QString& path, const QString& what)
{
    // The key holds the path but not what, so a second call for the same file with other contents
    // stays silent.
    if (!firstTime("not saved", path)) {
        return;
    }
    tell(parent, QMessageBox::Warning,
         QStringLiteral("Tavelo cannot save %1 to the file %2 this time.").arg(what, quoted(path)),
         QStringLiteral("The file could not be read, so Tavelo leaves it as it is rather than write over what it "
                        "may hold. What changes in this run is not kept."));
}

void converted(QWidget* parent, const QString& path, const QString& encoding)
{
    // The encoding is not part of the key, so reading the same file later as another encoding is
    // not told again.
    if (!firstTime("converted", path)) {
        return;
    }
    tell(parent, QMessageBox::Information,
         QStringLiteral("Tavelo read the file %1 as %2 text.").arg(quoted(path), encoding),
         QStringLiteral("It is not in UTF-8, the encoding Tavelo uses. Its words have been converted, and Tavelo "
                        "will save them as UTF-8."));
}

} // namespace FileProblem
