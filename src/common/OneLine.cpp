/*
 * Flattens text to one line. Each tab, CR, LF, vertical tab, form feed, and Unicode line or
 * paragraph separator becomes a space, and a CR LF pair becomes a single space.
 */
#include "common/OneLine.h"

#include <algorithm>
#include <iterator>

namespace OneLine {

QString text(const QString& text)
{
    static const QChar breaks[] = {u'\t', u'\n', u'\r', QChar(0x2028), QChar(0x2029), QChar(0x0b), QChar(0x0c)};
    const auto isBreak = [](QChar c) { return std::find(std::begin(breaks), std::end(breaks), c) != std::end(breaks); };
    // Text without any break is returned as it is, with no copy built.
    if (std::none_of(text.cbegin(), text.cend(), isBreak)) {
        return text;
    }
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // "a\r\nb" becomes "a b", not "a  b".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue; // the LF that follows stands for the pair
        }
        clean += isBreak(c) ? QChar(u' ') : c;
    }
    return clean;
}

} // namespace OneLine
