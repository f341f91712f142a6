#pragma once

#include <QObject>

// The player's settings: whether sound is on. They are read from the settings file when the main window
// opens and written back when it closes; the menus and the sounds follow the setting as it changes.
class Settings : public QObject
{
    Q_OBJECT

public:
    // The one set of settings of the run.
    static Settings& instance();

    bool soundOn() const { return m_soundOn; }
    void setSoundOn(bool on);

    // Reads the settings file, creating it when missing. A file that cannot be made or read leaves sound
    // on, as for a new player.
    void load();
    // Writes the settings in the settings file's format to the file at path, telling no one; returns what
    // went wrong, or an empty text.
    QString writeTo(const QString& path) const;
    // A settings file that could not be read at start is left as it is.
    bool worthSaving() const { return !m_fileUnread; }

    // Back to the state of program start: sound off until the file is read.
    void reset();

signals:
    void soundChanged(bool on);

private:
    Settings() = default;

    bool m_soundOn = false;
    bool m_fileUnread = false;
};
