#pragma once

#include <QByteArrayView>
#include <QString>

// Turns the bytes of a player's file into text without losing a letter. Tavelo writes UTF-8, but files
// edited elsewhere come in other encodings: UTF-16 with a byte-order mark is read as UTF-16, and other
// bytes that are not valid UTF-8 as Windows-1252, the usual encoding of older Western European files
// (every byte of it stands for a character, so nothing is dropped). Bytes that are not text at all are
// refused rather than read as garbage that a later save would make permanent.
namespace TextDecoding {

enum class Encoding {
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Windows1252,
};

struct Decoded
{
    QString text;
    Encoding encoding = Encoding::Utf8;
    QString refusal; // why the bytes are not read as text; empty when they were

    bool isText() const { return refusal.isEmpty(); }
};

// Text whose characters are control characters in more than this share is not taken for text.
inline constexpr double maxControlShare = 0.25;

Decoded decode(QByteArrayView bytes);

// Windows-1252: Latin-1 except for 0x80 to 0x9F, which hold the euro sign, typographic quotes and
// dashes, Œ and œ among others. The five bytes of that range it leaves undefined keep their own code.
QString fromWindows1252(QByteArrayView bytes);

// The encoding's name as the player knows it ("UTF-8", "UTF-16", "Windows-1252").
QString name(Encoding encoding);

} // namespace TextDecoding
