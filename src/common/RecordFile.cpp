#include "common/RecordFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace RecordFile {

Fields split(QStringView line)
{
    const qsizetype firstTab = line.indexOf(u'\t');
    if (firstTab < 0) {
        return {line.toString(), QString()};
    }
    const QStringView rest = line.mid(firstTab + 1);
    const qsizetype secondTab = rest.indexOf(u'\t');
    return {line.left(firstTab).toString(), (secondTab < 0 ? rest : rest.left(secondTab)).toString()};
}

QString join(const QString& first, const QString& second)
{
    QString line;
    line.reserve(first.size() + 1 + second.size());
    line.append(first).append(u'\t').append(second);
    return line;
}

QString decode(const QByteArray& bytes)
{
    // The decoder drops a leading byte-order mark and replaces malformed sequences with U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') {
            continue;
        }
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        lines.append(text.mid(start).toString());
    }
    return lines;
}

QStringList readLines(QIODevice* device)
{
    return splitLines(decode(device->readAll()));
}

ReadResult readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, file.errorString()};
    }
    QStringList lines = readLines(&file);
    if (file.error() != QFileDevice::NoError) {
        return {{}, file.errorString()};
    }
    return {std::move(lines), QString()};
}

QStringList untilFirstEmpty(const QStringList& lines)
{
    const qsizetype end = lines.indexOf(QString());
    return end < 0 ? lines : lines.first(end);
}

QByteArray encode(const QStringList& lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines) {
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
    const QByteArray bytes = encode(lines);
    qint64 done = 0;
    while (done < bytes.size()) {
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
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) is seen here; a buffered file device can drop the
    // unwritten rest when it is flushed and still report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    const QString error = writeLines(&file, lines);
    if (!error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return QString();
}

} // namespace RecordFile
