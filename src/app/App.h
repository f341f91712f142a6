#pragma once

#include "app/AppWindows.h"

#include <QApplication>

#include <memory>

class AppMenus;
class FileMessages;
class HighScores;
class IconOnFirstWindow;
class QuitSaver;
class Settings;
class SingleInstance;
class Sounds;
class Speech;
class TestHistory;
class Vocabulary;

// The application object. It owns what the player makes (the settings, the vocabulary and the high scores),
// the sounds, the menus and the windows, which it hands each what they show. It loads the vocabulary and
// opens the main window. The program ends when the main window closes, once what the player made is saved;
// a signal to terminate ends it the same way at any moment, and a desktop session that ends has everything
// saved first, so nothing is lost.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int& argc, char** argv, WindowSeams seams = {});
    ~App() override;

    Settings& settings() const { return *m_settings; }
    Vocabulary& vocabulary() const { return *m_vocabulary; }
    HighScores& highScores() const { return *m_highScores; }
    TestHistory& testHistory() const { return *m_testHistory; }
    Sounds& sounds() const { return *m_sounds; }
    Speech& speech() const { return *m_speech; }
    const AppMenus& menus() const { return *m_menus; }
    AppWindows& windows() const { return *m_windows; }

    // Makes this the one running copy of Tavelo for the player. False when another copy runs, which has been
    // asked to come to the front, or when the player chose to quit rather than start past a lock that no
    // running copy answers for: this one is to end without touching the player's files.
    bool runAsOnlyCopy();

    // Everything that happens before the player can act: the vocabulary is loaded, then the main window
    // opens with the settings read, and the player hears of earlier recovery copies. Once the window has
    // been drawn, the running copy listens for later launches.
    void startUp();

    // Whether a later launch would be handed over to this copy now.
    bool hearsLaterLaunches() const;

    // Brings the main window to the front at a later launch's request.
    void comeForward(const QString& activationToken);

    // Ends the program through the main window's close event, which saves.
    void quitThroughMainWindow();

    // The desktop session is ending and may end the program without closing its windows: saves what Quit
    // would save, without asking anyone.
    void saveForSessionEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether someone is there to answer a question about a save that failed.
    enum class Asking { Player, NoOne };

    void loadVocabulary();
    void connectMenus();
    void connectSayItems();
    void watchForTermination();
    void endOnSignal(int signal);
    void end(Asking asking);
    bool saveBeforeEnd();
    void closeStartUpBoxes();

    std::unique_ptr<IconOnFirstWindow> m_iconBeforeMain;
    std::unique_ptr<FileMessages> m_fileMessages;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Vocabulary> m_vocabulary;
    std::unique_ptr<HighScores> m_highScores;
    std::unique_ptr<TestHistory> m_testHistory;
    std::unique_ptr<Sounds> m_sounds;
    std::unique_ptr<Speech> m_speech;
    std::unique_ptr<AppMenus> m_menus;
    std::unique_ptr<AppWindows> m_windows;
    std::unique_ptr<SingleInstance> m_singleInstance;
    std::unique_ptr<QuitSaver> m_quitSaver;
    Asking m_asking = Asking::Player;
    bool m_startingUp = false;
    bool m_endRequested = false; // during start-up, to end once it is over
    Asking m_endAsking = Asking::Player;
};
