#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// When a file cannot be saved in its place as the program ends and no one can be asked what to do (a
// signal ended the program, or the desktop session is ending), it is written to a recovery copy, and the
// player is told at the next start where the copy is.
namespace RecoveryCopies {

// Writes a file's content to a recovery copy; returns what went wrong, or an empty text.
using Writer = std::function<QString(const QString& path)>;

// The folders a copy may go to, best first: Tavelo's data folder, then a folder of the player's own in the
// temporary folder.
QStringList folders();

// Writes a copy of the file that belongs at original into the first of the folders that takes it, and
// notes it for the next start; returns the copy's path. A folder takes the copy only when the writer
// succeeded, the copy is there and its notice was written; otherwise what was written there is removed and
// the next folder is tried. When no folder took it, nothing is left behind, the reasons are written to
// stderr and an empty text is returned.
QString write(const QString& original, const Writer& writer);

// Tells the player about the copies written since the last start. Once the player has read the message
// they are not mentioned again; the copies themselves stay where they are.
void tellAboutEarlierCopies(QWidget* parent);

} // namespace RecoveryCopies
