#pragma once

#include "vocabulary/VocabularyModel.h"
#include "vocabulary/VocabularyTable.h"
#include "vocabulary/WordListLoad.h"

#include <QObject>

#include <optional>

class FileNotices;

// The vocabulary of the run: the one table of pairs, loaded from the vocabulary file at start-up (or the
// built-in list when there is none) and written back when the program ends. The Maintenance window edits
// it, the quiz takes its words from it, and neither holds a copy of its own.
class Vocabulary : public QObject
{
    Q_OBJECT

public:
    explicit Vocabulary(FileNotices& notices, QObject* parent = nullptr);

    // The vocabulary file in the preferences folder.
    static QString filePath();

    VocabularyModel* model() { return &m_model; }
    const CompactRows& rows() const { return m_model.rows(); }
    int rowCount() const { return m_model.rowCount(); }
    QString cell(int row, int column) const { return m_model.cell(row, column); }

    // Loads the vocabulary file, or the built-in list when there is none. A file that is there but cannot
    // be read leaves the table empty and is never written over.
    void load();

    // The same in two halves, so that a long file can be read on another thread: readFile touches nothing
    // but the file, and takeFile puts what it read in the table and tells the player what there is to tell.
    struct FileContent
    {
        CompactRows rows;
        QString error; // why the file could not be read; empty when it was
        TextDecoding::Conversion conversion;
    };
    static bool fileExists();
    static FileContent readFile(const QString& path);
    void takeFile(FileContent file);
    // Whether the table is to be written to the vocabulary file as the program ends. A file that could not
    // be read at start is not replaced by an empty table: the player's words may still be in it.
    bool worthSaving() const;
    // Whether the vocabulary file holds, byte for byte, what writing the table would put there, and the
    // table has not changed since it was read from that file or written to it: writing it again would
    // change nothing. A table read with conversions (another encoding, other line ends, blank lines, …)
    // is not what its file holds, nor is a file that another program changed meanwhile.
    bool fileHoldsTable() const;
    // Writes the table in the vocabulary file's format to the file at path, telling no one; returns what
    // went wrong, or an empty text.
    QString writeTo(const QString& path) const;
    // The same, except that the vocabulary file is left untouched when it holds the table already
    // (fileHoldsTable): what quitting writes.
    QString writeIfChanged(const QString& path) const;

    void useDefaultList();
    void clear();
    // Appends a pair, each cell kept to one line.
    void addRow(const QString& english, const QString& french);
    void removeRow(int row);
    // Sorts by the text of one column, as Sort Table does.
    void sort(int column);

    // Writes the table to a word list of the player's; tells the player when it could not be written.
    bool saveWordList(const QString& path);

    // Replaces the table with a word list of the player's, sorted by one column, in steps so that a long
    // load can show its progress and be given up. The table changes only when finish() succeeds.
    class WordListImport
    {
    public:
        struct Pacing
        {
            qsizetype chunkBytes = WordListLoad::defaultChunkBytes;
            qsizetype sortStep = VocabularyTable::Sorting::defaultStepSize;
        };

        WordListImport(Vocabulary& vocabulary, const QString& path, int sortColumn, const Pacing& pacing);

        // Does the next piece of the work; false once there is nothing left but finish().
        bool step();
        // How much of the work is done, from 0 to 1000.
        int progress() const;
        // The file has been read and its rows are being sorted.
        bool isSorting() const { return m_sorting.has_value(); }
        // Puts the rows in the table, or tells the player why the file could not be loaded (a file that
        // holds no words is not loaded either); false then.
        bool finish();

    private:
        Vocabulary& m_vocabulary;
        QString m_path;
        int m_sortColumn;
        Pacing m_pacing;
        WordListLoad m_load;
        std::optional<VocabularyTable::Sorting> m_sorting;
        QString m_refusal; // why the file is not taken; empty while it may be
    };

private:
    void noteWritten(const QString& path) const;

    FileNotices& m_notices;
    VocabularyModel m_model;
    bool m_unreadFile = false;
    // The table changed since it was read from the vocabulary file or written to it. Writing the table is
    // no change to it, so a const write may clear it.
    mutable bool m_changed = false;
};
