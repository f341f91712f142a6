#pragma once

#include <QString>

class QWidget;

// Tells the player that a file could not be read or written, naming the file and the reason.
namespace FileProblem {

void cannotRead(QWidget* parent, const QString& path, const QString& reason);
void cannotWrite(QWidget* parent, const QString& path, const QString& reason);

} // namespace FileProblem
