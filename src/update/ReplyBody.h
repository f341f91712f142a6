#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The body of the update reply, taken piece by piece as it comes over the network, unpacked here when the
// server packed it with gzip or deflate, and never more of it than a limit: neither more bytes over the
// network nor more bytes unpacked. A packed body of a few kilobytes can unpack to gigabytes, so what it
// unpacks to is counted as it is unpacked, and unpacking stops one byte past the limit.
class ReplyBody
{
public:
    enum class State {
        Reading,    // all that came so far is within the limit and, if packed, unpacks cleanly
        TooLarge,   // past the limit, over the network or unpacked; nothing more is taken
        Unreadable, // packed in a way not understood here, damaged, or cut short; nothing more is taken
    };

    // contentEncoding is the reply's Content-Encoding header as it came (empty when there was none).
    ReplyBody(qint64 limit, QByteArrayView contentEncoding);
    ~ReplyBody();
    ReplyBody(const ReplyBody&) = delete;
    ReplyBody& operator=(const ReplyBody&) = delete;

    // Takes the next bytes that came over the network.
    State add(QByteArrayView received);
    // Says that nothing more comes: a packed body whose end has not come is cut short.
    State end();

    State state() const { return m_state; }
    // The body as the server meant it, unpacked; at most the limit.
    const QByteArray& content() const { return m_content; }

private:
    struct Unpacker;

    qint64 m_limit;
    qint64 m_received = 0;
    State m_state = State::Reading;
    QByteArray m_content;
    std::unique_ptr<Unpacker> m_unpacker; // none for a body that was not packed
};
