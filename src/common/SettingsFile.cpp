/*
 * Reads sound-on from the settings file's first line, and writes it back as one line.
 */
#include "common/SettingsFile.h"

namespace SettingsFile {

bool soundOn(const QStringList& lines)
{
    return !lines.isEmpty() && lines.first() == QLatin1String("True");
}

QStringList lines(bool soundOn)
{
    return {soundOn ? QStringLiteral("True") : QStringLiteral("False")};
}

} // namespace SettingsFile
