/*
 * Holds the high-score model and ties it to its file in the preferences folder. load reads or
 * creates the file and sets m_fileUnread when an existing file could not be read; every write to
 * that own file checks the flag first. enterUnsaved builds a new row list, sorts and trims it,
 * then replaces the model's rows. enter and clear follow with save, which reports failures through
 * FileNotices, while write and writeTo stay silent and only return the error text.
 */
#include "scores/HighScores.h"

#include "common/FileNotices.h"
#include "common/OneLine.h"
#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"

#include <QFileInfo>

HighScores::HighScores(FileNotices& notices, QObject* parent)
    : QObject(parent)
    , m_notices(notices)
    , m_model(this)
{
    m_model.setHeadings(QStringLiteral("Name"), QStringLiteral("Score"));
    m_model.setColumnAlignment(0, Qt::AlignCenter);
    m_model.setColumnAlignment(1, Qt::AlignCenter);
    // Only names are editable; scores change only through enterUnsaved and clear.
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
    // With no lines, fromLines still yields ten empty rows.
    m_model.setRows(HighScoreTable::fromLines(lines.value_or(QStringList())));
}

QString HighScores::writeTo(const QString& path)
{
    // QFileInfo equality also matches the own file when it is reached by another spelling of its
    // path.
    const bool ownFile = QFileInfo(path) == QFileInfo(filePath());
    if (m_fileUnread && ownFile) {
        return QStringLiteral("The file could not be read.");
    }
    const QString error = RecordFile::saveFile(path, HighScoreTable::toLines(rows()));
    if (ownFile) {
        // Only writes to the own file decide m_unsaved; a copy written elsewhere leaves it alone.
        m_unsaved = !error.isEmpty();
    }
    return error;
}

QString HighScores::write()
{
    return writeTo(filePath());
}

bool HighScores::save()
{
    // A file that is there but could not be read may hold scores of its own: it is never written over.
    if (m_fileUnread) {
        m_notices.notSavedOverUnread(filePath(), QStringLiteral("the high scores"));
        return false;
    }
    const QString error = write();
    if (!error.isEmpty()) {
        m_notices.cannotWrite(filePath(), error);
        return false;
    }
    return true;
}

bool HighScores::qualifies(int points) const
{
    const int tenth = HighScoreTable::tableRows - 1;
    // With fewer than ten rows the comparison is against empty text, worth 0, so any positive
    // score qualifies.
    return HighScoreTable::qualifies(points, rowCount() > tenth ? cell(tenth, 1) : QString());
}

void HighScores::enter(const QString& name, int points)
{
    enterUnsaved(name, points);
    save();
}

void HighScores::enterUnsaved(const QString& name, int points)
{
    m_lastName = name;
    // With ten rows, the new row is eleventh; sorting moves it up past lower scores, and the
    // resize drops whatever ends eleventh.
    ScoreRows entered = rows();
    entered.append({OneLine::text(name), HighScoreTable::scoreText(points)});
    HighScoreTable::sortScores(entered);
    // The file holds ten rows: the one that falls to eleventh place goes.
    entered.resize(qMin(entered.size(), qsizetype(HighScoreTable::tableRows)));
    m_model.setRows(std::move(entered));
    // An unreadable file is never written, so nothing is left pending for it.
    m_unsaved = !m_fileUnread;
}

void HighScores::clear()
{
    // setCell signals only for cells whose text really changes.
    const int count = qMin(rowCount(), HighScoreTable::tableRows);
    for (int row = 0; row < count; ++row) {
        m_model.setCell(row, 0, QString());
        m_model.setCell(row, 1, QStringLiteral("0"));
    }
    save();
}
