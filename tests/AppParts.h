#pragma once

#include "app/AppWindows.h"
#include "app/Menus.h"
#include "common/Settings.h"
#include "quiz/MainWindow.h"
#include "quiz/Sounds.h"
#include "quiz/Speech.h"
#include "scores/HighScores.h"
#include "scores/TestHistory.h"
#include "vocabulary/Vocabulary.h"
#include "widgets/FileProblem.h"

#include <QAction>

// What the application owns, made as it makes it but inside a test's own QApplication: the player's data,
// the sounds, the menus and the windows. open() does what start-up does once the vocabulary is read.
class AppParts
{
public:
    explicit AppParts(WindowSeams seams = {})
        : m_speech(m_settings, seams.speech)
        , m_windows(m_vocabulary, m_highScores, m_testHistory, m_sounds, m_speech, m_menus, std::move(seams))
    {
    }

    // Loads the vocabulary, makes the main and Maintenance windows, has finished tests recorded in the
    // history, reads the settings and puts the main window at rest (which reads the high scores); nothing is
    // shown.
    void open()
    {
        m_vocabulary.load();
        m_windows.createMain();
        QObject::connect(m_windows.main(), &MainWindow::testFinished, &m_testHistory, [this](const TestResult& result) {
            QList<HistoryFile::Word> words;
            for (const AskedQuestion& question : result.questions) {
                words.append({question.french, question.right});
            }
            m_testHistory.recordFinished(result.points, words);
        });
        m_settings.load();
        m_windows.main()->resetToIdle();
    }

    FileMessages& notices() { return m_notices; }
    Settings& settings() { return m_settings; }
    Vocabulary& vocabulary() { return m_vocabulary; }
    HighScores& highScores() { return m_highScores; }
    TestHistory& testHistory() { return m_testHistory; }
    Sounds& sounds() { return m_sounds; }
    Speech& speech() { return m_speech; }
    AppMenus& menus() { return m_menus; }
    AppWindows& windows() { return m_windows; }

    QAction* item(const char* name) const
    {
        auto* action = m_menus.findChild<QAction*>(QString::fromLatin1(name));
        if (action == nullptr) {
            qFatal("no menu item named %s", name);
        }
        return action;
    }

private:
    FileMessages m_notices;
    Settings m_settings{m_notices};
    Vocabulary m_vocabulary{m_notices};
    HighScores m_highScores{m_notices};
    TestHistory m_testHistory{m_notices};
    Sounds m_sounds{m_settings};
    Speech m_speech;
    AppMenus m_menus{m_settings};
    AppWindows m_windows;
};
