#include "update/UpdateManifest.h"

#include <QList>
#include <QStringView>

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

} // namespace

QString startTag(const QString& name)
{
    return QLatin1Char('<') + name + QLatin1Char('>');
}

QString endTag(const QString& name)
{
    return QLatin1String("</") + name + QLatin1Char('>');
}

QString returnValue(const QString& page, const QString& name)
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
    manifest.version = returnValue(body, QStringLiteral("CurrentVersion"));
    manifest.description = returnValue(body, QStringLiteral("Description"));
    manifest.free = isFree(returnValue(body, QStringLiteral("Free")));
    manifest.current = isCurrent(manifest.version, major, minor, bug);
    return manifest;
}

} // namespace UpdateManifest
