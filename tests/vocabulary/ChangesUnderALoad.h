#pragma once

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// What another program does to a word list while Tavelo reads it. Each case is named for what it does;
// changeUnderLoad() does it to the file at path and returns an empty text, or says why it could not.
namespace ChangesUnderALoad {

inline const char* const kinds[] = {
    "truncated_to_half",   "truncated_to_nothing", "grown_by_a_line",
    "rewritten_same_size", "replaced_by_a_rename", "removed",
};

// A word list long enough that reading it a few bytes at a time takes a while.
inline QByteArray longWordList(int rows = 4000)
{
    QByteArray bytes;
    for (int i = 0; i < rows; ++i) {
        bytes += "word " + QByteArray::number(i) + "\tmot " + QByteArray::number(i) + "\n";
    }
    return bytes;
}

inline QString changeUnderLoad(const QString& kind, const QString& path)
{
    const QByteArray bytes = TestSupport::fileBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    if (kind == QLatin1String("truncated_to_half") || kind == QLatin1String("truncated_to_nothing")) {
        QFile file(path);
        const qint64 size = kind == QLatin1String("truncated_to_half") ? bytes.size() / 2 : 0;
        return file.resize(size) ? QString() : file.errorString();
    }
    if (kind == QLatin1String("grown_by_a_line")) {
        QFile file(path);
        if (!file.open(QIODevice::Append) || file.write("late\ttard\n") != 10) {
            return file.errorString();
        }
        return QString();
    }
    if (kind == QLatin1String("rewritten_same_size")) {
        // Another program saves other words of the same length, a moment later than the file was opened:
        // only the modification time tells. The moment outlasts the coarsest clock of a file system.
        QTest::qSleep(50);
        QByteArray other = bytes;
        other.replace("word", "WORD");
        TestSupport::writeFile(path, other);
        if (QFileInfo(path).size() != bytes.size() || QFileInfo(path).lastModified() == modified) {
            return QStringLiteral("the rewrite did not keep the size or did not change the modification time");
        }
        return QString();
    }
    if (kind == QLatin1String("replaced_by_a_rename")) {
        // As editors save: a new file beside it, renamed over it.
        const QString fresh = path + QStringLiteral(".new");
        TestSupport::writeFile(fresh, "new\tnouveau\n");
        if (!QFile::remove(path) || !QFile::rename(fresh, path)) {
            return QStringLiteral("could not rename a new file over %1").arg(path);
        }
        return QString();
    }
    if (kind == QLatin1String("removed")) {
        return QFile::remove(path) ? QString() : QStringLiteral("could not remove %1").arg(path);
    }
    return QStringLiteral("no such change: %1").arg(kind);
}

} // namespace ChangesUnderALoad
