/*
 * Reads and writes the tab-separated line files. Reading first checks the path, then reads the
 * bytes in chunks up to maxFileBytes, decodes them with TextDecoding, and splits them at any line
 * end. Writing joins the lines with LF, encodes them as UTF-8, and replaces the target through
 * QSaveFile, so a failed save leaves the old file in place. Errors travel as readable strings,
 * with an empty string meaning success.
 */
#include "common/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace RecordFile {

Fields split(QStringView line)
{
    const qsizetype firstTab = line.indexOf(u'\t');
    if (firstTab < 0) {
        return {line.toString(), QString()};
    }
    const QStringView rest = line.mid(firstTab + 1);
    const qsizetype secondTab = rest.indexOf(u'\t');
    // Fields after the second tab are dropped: "a\tb\tc" gives "a" and "b", while "a" gives "a"
    // and an empty second field.
    return {line.left(firstTab).toString(), (secondTab < 0 ? rest : rest.left(secondTab)).toString()};
}

QString join(const QString& first, const QString& second)
{
    QString line;
    line.reserve(first.size() + 1 + second.size());
    // For fields without tabs, split returns exactly the two given here.
    line.append(first).append(u'\t').append(second);
    return line;
}

QStringView nextLine(QStringView text, qsizetype* from)
{
    const qsizetype start = *from;
    const qsizetype size = text.size();
    qsizetype i = start;
    while (i < size && text[i] != u'\n' && text[i] != u'\r') {
        ++i;
    }
    const QStringView line = text.mid(start, i - start);
    if (i < size) {
        // A CR LF pair is passed over as one terminator, and a lone CR or LF as one. From 0 in
        // "x\r\ny", the line is "x" and *from becomes 3.
        i += text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n' ? 2 : 1;
    }
    *from = i;
    return line;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype from = 0;
    // A final terminator gives no empty trailing line: "a\n" gives one line, while "a\n\n" gives
    // "a" and "".
    while (from < text.size()) {
        lines.append(nextLine(text, &from).toString());
    }
    return lines;
}

QString tooLarge()
{
    // Integer division of 256 MiB by one MiB gives 256.
    return QStringLiteral("It is larger than %1 MB, the most Tavelo reads; a word list is far smaller.")
        .arg(maxFileBytes / (1024 * 1024));
}

QString refusalOf(const QString& path)
{
    const QFileInfo info(path);
    // The checks run in order, so a missing path is reported as missing before it could count as
    // not ordinary, and a folder is named as a folder.
    if (!info.exists()) {
        return QStringLiteral("There is no such file.");
    }
    if (info.isDir()) {
        return QStringLiteral("It is a folder, not a file.");
    }
    if (!info.isFile()) {
        return QStringLiteral("It is not an ordinary file but a pipe, a device or a socket; Tavelo reads only "
                              "ordinary files.");
    }
    // This size is checked before opening; the read loop checks again against what is actually
    // read.
    if (info.size() > maxFileBytes) {
        return tooLarge();
    }
    return QString();
}

ReadResult parse(QByteArrayView bytes)
{
    TextDecoding::Decoded decoded = TextDecoding::decode(bytes);
    if (!decoded.isText()) {
        // Text that is refused yields no lines and the refusal as the error, but the conversion
        // found so far is still passed on.
        return {{}, std::move(decoded.refusal), decoded.conversion};
    }
    return {splitLines(decoded.text), QString(), decoded.conversion};
}

namespace {

// The bytes of the file, or why they could not be read.
QString readBytes(const QString& path, QByteArray* bytes)
{
    const QString refusal = refusalOf(path);
    if (!refusal.isEmpty()) {
        return refusal;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    // Read in pieces up to the limit: the size found before opening may not be the size read (files of
    // the system report none, and a file can grow meanwhile). Room for the size found, and for the last
    // read that finds nothing more, is taken at once.
    const qsizetype chunk = 1 << 20;
    // A 300-byte file reserves 300 bytes plus one MiB, so the last, empty read needs no new
    // allocation.
    bytes->reserve(qMin(file.size(), maxFileBytes) + chunk);
    for (;;) {
        const qsizetype before = bytes->size();
        bytes->resize(before + chunk);
        // A read may return fewer bytes than asked, so the array is cut back to what was actually
        // got.
        const qint64 got = file.read(bytes->data() + before, chunk);
        if (got < 0) {
            return file.errorString();
        }
        bytes->resize(before + got);
        // The size is checked after each chunk, so at most one chunk beyond the limit is held
        // before the read is refused.
        if (bytes->size() > maxFileBytes) {
            return tooLarge();
        }
        // Zero bytes read marks the end of the file.
        if (got == 0) {
            break;
        }
    }
    return QString();
}

} // namespace

ReadResult readFile(const QString& path)
{
    QByteArray bytes;
    const QString error = readBytes(path, &bytes);
    if (!error.isEmpty()) {
        return {{}, error};
    }
    return parse(bytes);
}

TextResult readText(const QString& path)
{
    QByteArray bytes;
    const QString error = readBytes(path, &bytes);
    if (!error.isEmpty()) {
        return {QString(), error};
    }
    TextDecoding::Decoded decoded = TextDecoding::decode(bytes);
    // Unlike readFile, a refusal from decoding is passed through here alongside whatever text
    // there is.
    return {std::move(decoded.text), std::move(decoded.refusal), decoded.conversion};
}

QByteArray encode(const QStringList& lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines) {
        // Each line counts one more for its LF: every line, the last included, ends with LF.
        size += line.size() + 1;
    }
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    return text.toUtf8();
}

QString writeLines(QIODevice* device, const QStringList& lines)
{
    return writeBytes(device, encode(lines));
}

QString writeBytes(QIODevice* device, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        // A device may take only part of the bytes, so the loop resumes where the last write
        // stopped. A result of zero or less is a failure and ends the loop with the device's
        // error.
        const qint64 written = device->write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return device->errorString();
        }
        done += written;
    }
    return QString();
}

QString saveFile(const QString& path, const QStringList& lines)
{
    // The lambda holds lines by reference; that is sound because saveWith calls it before
    // returning.
    return saveWith(path, [&lines](QIODevice* device) { return writeLines(device, lines); });
}

QString saveWith(const QString& path, const std::function<QString(QIODevice*)>& write)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) is seen here; a buffered file device can drop the
    // unwritten rest when it is flushed and still report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    const QString error = write(&file);
    if (!error.isEmpty()) {
        // Cancelling discards the temporary file, so the target is never replaced by a partly
        // written one.
        file.cancelWriting();
        return error;
    }
    // Only commit puts the new file in the target's place; until then the old file stands.
    if (!file.commit()) {
        return file.errorString();
    }
    return QString();
}

} // namespace RecordFile
