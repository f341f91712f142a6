#include "common/Settings.h"

#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "common/SettingsFile.h"

Settings::Settings(FileNotices& notices, QObject* parent)
    : QObject(parent)
    , m_notices(notices)
{
}

void Settings::setSoundOn(bool on)
{
    m_soundOn = on;
    emit soundChanged(on);
}

QString Settings::filePath()
{
    return Preferences::filePath(Preferences::settingsFile);
}

void Settings::load()
{
    const QString path = filePath();
    const std::optional<QStringList> lines = PlayerFiles::readOrCreate(m_notices, path, SettingsFile::lines(true));
    m_fileUnread = PlayerFiles::standsUnread(lines, path);
    setSoundOn(lines ? SettingsFile::soundOn(*lines) : true);
}

QString Settings::writeTo(const QString& path) const
{
    return RecordFile::saveFile(path, SettingsFile::lines(m_soundOn));
}
