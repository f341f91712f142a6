#include "vocabulary/WordListLoad.h"

#include "common/RecordFile.h"

#include <QFileInfo>

WordListLoad::WordListLoad(const QString& path, qsizetype chunkBytes)
    : m_file(path)
    , m_chunkBytes(qMax(chunkBytes, qsizetype(1)))
{
}

bool WordListLoad::step()
{
    switch (m_phase) {
    case Phase::Opening:
        open();
        break;
    case Phase::Reading:
        read();
        break;
    case Phase::Decoding:
        decode();
        break;
    case Phase::Parsing:
        parse();
        break;
    case Phase::Done:
        break;
    }
    return m_phase != Phase::Done;
}

int WordListLoad::progress() const
{
    // Reading is quick next to making rows of the lines.
    constexpr int read = 100;
    constexpr int decoded = 150;
    switch (m_phase) {
    case Phase::Opening:
        return 0;
    case Phase::Reading:
        return m_expectedBytes == 0 ? 0 : int(qMin(m_bytes.size(), m_expectedBytes) * read / m_expectedBytes);
    case Phase::Decoding:
        return read;
    case Phase::Parsing:
        return m_textSize == 0 ? decoded : decoded + int(m_parsed * (1000 - decoded) / m_textSize);
    case Phase::Done:
        return 1000;
    }
    return 0;
}

void WordListLoad::fail(const QString& error)
{
    m_error = error;
    m_phase = Phase::Done;
    m_file.close();
    m_chunk = {};
    m_bytes = {};
    m_rows = {};
}

void WordListLoad::open()
{
    // A pipe or a device is refused before it is opened: opening a pipe waits for a writer, and reading
    // one may never end.
    const QString refusal = RecordFile::refusalOf(m_file.fileName());
    if (!refusal.isEmpty()) {
        fail(refusal);
        return;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(m_file.errorString());
        return;
    }
    m_expectedBytes = m_file.size();
    m_opened = stamp();
    m_bytes.reserve(qMin(m_expectedBytes, RecordFile::maxFileBytes));
    m_phase = Phase::Reading;
}

void WordListLoad::read()
{
    // The size found at the start is not trusted: a file can grow while it is read.
    m_chunk.resize(m_chunkBytes);
    const qint64 got = m_file.read(m_chunk.data(), m_chunkBytes);
    if (got < 0) {
        fail(m_file.errorString());
        return;
    }
    if (m_bytes.size() + got > RecordFile::maxFileBytes) {
        fail(RecordFile::tooLarge());
        return;
    }
    m_bytes.append(m_chunk.constData(), got);
    if (got == 0) {
        m_file.close();
        m_chunk = {};
        // Another program that writes the file while it is read (an editor saving it, a download still
        // coming in) would leave a part of one version, or of two, in the table.
        if (stamp() != m_opened) {
            fail(QStringLiteral("It changed while Tavelo was reading it, so it does not replace the table. Load "
                                "it again once the program writing it has finished."));
            return;
        }
        m_phase = Phase::Decoding;
    }
}

WordListLoad::Stamp WordListLoad::stamp() const
{
    const QFileInfo now(m_file.fileName());
    return {now.exists(), now.size(), now.lastModified()};
}

void WordListLoad::decode()
{
    TextDecoding::Decoded decoded = TextDecoding::decode(m_bytes);
    m_bytes = {};
    if (!decoded.isText()) {
        fail(decoded.refusal);
        return;
    }
    m_textSize = decoded.text.size();
    m_rows.takeText(std::move(decoded.text));
    m_conversion = decoded.conversion;
    m_phase = Phase::Parsing;
}

void WordListLoad::parse()
{
    m_parsed = m_rows.addLines(m_parsed, linesPerStep);
    if (m_parsed == m_textSize) {
        m_phase = Phase::Done;
    }
}
