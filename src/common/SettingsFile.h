#pragma once

#include <QStringList>

// The settings file holds one line: "True" when sound is on, "False" when it is off. Anything else on
// the first line, the empty text included, means off; later lines are not read.
namespace SettingsFile {

bool soundOn(const QStringList& lines);
QStringList lines(bool soundOn);

} // namespace SettingsFile
