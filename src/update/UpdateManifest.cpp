#include "update/UpdateManifest.h"

#include <QList>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace UpdateManifest {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The decimal number the field begins with; spaces and line breaks before it are skipped, so a version
// written on its own indented line still reads. Digits are summed up one by one rather than handed to a
// conversion that reports an overlong run as 0: a field of hundreds of digits must not pass for version 0.
double leadingNumber(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i).isSpace()) {
        ++i;
    }
    double number = 0;
    for (; i < field.size() && isAsciiDigit(field.at(i)); ++i) {
        number = number * 10 + (field.at(i).unicode() - u'0');
    }
    return number;
}

// The characters that end a line wherever text is laid out (Unicode's mandatory breaks); a carriage return
// that comes before a line feed ends the same line as it.
bool isLineBreak(QStringView text, qsizetype i)
{
    switch (text.at(i).unicode()) {
    case u'\r':
        return i + 1 == text.size() || text.at(i + 1) != u'\n';
    case u'\n':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

QString startTag(const QString& name)
{
    return QLatin1Char('<') + name + QLatin1Char('>');
}

QString endTag(const QString& name)
{
    return QLatin1String("</") + name + QLatin1Char('>');
}

QString elementText(const QString& page, const QString& name)
{
    const QString start = startTag(name);
    const qsizetype startAt = page.indexOf(start);
    if (startAt < 0) {
        return {};
    }
    const qsizetype valueAt = startAt + start.size();
    // Searching on from the value skips an end tag that stands before the start tag.
    const qsizetype endAt = page.indexOf(endTag(name), valueAt);
    if (endAt < 0) {
        return {};
    }
    return page.mid(valueAt, endAt - valueAt);
}

bool isFree(const QString& freeValue)
{
    return freeValue == QLatin1String("Yes");
}

bool statesVersion(const QString& versionText)
{
    return std::any_of(versionText.cbegin(), versionText.cend(), isAsciiDigit);
}

bool isCurrent(const QString& versionText, int major, int minor, int bug)
{
    const QList<QStringView> fields = QStringView(versionText).split(u'.');
    const int running[] = {major, minor, bug};
    for (qsizetype i = 0; i < 3; ++i) {
        const double number = i < fields.size() ? leadingNumber(fields.at(i)) : 0.0;
        if (number != static_cast<double>(running[i])) {
            return false;
        }
    }
    return true;
}

Manifest read(const QString& body, int major, int minor, int bug)
{
    Manifest manifest;
    manifest.version = elementText(body, QStringLiteral("CurrentVersion"));
    manifest.versionStated = statesVersion(manifest.version);
    manifest.description = elementText(body, QStringLiteral("Description"));
    manifest.free = isFree(elementText(body, QStringLiteral("Free")));
    manifest.current = isCurrent(manifest.version, major, minor, bug);
    return manifest;
}

QString shortened(const QString& text, qsizetype maxLength, qsizetype maxLines)
{
    // Where the first line that is not shown begins, or the end of the text.
    qsizetype end = text.size();
    qsizetype lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text, i) && ++lines > maxLines) {
            end = i;
            break;
        }
    }
    if (end == text.size() && text.size() <= maxLength) {
        return text;
    }
    const qsizetype room = maxLength - 1; // the ellipsis takes the last place
    qsizetype keep = std::min(end, room);
    if (keep < end && !text.at(keep).isSpace()) {
        // The text goes on inside a word: go back to the space before it. A word that takes more than half
        // the room is cut instead, between two characters, so that the prompt still says something.
        qsizetype wordStart = keep;
        while (wordStart > 0 && !text.at(wordStart - 1).isSpace()) {
            --wordStart;
        }
        if (wordStart > room / 2) {
            keep = wordStart;
        } else {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
            characters.setPosition(keep);
            if (!characters.isAtBoundary()) {
                keep = std::max<qsizetype>(characters.toPreviousBoundary(), 0);
            }
        }
    }
    QStringView kept = QStringView(text).left(keep);
    while (!kept.isEmpty() && kept.back().isSpace()) {
        kept.chop(1);
    }
    return kept.toString() + u'…';
}

} // namespace UpdateManifest
