#include "scores/TestHistory.h"

#include "common/DataFolder.h"
#include "common/FileNotices.h"
#include "common/RecordFile.h"
#include "common/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace {

// The file as it stands: its bytes and their text, or why it cannot be read.
struct Content
{
    QByteArray bytes;
    TextDecoding::Decoded decoded;
    QString error; // empty when the file is missing or was read

    bool ok() const { return error.isEmpty(); }
};

Content readContent(const QString& path)
{
    Content content;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return content; // no history yet
    }
    content.error = RecordFile::refusalOf(path);
    if (!content.ok()) {
        return content;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.error = file.errorString();
        return content;
    }
    // Read in pieces up to the limit: the size found before opening may not be the size read.
    for (;;) {
        const qsizetype chunk = 1 << 20;
        const qsizetype before = content.bytes.size();
        content.bytes.resize(before + chunk);
        const qint64 got = file.read(content.bytes.data() + before, chunk);
        if (got < 0) {
            content.error = file.errorString();
            return content;
        }
        content.bytes.resize(before + got);
        if (content.bytes.size() > RecordFile::maxFileBytes) {
            content.error = RecordFile::tooLarge();
            return content;
        }
        if (got == 0) {
            break;
        }
    }
    content.decoded = TextDecoding::decode(content.bytes);
    if (!content.decoded.isText()) {
        content.error = content.decoded.refusal;
    }
    return content;
}

// The new line's bytes, in the encoding of the file it joins: UTF-16 in a file that is UTF-16, UTF-8
// otherwise (a file read line by line takes a UTF-8 line among lines of another encoding). When the file's
// last line has no line break, one comes first.
QByteArray appendedBytes(const Content& content, const QString& line)
{
    const QString& text = content.decoded.text;
    const bool open = !text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r');
    const QString added = (open ? QStringLiteral("\n") : QString()) + line + u'\n';
    switch (content.decoded.conversion.from) {
    case TextDecoding::Encoding::Utf16LittleEndian:
        return QStringEncoder(QStringEncoder::Utf16LE).encode(added);
    case TextDecoding::Encoding::Utf16BigEndian:
        return QStringEncoder(QStringEncoder::Utf16BE).encode(added);
    default:
        return added.toUtf8();
    }
}

QString writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) is seen here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return error;
        }
        done += written;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return QString();
}

} // namespace

TestHistory::TestHistory(FileNotices& notices, QObject* parent)
    : QObject(parent)
    , m_notices(notices)
{
}

QString TestHistory::filePath()
{
    return QDir(DataFolder::path()).filePath(QString::fromLatin1(HistoryFile::fileName));
}

void TestHistory::load()
{
    const QString path = filePath();
    const Content content = readContent(path);
    m_loaded = true;
    m_readProblem = content.error;
    if (!content.ok()) {
        m_records.clear();
        m_skipped = 0;
        if (!m_toldUnread) {
            m_toldUnread = true;
            m_notices.cannotReadKept(path, content.error);
        }
    } else {
        take(RecordFile::splitLines(content.decoded.text));
    }
    emit changed();
}

void TestHistory::loadIfNeeded()
{
    if (!m_loaded) {
        load();
    }
}

void TestHistory::take(const QStringList& lines)
{
    m_records = HistoryFile::parseLines(lines, &m_skipped);
}

const QList<HistoryFile::Record>& TestHistory::records()
{
    loadIfNeeded();
    return m_records;
}

const QString& TestHistory::readProblem()
{
    loadIfNeeded();
    return m_readProblem;
}

int TestHistory::skippedLines()
{
    loadIfNeeded();
    return m_skipped;
}

bool TestHistory::recordFinished(int points, const QList<HistoryFile::Word>& words)
{
    const QDateTime now = QDateTime::currentDateTime();
    return append({now.toOffsetFromUtc(now.offsetFromUtc()), points, words});
}

bool TestHistory::append(const HistoryFile::Record& record)
{
    const QString path = filePath();
    // Read just before the write, so what anyone changed in the file meanwhile is kept too.
    const Content content = readContent(path);
    if (!content.ok()) {
        // It may hold records of its own: it is left as it is, and this test goes unrecorded.
        m_loaded = true;
        m_readProblem = content.error;
        m_records.clear();
        m_skipped = 0;
        if (!m_toldUnread) {
            m_toldUnread = true;
            m_notices.notSavedOverUnread(path, QStringLiteral("the result of this test"));
        }
        emit changed();
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_notices.cannotWrite(path, QStringLiteral("The folder \"%1\" cannot be made.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    const QByteArray added = appendedBytes(content, HistoryFile::format(record));
    const QString error = writeWhole(path, content.bytes + added);
    if (!error.isEmpty()) {
        m_notices.cannotWrite(path, error);
        return false;
    }
    // The records are those of the file as now written.
    const TextDecoding::Decoded written = TextDecoding::decode(content.bytes + added);
    m_loaded = true;
    m_readProblem.clear();
    take(RecordFile::splitLines(written.text));
    emit changed();
    return true;
}
