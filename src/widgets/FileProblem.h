#pragma once

#include "common/FileNotices.h"

#include <QSet>
#include <QString>

class QWidget;

// Tells the player what became of a file: that it could not be read or written, naming the file and the
// reason, or that it (or some of its lines) was read from another encoding than UTF-8.
namespace FileProblem {

void cannotRead(QWidget* parent, const QString& path, const QString& reason);
void cannotWrite(QWidget* parent, const QString& path, const QString& reason);
void cannotReadKept(QWidget* parent, const QString& path, const QString& reason);
void notSavedOverUnread(QWidget* parent, const QString& path, const QString& what);
// The whole file, or only some of its lines, read from another encoding than UTF-8.
void converted(QWidget* parent, const QString& path, const TextDecoding::Conversion& conversion);

} // namespace FileProblem

// The file notices of the run, each in a message box over the window in front (none while no window is up,
// as at start-up). Remembers what it told once per file.
class FileMessages : public FileNotices
{
public:
    void cannotRead(const QString& path, const QString& reason) override;
    void cannotWrite(const QString& path, const QString& reason) override;
    void cannotReadKept(const QString& path, const QString& reason) override;
    void notSavedOverUnread(const QString& path, const QString& what) override;
    void converted(const QString& path, const TextDecoding::Conversion& conversion) override;

private:
    // Whether this is the first time in the run that the player hears this about this file.
    bool firstTime(const char* what, const QString& path);

    QSet<QString> m_told;
};
