#pragma once

#include <QString>

class QWidget;

// Tells the player what became of a file: that it could not be read or written, naming the file and the
// reason, or that it was read from another encoding than UTF-8.
namespace FileProblem {

void cannotRead(QWidget* parent, const QString& path, const QString& reason);
void cannotWrite(QWidget* parent, const QString& path, const QString& reason);

// One of Tavelo's own files could not be read; it is left as it is.
void cannotReadKept(QWidget* parent, const QString& path, const QString& reason);

// What (such as "the high scores") is not saved, because the file that would be written over could not
// be read. Told once per file in a run.
void notSavedOverUnread(QWidget* parent, const QString& path, const QString& what);

// The file was read from the named encoding; what is saved of it will be UTF-8. Told once per file in a
// run.
void converted(QWidget* parent, const QString& path, const QString& encoding);

} // namespace FileProblem
