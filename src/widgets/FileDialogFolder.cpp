/*
 * Returns the writable Documents location when it names an existing folder, and the home folder
 * otherwise.
 */
#include "widgets/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString fileDialogFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}
