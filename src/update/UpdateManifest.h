#pragma once

#include <QString>

// The update manifest is a small XML document on the maker's web site, but Tavelo does not parse XML: it
// finds its three elements by plain text search and takes each value exactly as written between the tags.
namespace UpdateManifest {

// "<name>" and "</name>"; tags carry no attributes and no spaces.
QString startTag(const QString& name);
QString endTag(const QString& name);

// The text between the first start tag of the element in the page and the first end tag after it.
// An element without its start tag, or without an end tag after it, reads as empty text.
QString elementText(const QString& page, const QString& name);

// Only the exact text "Yes" marks a free upgrade; anything else, spaces around it too, means paid.
bool isFree(const QString& freeValue);

// Whether the version text states a version at all: it holds at least one digit. A missing or empty
// element, or one that holds only words, is no version, however the page around it looks.
bool statesVersion(const QString& versionText);

// Whether the dotted version text states exactly the running version. The first three fields are
// compared as numbers (1.04 is 1.4); a missing field or one that does not begin with a number counts
// as 0, and fields after the third are ignored. A lower version is not current either.
bool isCurrent(const QString& versionText, int major, int minor, int bug);

// The values of one reply, read from the whole body.
struct Manifest
{
    QString version;            // as the manifest writes it, shown unchanged
    bool versionStated = false; // without a version, the reply is no manifest
    QString description;        // line breaks and surrounding spaces kept
    bool free = false;
    bool current = false;
};

Manifest read(const QString& body, int major, int minor, int bug);

// How much of the manifest's texts the upgrade prompt shows. The reply comes over plain HTTP, so anyone on
// the way can write these texts; cut short they keep the prompt small enough for a 1024 x 768 screen
// whatever they hold. A description is a few sentences about the new version, a version text a few
// numbers, perhaps on its own line between line breaks.
inline constexpr qsizetype descriptionShownLength = 300;
inline constexpr qsizetype descriptionShownLines = 10;
inline constexpr qsizetype versionShownLength = 40;
inline constexpr qsizetype versionShownLines = 3;

// The text as it is, when it has at most maxLength characters on at most maxLines lines. Otherwise its
// beginning, ended with "…" so that the whole stays within maxLength: cut after the last whole line or
// word that fits, or, when one word fills most of the room, after the last whole character that does.
QString shortened(const QString& text, qsizetype maxLength, qsizetype maxLines);

} // namespace UpdateManifest
