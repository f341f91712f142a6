#pragma once

#include "scores/HighScoreModel.h"

#include <QObject>

class FileNotices;

// The top ten of the run: the table, its file, and the rule by which a finished test enters it. The file is
// read when the High Scores window opens and written whole after every change; the High Scores window and
// the name entry show and change the table, but neither holds a copy of its own.
class HighScores : public QObject
{
    Q_OBJECT

public:
    explicit HighScores(FileNotices& notices, QObject* parent = nullptr);

    // The high-score file in the preferences folder.
    static QString filePath();

    HighScoreModel* model() { return &m_model; }
    const ScoreRows& rows() const { return m_model.rows(); }
    int rowCount() const { return m_model.rowCount(); }
    QString cell(int row, int column) const { return m_model.cell(row, column); }

    // Reads the file, creating it with ten empty rows when it is missing. A file that could not be made
    // or read gives ten empty rows; one that is there but unreadable is never written over.
    void load();
    // Writes the table to the file; false, after telling the player, when it was not written.
    bool save();
    // Writes the table to the file telling no one; returns what went wrong, or an empty text.
    QString write();
    // Writes the table in the file's format to the file at path, telling no one; returns what went wrong,
    // or an empty text. A table whose own file could not be read is never written over that file.
    QString writeTo(const QString& path);
    // A change to the table has not reached the file yet: its save failed, or it was made to be saved
    // as the program ends.
    bool hasUnsavedChanges() const { return m_unsaved; }

    // Whether a finished test's points enter the table: above zero and above the tenth row's score.
    bool qualifies(int points) const;
    // Enters a qualifying score under the name: the new row goes below every row with the same score, the
    // file is written, and the row that falls to eleventh place is dropped.
    void enter(const QString& name, int points);
    // Enters the score as enter() does, leaving the file to the save as the program ends.
    void enterUnsaved(const QString& name, int points);
    // Clear Scores: every name emptied, every score 0, and the file written.
    void clear();

    // The name last entered in this run, which the name entry starts with.
    const QString& lastName() const { return m_lastName; }

private:
    FileNotices& m_notices;
    HighScoreModel m_model;
    QString m_lastName;
    bool m_fileUnread = false; // the file is there but could not be read, so it is left as it is
    bool m_unsaved = false;
};
