#include "common/TextDecoding.h"

#include <QStringDecoder>

namespace TextDecoding {

namespace {

// The characters of Windows-1252 at 0x80 to 0x9F; the undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// stand for the control characters of the same code, as web browsers read them.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr QStringDecoder::Flags exactly = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// Line breaks, tabs, vertical tabs and form feeds belong in text; other control characters do not.
bool isControl(char16_t c)
{
    if (c < 0x20) {
        return c != u'\t' && c != u'\n' && c != 0x0b && c != 0x0c && c != u'\r';
    }
    return c == 0x7f || (c >= 0x80 && c <= 0x9f);
}

QString refusalOfText(const QString& text)
{
    qsizetype controls = 0;
    for (const QChar c : text) {
        if (c.unicode() == 0) {
            return QStringLiteral("It holds NUL characters, so it is not a text file.");
        }
        if (isControl(c.unicode())) {
            ++controls;
        }
    }
    if (double(controls) > maxControlShare * double(text.size())) {
        return QStringLiteral("It is mostly control characters, so it is not a text file.");
    }
    return QString();
}

Decoded decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding, Encoding found)
{
    // The decoder passes unpaired surrogates through and may not flag a lone last byte.
    QStringDecoder decoder(encoding, exactly);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || bytes.size() % 2 != 0 || !QStringView(text).isValidUtf16()) {
        return {QString(), found, QStringLiteral("It begins as UTF-16 text but is not valid UTF-16.")};
    }
    return {std::move(text), found, QString()};
}

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code >= 0x80 && code <= 0x9f ? windows1252High[code - 0x80] : char16_t(code);
    }
    return text;
}

Decoded decode(QByteArrayView bytes)
{
    Decoded decoded;
    if (bytes.startsWith("\xFF\xFE")) {
        decoded = decodeUtf16(bytes.sliced(2), QStringDecoder::Utf16LE, Encoding::Utf16LittleEndian);
    } else if (bytes.startsWith("\xFE\xFF")) {
        decoded = decodeUtf16(bytes.sliced(2), QStringDecoder::Utf16BE, Encoding::Utf16BigEndian);
    } else {
        const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
        if (body.contains('\0')) {
            return {QString(), Encoding::Utf8,
                    QStringLiteral("It holds NUL bytes, so it is not a text file (or it is UTF-16 text without the "
                                   "byte-order mark that marks it as such).")};
        }
        QStringDecoder utf8(QStringDecoder::Utf8, exactly);
        decoded.text = utf8.decode(body);
        if (utf8.hasError()) {
            decoded.text = fromWindows1252(body);
            decoded.encoding = Encoding::Windows1252;
        }
    }
    if (decoded.isText()) {
        decoded.refusal = refusalOfText(decoded.text);
    }
    if (!decoded.isText()) {
        decoded.text.clear();
    }
    return decoded;
}

QString name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf16LittleEndian:
    case Encoding::Utf16BigEndian:
        return QStringLiteral("UTF-16");
    case Encoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return QString();
}

} // namespace TextDecoding
