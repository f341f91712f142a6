#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// The one line format shared by the vocabulary file, the high-score file, the settings file and the
// player's own word lists: UTF-8 text, one record per line, fields separated by a single tab.
//
// Lines are written with LF. Readers accept LF, CR LF and CR alone, skip a UTF-8 byte-order mark at the
// start and turn bytes that are not valid UTF-8 into U+FFFD, so files edited by hand on any system load.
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

    bool ok() const { return error.isEmpty(); }
};

Fields split(QStringView line);
QString join(const QString& first, const QString& second);

QString decode(const QByteArray& bytes);
QStringList splitLines(QStringView text);

QStringList readLines(QIODevice* device);
ReadResult readFile(const QString& path);

// Lines until the first empty one, the rule every vocabulary reader follows.
QStringList untilFirstEmpty(const QStringList& lines);

QByteArray encode(const QStringList& lines);

// Returns an empty text on success, otherwise what went wrong.
QString writeLines(QIODevice* device, const QStringList& lines);

// Replaces the file whole and atomically: when anything fails, the file that stood there before is kept.
QString saveFile(const QString& path, const QStringList& lines);

} // namespace RecordFile
