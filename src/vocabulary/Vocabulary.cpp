#include "vocabulary/Vocabulary.h"

#include "common/FileNotices.h"
#include "common/PlayerFiles.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"
#include "vocabulary/DefaultVocabulary.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString writeRows(QIODevice* device, const CompactRows& rows)
{
    CompactRows::FileBytes bytes(rows);
    for (QByteArrayView piece = bytes.next(); !piece.isEmpty(); piece = bytes.next()) {
        const QString error = RecordFile::writeBytes(device, piece);
        if (!error.isEmpty()) {
            return error;
        }
    }
    return QString();
}

} // namespace

Vocabulary::Vocabulary(FileNotices& notices, QObject* parent)
    : QObject(parent)
    , m_notices(notices)
    , m_model(this)
{
    m_model.setColumnEditable(0, true);
    m_model.setColumnEditable(1, true);
    // Every change of the rows, whoever makes it: the commands below, the view's cell edits, a load.
    const auto changed = [this] { m_changed = true; };
    connect(&m_model, &QAbstractItemModel::modelReset, this, changed);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(&m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)) {
                    m_changed = true;
                }
            });
}

QString Vocabulary::filePath()
{
    return Preferences::filePath(Preferences::vocabularyFile);
}

void Vocabulary::load()
{
    if (!fileExists()) {
        useDefaultList();
        m_changed = false;
        return;
    }
    takeFile(readFile(filePath()));
}

bool Vocabulary::fileExists()
{
    return QFile::exists(filePath());
}

Vocabulary::FileContent Vocabulary::readFile(const QString& path)
{
    RecordFile::TextResult file = RecordFile::readText(path);
    if (!file.ok()) {
        return {{}, std::move(file.error), file.conversion};
    }
    // The decoded text itself becomes the rows' buffer: the file is never held as lines as well.
    return {CompactRows::fromText(std::move(file.text)), QString(), file.conversion};
}

void Vocabulary::takeFile(FileContent file)
{
    const QString path = filePath();
    if (!file.error.isEmpty()) {
        m_notices.cannotReadKept(path, file.error);
    } else if (file.conversion.happened()) {
        m_notices.converted(path, file.conversion);
    }
    m_unreadFile = !file.error.isEmpty() && QFileInfo::exists(path);
    m_model.setRows(std::move(file.rows));
    m_changed = false;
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
    const QString error = RecordFile::saveWith(path, [this](QIODevice* device) { return writeRows(device, rows()); });
    if (error.isEmpty()) {
        noteWritten(path);
    }
    return error;
}

QString Vocabulary::writeIfChanged(const QString& path) const
{
    if (QFileInfo(path) == QFileInfo(filePath()) && fileHoldsTable()) {
        return QString();
    }
    return writeTo(path);
}

void Vocabulary::noteWritten(const QString& path) const
{
    if (QFileInfo(path) == QFileInfo(filePath())) {
        m_changed = false;
    }
}

bool Vocabulary::fileHoldsTable() const
{
    if (m_changed || m_unreadFile) {
        return false;
    }
    const QString path = filePath();
    if (!RecordFile::refusalOf(path).isEmpty()) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The file is compared with the table's bytes a piece at a time, as the writer would make them.
    CompactRows::FileBytes expected(rows());
    QByteArray read;
    for (QByteArrayView piece = expected.next(); !piece.isEmpty(); piece = expected.next()) {
        read.resize(piece.size());
        if (file.read(read.data(), piece.size()) != piece.size() || QByteArrayView(read) != piece) {
            return false;
        }
    }
    char more = 0;
    return file.read(&more, 1) == 0;
}

void Vocabulary::useDefaultList()
{
    m_model.setRows(DefaultVocabulary::compactRows());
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
    // The sort shares the table's text and reorders only where each row lies.
    CompactRows sorted = rows();
    VocabularyTable::sort(sorted, column);
    m_model.setRows(std::move(sorted));
}

bool Vocabulary::saveWordList(const QString& path)
{
    if (!PlayerFiles::saveWith(m_notices, path, [this](QIODevice* device) { return writeRows(device, rows()); })) {
        return false;
    }
    noteWritten(path);
    return true;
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
        CompactRows rows = m_load.takeRows();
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
