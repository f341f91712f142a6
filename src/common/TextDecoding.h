#pragma once

#include <QByteArrayView>
#include <QString>

// Turns the bytes of a player's file into text without losing a letter. Tavelo writes UTF-8, but files
// edited elsewhere come in other encodings: UTF-16 with a byte-order mark is read as UTF-16 throughout.
// Other files are read line by line, because another editor may have added a line or two in its own
// encoding to a UTF-8 file: a line that is valid UTF-8 is read as UTF-8, and only a line that is not is
// read as Windows-1252, the usual encoding of older Western European files (every byte of it stands for a
// character, so nothing is dropped). Deciding for the whole file would turn every accented letter of the
// UTF-8 lines into two wrong ones, and a later save would make that permanent. Bytes that are not text at
// all are refused rather than read as garbage.
namespace TextDecoding {

enum class Encoding {
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Windows1252,
};

// What had to be converted to make a file's text.
struct Conversion
{
    // The encoding the converted lines were read from; UTF-8 when nothing was converted.
    Encoding from = Encoding::Utf8;
    // How many lines were read from it.
    qsizetype lines = 0;
    // Whether the file is in that encoding throughout. Otherwise only those lines are, and others in the
    // file are UTF-8 with letters beyond ASCII (lines of ASCII alone read the same in either).
    bool wholeFile = false;

    bool happened() const { return from != Encoding::Utf8; }
};

struct Decoded
{
    QString text;
    Conversion conversion;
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
