#pragma once

#include <QList>
#include <QString>

#include <functional>

class HighScores;
class QWidget;
class Settings;
class Vocabulary;

// Saves what the player made as the program ends: the settings (and the learner file beside them when it
// changed), then the vocabulary, then the high scores
// when a change to them has not reached their file (its save failed, or the score was entered as the
// program ended). When a file cannot
// be saved and the player is there, the player chooses: Retry (once the cause is removed), Save As… (the
// vocabulary, to another file), Quit Without Saving, or Cancel, which keeps the program running with
// nothing lost. When no one can answer, a file that cannot be saved goes to a recovery copy.
class QuitSaver
{
public:
    // beforeSaving runs before each save: an edit still open in a window is part of what is saved.
    QuitSaver(const Settings& settings, const Vocabulary& vocabulary, HighScores& highScores,
              std::function<void()> beforeSaving = {});

    // False when the player chose to keep the program running.
    bool saveAsking(QWidget* parent);
    void saveUnattended();

    // A question of saveAsking is up: the player is being asked, or is choosing where to save.
    bool isAsking() const { return m_asking; }
    // No one is there to answer the question that is up: it is closed, what could not be saved goes to
    // recovery copies, and the program ends.
    void stopAsking();

private:
    struct PlayerFile
    {
        QString path;                                 // where it belongs
        // Writes it to any path and returns what went wrong. It runs on a thread of its own, so that the
        // windows keep drawing while a long file is written, and touches no widget.
        std::function<QString(const QString&)> write;
        bool savableElsewhere = false;                // offered to Save As…
    };
    struct Failure
    {
        PlayerFile file;
        QString path; // where the last attempt went
        QString error;
    };
    enum class Answer { Retry, SaveAs, QuitWithoutSaving, Cancel, NoOne };

    QList<PlayerFile> filesToSave() const;
    static QList<Failure> save(const QList<PlayerFile>& files);
    Answer ask(QWidget* parent, const QList<Failure>& failures);
    void saveElsewhere(QWidget* parent, QList<Failure>& failures);
    static void writeRecoveryCopies(const QList<Failure>& failures);

    const Settings& m_settings;
    const Vocabulary& m_vocabulary;
    HighScores& m_highScores;
    std::function<void()> m_beforeSaving;
    bool m_asking = false;
    bool m_noOneAnswers = false;
};
