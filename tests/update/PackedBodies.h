#pragma once

#include <QByteArray>
#include <QtEndian>

#include <array>

// Bodies packed as a web server packs them for the Content-Encoding it names.
namespace PackedBodies {

// The CRC-32 that gzip's trailer carries (ISO 3309, bits taken from the lowest).
inline quint32 crc32(const QByteArray& data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// "Content-Encoding: deflate": zlib's format, which qCompress writes after a four-byte length of its own
// (but for no bytes at all, where it writes nothing: zlib's packing of nothing is written out here).
inline QByteArray deflated(const QByteArray& body)
{
    if (body.isEmpty()) {
        return QByteArray("\x78\xda\x03\x00\x00\x00\x00\x01", 8);
    }
    return qCompress(body, 9).mid(4);
}

// "Content-Encoding: gzip" (RFC 1952): the deflate data of zlib's format, without zlib's two-byte header and
// four-byte Adler-32 trailer, between gzip's ten-byte header and its trailer of the CRC-32 and the length.
inline QByteArray gzipped(const QByteArray& body)
{
    const QByteArray zlib = deflated(body);
    // Its mark, the deflate method, no flags, no time, the most compression, made on Unix.
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
    gzip += zlib.mid(2, zlib.size() - 2 - 4);
    char trailer[8];
    qToLittleEndian<quint32>(crc32(body), trailer);
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), trailer + 4); // the length modulo 2^32
    gzip += QByteArray(trailer, sizeof trailer);
    return gzip;
}

} // namespace PackedBodies
