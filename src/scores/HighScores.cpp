#include "scores/HighScores.h"

#include "common/FileNotices.h"
#include "common/OneLine.h"
#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"

HighScores::HighScores(FileNotices& notices, QObject* parent)
    : QObject(parent)
    , m_notices(notices)
    , m_model(this)
{
    m_model.setHeadings(QStringLiteral("Name"), QStringLiteral("Score"));
    m_model.setColumnAlignment(0, Qt::AlignCenter);
    m_model.setColumnAlignment(1, Qt::AlignCenter);
    m_model.setColumnEditable(0, true);
}

QString HighScores::filePath()
{
    return Preferences::filePath(Preferences::highScoreFile);
}

void HighScores::load()
{
    const QString path = filePath();
    const std::optional<QStringList> lines = PlayerFiles::readOrCreate(m_notices, path, HighScoreTable::defaultLines());
    m_fileUnread = PlayerFiles::standsUnread(lines, path);
    m_model.setRows(HighScoreTable::fromLines(lines.value_or(QStringList())));
}

QString HighScores::write() const
{
    if (m_fileUnread) {
        return QStringLiteral("The file could not be read.");
    }
    return RecordFile::saveFile(filePath(), HighScoreTable::toLines(rows()));
}

bool HighScores::save()
{
    // A file that is there but could not be read may hold scores of its own: it is never written over.
    if (m_fileUnread) {
        m_notices.notSavedOverUnread(filePath(), QStringLiteral("the high scores"));
        return false;
    }
    return PlayerFiles::save(m_notices, filePath(), HighScoreTable::toLines(rows()));
}

bool HighScores::qualifies(int points) const
{
    const int tenth = HighScoreTable::tableRows - 1;
    return HighScoreTable::qualifies(points, rowCount() > tenth ? cell(tenth, 1) : QString());
}

void HighScores::enter(const QString& name, int points)
{
    m_lastName = name;
    ScoreRows entered = rows();
    entered.append({OneLine::text(name), HighScoreTable::scoreText(points)});
    HighScoreTable::sortScores(entered);
    m_model.setRows(std::move(entered));
    save();
    if (rowCount() > HighScoreTable::tableRows) {
        m_model.removeRowAt(HighScoreTable::tableRows);
    }
}

void HighScores::clear()
{
    const int count = qMin(rowCount(), HighScoreTable::tableRows);
    for (int row = 0; row < count; ++row) {
        m_model.setCell(row, 0, QString());
        m_model.setCell(row, 1, QStringLiteral("0"));
    }
    save();
}
