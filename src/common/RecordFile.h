#pragma once

#include "common/TextDecoding.h"

#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

// The one line format shared by the vocabulary file, the high-score file, the settings file and the
// player's own word lists: text, one record per line, fields separated by a single tab.
//
// Lines are written as UTF-8 with LF. Readers accept LF, CR LF and CR alone and decode what they read
// with TextDecoding, so files edited by hand on any system load with every letter they hold.
namespace RecordFile {

struct Fields
{
    QString first;  // text before the first tab, or the whole line
    QString second; // text between the first and the second tab; empty when the line has no tab
};

struct ReadResult
{
    QStringList lines;
    QString error; // empty when the whole file was read
    // What of the file was not UTF-8.
    TextDecoding::Conversion conversion = {};

    bool ok() const { return error.isEmpty(); }
};

// A file read whole as one text, its line ends as they stand.
struct TextResult
{
    QString text;
    QString error; // empty when the whole file was read
    // What of the file was not UTF-8.
    TextDecoding::Conversion conversion = {};

    bool ok() const { return error.isEmpty(); }
};

// The largest file Tavelo reads: a quarter of a gigabyte, far beyond any word list, and small enough
// that what is read fits in memory.
inline constexpr qint64 maxFileBytes = qint64(256) * 1024 * 1024;

Fields split(QStringView line);
QString join(const QString& first, const QString& second);

// The line that starts at *from, without its terminator; *from moves past the terminator. A CR LF pair
// ends one line. Call only while *from < text.size().
QStringView nextLine(QStringView text, qsizetype* from);
QStringList splitLines(QStringView text);

// Why the file at path is not read at all (it is missing, not an ordinary file, or too large), or an
// empty text when it may be read. Pipes and devices are refused before they are opened, since reading
// one may never end.
QString refusalOf(const QString& path);
QString tooLarge();

// The lines of a file's bytes; error tells why when they are not text.
ReadResult parse(QByteArrayView bytes);
ReadResult readFile(const QString& path);
// The file's text, for a reader that splits it into lines itself.
TextResult readText(const QString& path);

QByteArray encode(const QStringList& lines);

// Returns an empty text on success, otherwise what went wrong.
QString writeLines(QIODevice* device, const QStringList& lines);
QString writeBytes(QIODevice* device, QByteArrayView bytes);

// Replaces the file whole and atomically: when anything fails, the file that stood there before is kept.
QString saveFile(const QString& path, const QStringList& lines);
// The same for a file whose bytes are written by write, which returns what went wrong or an empty text.
QString saveWith(const QString& path, const std::function<QString(QIODevice*)>& write);

} // namespace RecordFile
