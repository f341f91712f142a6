#pragma once

#include "common/TextDecoding.h"

#include <QString>

// Whoever tells the player what became of their files. The objects that own the files report through it;
// the program shows each notice in a message box, and tests can collect them.
class FileNotices
{
public:
    virtual void cannotRead(const QString& path, const QString& reason) = 0;
    virtual void cannotWrite(const QString& path, const QString& reason) = 0;

    // One of Tavelo's own files could not be read; it is left as it is.
    virtual void cannotReadKept(const QString& path, const QString& reason) = 0;

    // What (such as "the high scores") is not saved, because the file that would be written over could not
    // be read. Told once per file in a run.
    virtual void notSavedOverUnread(const QString& path, const QString& what) = 0;

    // The file, or only some of its lines, was read from another encoding than UTF-8; what is saved of it
    // will be UTF-8. Told once per file in a run.
    virtual void converted(const QString& path, const TextDecoding::Conversion& conversion) = 0;

protected:
    ~FileNotices() = default;
};
