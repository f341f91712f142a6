#pragma once

#include "common/TextDecoding.h"
#include "vocabulary/VocabularyTable.h"

#include <QDateTime>
#include <QFile>

// Reads a word list for Load File in steps: the file in chunks, then its text line by line, so that the
// window can show how far a long load has come and the player can give it up. Only ordinary files up to
// RecordFile::maxFileBytes are read, and only when they are text.
class WordListLoad
{
public:
    static constexpr qsizetype defaultChunkBytes = 4 << 20;
    static constexpr qsizetype linesPerStep = 1 << 15;

    explicit WordListLoad(const QString& path, qsizetype chunkBytes = defaultChunkBytes);

    // Does the next piece of the work; false once the load is over, whether it succeeded or failed.
    bool step();
    // How much of the work is done, from 0 to 1000.
    int progress() const;

    // Why the file could not be loaded; empty when it was.
    const QString& error() const { return m_error; }
    // What of the file was not UTF-8, once it has been decoded.
    const TextDecoding::Conversion& conversion() const { return m_conversion; }
    // The rows of the file, in file order, once step() has returned false without an error.
    CompactRows takeRows() { return std::move(m_rows); }

private:
    enum class Phase { Opening, Reading, Decoding, Parsing, Done };

    void open();
    void read();
    void decode();
    void parse();
    void fail(const QString& error);

    // What the file system says of the file: it is taken as the file is opened and again once it has been
    // read, and a file whose stamp changed in between is not loaded.
    struct Stamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;

        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;

    QFile m_file;
    qsizetype m_chunkBytes;
    Phase m_phase = Phase::Opening;
    qint64 m_expectedBytes = 0;
    Stamp m_opened;
    QByteArray m_chunk;
    QByteArray m_bytes;
    qsizetype m_textSize = 0; // of the decoded text, which the rows take as their buffer
    qsizetype m_parsed = 0;
    CompactRows m_rows;
    TextDecoding::Conversion m_conversion;
    QString m_error;
};
