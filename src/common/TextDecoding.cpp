#include "common/TextDecoding.h"

#include <QStringDecoder>

#include <algorithm>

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
        if (char16_t(c.unicode() - 0x20) < 0x5f) {
            continue; // printable ASCII, most of any text: one comparison
        }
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

// How many lines the text has, counted as the record reader counts them: LF, CR LF and CR alone each end
// one, and text after the last end is a line too.
qsizetype lineCount(QStringView text)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
            ++lines;
        }
    }
    if (!text.isEmpty() && text.back() != u'\n' && text.back() != u'\r') {
        ++lines;
    }
    return lines;
}

Decoded decodeUtf16(QByteArrayView bytes, QStringDecoder::Encoding encoding, Encoding found)
{
    // The decoder passes unpaired surrogates through and may not flag a lone last byte.
    QStringDecoder decoder(encoding, exactly);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || bytes.size() % 2 != 0 || !QStringView(text).isValidUtf16()) {
        return {QString(), {found, 0, true}, QStringLiteral("It begins as UTF-16 text but is not valid UTF-16.")};
    }
    const qsizetype lines = lineCount(text);
    return {std::move(text), {found, lines, true}, QString()};
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// The text of a file without a UTF-16 byte-order mark; body is what follows its UTF-8 byte-order mark, if
// it has one.
Decoded decodeByLine(QByteArrayView body)
{
    // Most files are UTF-8 throughout and are decoded in one go.
    QStringDecoder whole(QStringDecoder::Utf8, exactly);
    QString text = whole.decode(body);
    if (!whole.hasError()) {
        return {std::move(text), {}, QString()};
    }

    // Line ends are the same bytes in both encodings, and no UTF-8 sequence holds them, so each line can be
    // decided on its own. Every line end is kept as it stands for the record reader to split at.
    text.clear();
    text.reserve(body.size());
    Conversion conversion{Encoding::Windows1252, 0, true};
    qsizetype from = 0;
    while (from < body.size()) {
        qsizetype end = from;
        while (end < body.size() && body[end] != '\n' && body[end] != '\r') {
            ++end;
        }
        const QByteArrayView line = body.sliced(from, end - from);
        if (isAscii(line)) {
            text.append(QLatin1String(line.data(), line.size()));
        } else {
            // A fresh decoder for each line: a byte-order mark at the start of a line is a character of
            // that line, and an error in one line says nothing of the next.
            QStringDecoder utf8(QStringDecoder::Utf8, exactly);
            const QString decoded = utf8.decode(line);
            if (utf8.hasError()) {
                text.append(fromWindows1252(line));
                ++conversion.lines;
            } else {
                text.append(decoded);
                conversion.wholeFile = false;
            }
        }
        if (end < body.size()) {
            const qsizetype ending = body[end] == '\r' && end + 1 < body.size() && body[end + 1] == '\n' ? 2 : 1;
            text.append(QLatin1String(body.data() + end, ending));
            end += ending;
        }
        from = end;
    }
    if (conversion.lines == 0) {
        conversion = {};
    }
    return {std::move(text), conversion, QString()};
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
            return {QString(),
                    {},
                    QStringLiteral("It holds NUL bytes, so it is not a text file (or it is UTF-16 text without the "
                                   "byte-order mark that marks it as such).")};
        }
        decoded = decodeByLine(body);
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
