#pragma once

#include "common/HistoryFile.h"

#include <QObject>

class FileNotices;

// The history of the player's finished tests: the records and their file in Tavelo's data folder. The file
// is read when the records are first asked for (and again whenever the Progress window is made), and every
// finished test is appended to it. Nothing is written until a test is finished.
//
// An append rewrites the file safely: the file's bytes as they are just before the write, then the new
// line, so a write that is cut short leaves the earlier records whole, and a line Tavelo could not read
// stays byte for byte as it was. A file that is there but cannot be read is never written over.
class TestHistory : public QObject
{
    Q_OBJECT

public:
    explicit TestHistory(FileNotices& notices, QObject* parent = nullptr);

    // The history file in Tavelo's data folder.
    static QString filePath();

    // Reads the file as it is now. A file that is there but cannot be read is reported to the player (once
    // in a run) and gives no records.
    void load();

    // The records, in the order the tests were finished; the file is read the first time they are needed.
    const QList<HistoryFile::Record>& records();
    // Why the file could not be read when last read, or an empty text.
    const QString& readProblem();
    // How many lines of the file, when last read, were not records (they are kept as they are).
    int skippedLines();

    // Records a test finished now, with its points and its questions in order. False when it could not be
    // recorded: the player is told why (but of a file that cannot be read, once in a run).
    bool recordFinished(int points, const QList<HistoryFile::Word>& words);
    // Appends the record to the file, making the file and its folder when they are missing.
    bool append(const HistoryFile::Record& record);

signals:
    // The records were read anew or one was added.
    void changed();

private:
    void loadIfNeeded();
    void take(const QStringList& lines);

    FileNotices& m_notices;
    QList<HistoryFile::Record> m_records;
    QString m_readProblem;
    int m_skipped = 0;
    bool m_loaded = false;
    // The player has heard that the file could not be read, when it was read or when a test went unrecorded;
    // once in a run is enough.
    bool m_toldUnread = false;
};
