#include "common/Settings.h"

#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "common/SettingsFile.h"

#include <QFileInfo>

namespace {

const QString sayEachNewWordName = QStringLiteral("SayEachNewWord");

// The learner file's line for Say Each New Word: on only when it reads "True".
bool sayEachNewWordIn(const QStringList& lines)
{
    for (const QString& line : lines) {
        const RecordFile::Fields fields = RecordFile::split(line);
        if (fields.first == sayEachNewWordName) {
            return fields.second == QLatin1String("True");
        }
    }
    return false;
}

// The learner file's lines with Say Each New Word set: its line replaced where there is one, added at the end
// where there is none; the other lines stay as they are.
QStringList withSayEachNewWord(QStringList lines, bool on)
{
    const QString line = RecordFile::join(sayEachNewWordName, on ? QStringLiteral("True") : QStringLiteral("False"));
    for (QString& existing : lines) {
        if (RecordFile::split(existing).first == sayEachNewWordName) {
            existing = line;
            return lines;
        }
    }
    lines.append(line);
    return lines;
}

} // namespace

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

void Settings::setSayEachNewWord(bool on)
{
    m_sayEachNewWord = on;
    emit sayEachNewWordChanged(on);
}

QString Settings::filePath()
{
    return Preferences::filePath(Preferences::settingsFile);
}

QString Settings::learnerFilePath()
{
    return Preferences::filePath(Preferences::learnerFile);
}

void Settings::load()
{
    const QString path = filePath();
    const std::optional<QStringList> lines = PlayerFiles::readOrCreate(m_notices, path, SettingsFile::lines(true));
    m_fileUnread = PlayerFiles::standsUnread(lines, path);
    setSoundOn(lines ? SettingsFile::soundOn(*lines) : true);

    // A missing learner file is not made: it holds what a new player has, Say Each New Word off.
    const QString learnerPath = learnerFilePath();
    std::optional<QStringList> learnerLines;
    if (QFileInfo::exists(learnerPath)) {
        learnerLines = PlayerFiles::read(m_notices, learnerPath);
    }
    m_learnerFileUnread = PlayerFiles::standsUnread(learnerLines, learnerPath);
    m_learnerLines = learnerLines.value_or(QStringList());
    m_sayEachNewWordAsRead = sayEachNewWordIn(m_learnerLines);
    setSayEachNewWord(m_sayEachNewWordAsRead);
}

bool Settings::learnerWorthSaving() const
{
    return !m_learnerFileUnread && m_sayEachNewWord != m_sayEachNewWordAsRead;
}

QString Settings::writeLearnerTo(const QString& path) const
{
    return RecordFile::saveFile(path, withSayEachNewWord(m_learnerLines, m_sayEachNewWord));
}

QString Settings::writeTo(const QString& path) const
{
    return RecordFile::saveFile(path, SettingsFile::lines(m_soundOn));
}
