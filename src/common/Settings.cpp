#include "common/Settings.h"

#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "common/SettingsFile.h"

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

void Settings::setSoundOn(bool on)
{
    m_soundOn = on;
    emit soundChanged(on);
}

void Settings::load()
{
    const QString path = Preferences::filePath(Preferences::settingsFile);
    const std::optional<QStringList> lines = PlayerFiles::readOrCreate(path, SettingsFile::lines(true));
    m_fileUnread = PlayerFiles::standsUnread(lines, path);
    setSoundOn(lines ? SettingsFile::soundOn(*lines) : true);
}

QString Settings::writeTo(const QString& path) const
{
    return RecordFile::saveFile(path, SettingsFile::lines(m_soundOn));
}

void Settings::reset()
{
    m_fileUnread = false;
    setSoundOn(false);
}
