#include "update/ReplyBody.h"

#include <QtGlobal>

#define ZLIB_CONST
#include <zlib.h>

namespace {

enum class Coding { None, Packed, Unknown };

// "gzip" and "deflate" are the codings the update request names as accepted ("x-gzip" is an old name of
// gzip); zlib tells the two apart by their headers. Any other coding cannot be unpacked here.
Coding codingOf(QByteArrayView contentEncoding)
{
    const QByteArray name = contentEncoding.trimmed().toByteArray().toLower();
    if (name.isEmpty() || name == "identity") {
        return Coding::None;
    }
    if (name == "gzip" || name == "x-gzip" || name == "deflate") {
        return Coding::Packed;
    }
    return Coding::Unknown;
}

} // namespace

struct ReplyBody::Unpacker
{
    Unpacker() = default;
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker()
    {
        if (started) {
            inflateEnd(&stream);
        }
    }

    z_stream stream{};
    bool started = false;
    bool ended = false; // the packed data has come to its end
};

ReplyBody::ReplyBody(qint64 limit, QByteArrayView contentEncoding)
    : m_limit(limit)
{
    // zlib counts its buffers in unsigned int; a reply limit is far below that.
    Q_ASSERT(limit >= 0 && limit < qint64(0x7fffffff));
    switch (codingOf(contentEncoding)) {
    case Coding::None:
        break;
    case Coding::Unknown:
        m_state = State::Unreadable;
        break;
    case Coding::Packed:
        m_unpacker = std::make_unique<Unpacker>();
        // MAX_WBITS + 32: a gzip or a zlib header, whichever the data begins with.
        m_unpacker->started = inflateInit2(&m_unpacker->stream, MAX_WBITS + 32) == Z_OK;
        if (!m_unpacker->started) {
            m_state = State::Unreadable;
        }
        break;
    }
}

ReplyBody::~ReplyBody() = default;

ReplyBody::State ReplyBody::add(QByteArrayView received)
{
    if (m_state == State::TooLarge || received.isEmpty()) {
        return m_state;
    }
    // What comes over the network counts against the limit whatever it holds, so that a reply that cannot
    // be read is still stopped where any other would be.
    m_received += received.size();
    if (m_received > m_limit) {
        m_state = State::TooLarge;
        return m_state;
    }
    if (m_state == State::Unreadable) {
        return m_state;
    }
    if (!m_unpacker) {
        m_content += received;
        return m_state;
    }
    if (m_unpacker->ended) {
        return m_state; // what follows the end of the packed data is no part of the body
    }

    // Unpacked into the room left below the limit and one byte more: that byte, once written, tells that
    // the body is too large, and unpacking goes no further.
    const qsizetype had = m_content.size();
    const qsizetype room = m_limit + 1 - had;
    m_content.resize(had + room);
    z_stream& stream = m_unpacker->stream;
    stream.next_in = reinterpret_cast<const Bytef*>(received.data());
    stream.avail_in = static_cast<uInt>(received.size());
    stream.next_out = reinterpret_cast<Bytef*>(m_content.data() + had);
    stream.avail_out = static_cast<uInt>(room);
    int result = Z_OK;
    while (result == Z_OK && stream.avail_in > 0 && stream.avail_out > 0) {
        result = inflate(&stream, Z_NO_FLUSH);
    }
    m_content.resize(had + room - stream.avail_out);
    if (m_content.size() > m_limit) {
        m_state = State::TooLarge;
        m_content.clear();
    } else if (result == Z_STREAM_END) {
        m_unpacker->ended = true;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
        m_state = State::Unreadable; // damaged data
    }
    return m_state;
}

ReplyBody::State ReplyBody::end()
{
    // A reply with no body at all is an empty one, whatever coding its headers name.
    if (m_state == State::Reading && m_unpacker && !m_unpacker->ended && m_received > 0) {
        m_state = State::Unreadable;
    }
    return m_state;
}
