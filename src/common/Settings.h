#pragma once

#include <QObject>

class FileNotices;

// The player's settings: whether sound is on. They are read from the settings file when the main window
// opens and written back when the program ends; the menus and the sounds follow the setting as it changes.
// Sound is off until the file has been read.
class Settings : public QObject
{
    Q_OBJECT

public:
    explicit Settings(FileNotices& notices, QObject* parent = nullptr);

    bool soundOn() const { return m_soundOn; }
    void setSoundOn(bool on);

    // Each new question's French word is said as it appears (while sound is on). Off for a new player; kept
    // in a file of its own, the learner file, read and written with the settings.
    bool sayEachNewWord() const { return m_sayEachNewWord; }
    void setSayEachNewWord(bool on);

    // The settings file in the preferences folder.
    static QString filePath();
    // The learner file in the preferences folder.
    static QString learnerFilePath();

    // Reads the settings file, creating it when missing. A file that cannot be made or read leaves sound
    // on, as for a new player.
    void load();
    // Writes the settings in the settings file's format to the file at path, telling no one; returns what
    // went wrong, or an empty text.
    QString writeTo(const QString& path) const;
    // A settings file that could not be read at start is left as it is.
    bool worthSaving() const { return !m_fileUnread; }

    // The learner file is written when what it holds changed since it was read (a missing file holds Say Each
    // New Word off), and never over one that could not be read. Its other lines are written back as read.
    bool learnerWorthSaving() const;
    QString writeLearnerTo(const QString& path) const;

signals:
    void soundChanged(bool on);
    void sayEachNewWordChanged(bool on);

private:
    FileNotices& m_notices;
    bool m_soundOn = false;
    bool m_fileUnread = false;
    bool m_sayEachNewWord = false;
    bool m_sayEachNewWordAsRead = false; // as the learner file holds it
    QStringList m_learnerLines;          // the learner file as read
    bool m_learnerFileUnread = false;
};
