#include "vocabulary/Vocabulary.h"

#include "common/FileNotices.h"
#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "vocabulary/DefaultVocabulary.h"

#include <QFile>
#include <QFileInfo>

Vocabulary::Vocabulary(FileNotices& notices, QObject* parent)
    : QObject(parent)
    , m_notices(notices)
    , m_model(this)
{
    m_model.setColumnEditable(0, true);
    m_model.setColumnEditable(1, true);
}

QString Vocabulary::filePath()
{
    return Preferences::filePath(Preferences::vocabularyFile);
}

void Vocabulary::load()
{
    const QString path = filePath();
    if (!QFile::exists(path)) {
        useDefaultList();
        return;
    }
    const std::optional<QStringList> lines = PlayerFiles::read(m_notices, path);
    m_unreadFile = PlayerFiles::standsUnread(lines, path);
    m_model.setRows(VocabularyTable::fromLines(lines.value_or(QStringList())));
}

bool Vocabulary::worthSaving() const
{
    return !(m_unreadFile && rowCount() == 0);
}

QString Vocabulary::writeTo(const QString& path) const
{
    // A file that could not be read is kept as it is for as long as it stands there; once the player has
    // moved it away, the table may take its place.
    if (m_unreadFile && QFileInfo(path) == QFileInfo(filePath()) && QFileInfo::exists(path)) {
        // The quit question then offers to save the table somewhere else.
        return QStringLiteral("It could not be read when Tavelo started, so it is kept as it is.");
    }
    return RecordFile::saveFile(path, VocabularyTable::toLines(rows()));
}

void Vocabulary::useDefaultList()
{
    m_model.setRows(DefaultVocabulary::rows());
}

void Vocabulary::clear()
{
    m_model.clear();
}

void Vocabulary::addRow(const QString& english, const QString& french)
{
    m_model.appendRow(english);
    m_model.setCell(rowCount() - 1, 1, french);
}

void Vocabulary::removeRow(int row)
{
    m_model.removeRowAt(row);
}

void Vocabulary::sort(int column)
{
    VocabularyRows sorted = rows();
    VocabularyTable::sort(sorted, column);
    m_model.setRows(std::move(sorted));
}

bool Vocabulary::saveWordList(const QString& path)
{
    return PlayerFiles::save(m_notices, path, VocabularyTable::toLines(rows()));
}

Vocabulary::WordListImport::WordListImport(Vocabulary& vocabulary, const QString& path, int sortColumn,
                                           const Pacing& pacing)
    : m_vocabulary(vocabulary)
    , m_path(path)
    , m_sortColumn(sortColumn)
    , m_pacing(pacing)
    , m_load(path, pacing.chunkBytes)
{
}

bool Vocabulary::WordListImport::step()
{
    if (!m_refusal.isEmpty()) {
        return false;
    }
    if (!m_sorting) {
        if (m_load.step()) {
            return true;
        }
        if (!m_load.error().isEmpty()) {
            m_refusal = m_load.error();
            return false;
        }
        VocabularyRows rows = m_load.takeRows();
        if (rows.isEmpty()) {
            // A file of blank lines, or nothing but a byte-order mark, is no word list: taking it would
            // empty the table, and quitting would then write an empty vocabulary.
            m_refusal = QStringLiteral("It holds no words, so it does not replace the table.");
            return false;
        }
        // The file is read and sorted whole before anything is replaced, so a file that cannot be read, or
        // a load the player gives up, costs the player nothing.
        m_sorting.emplace(std::move(rows), m_sortColumn, m_pacing.sortStep);
        return true;
    }
    return m_sorting->step();
}

int Vocabulary::WordListImport::progress() const
{
    return m_sorting ? 500 + m_sorting->progress() / 2 : m_load.progress() / 2;
}

bool Vocabulary::WordListImport::finish()
{
    if (!m_refusal.isEmpty() || !m_sorting) {
        m_vocabulary.m_notices.cannotRead(m_path, m_refusal);
        return false;
    }
    m_vocabulary.m_model.setRows(m_sorting->takeRows());
    if (m_load.conversion().happened()) {
        m_vocabulary.m_notices.converted(m_path, m_load.conversion());
    }
    return true;
}
