#pragma once

#include <QApplication>

#include <memory>

class QuitSaver;
class SingleInstance;

// The application object: it builds the menus, registers the application's menu handlers, opens the
// vocabulary unseen and then the main window. The program ends when the main window closes, once what the
// player made is saved; a signal to terminate ends it the same way at any moment, and a desktop session
// that ends has everything saved first, so nothing is lost.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int& argc, char** argv);
    ~App() override;

    // Makes this the one running copy of Tavelo for the player. False when another copy runs: it has been
    // asked to come to the front, and this one is to end without touching the player's files.
    bool runAsOnlyCopy();

    // Everything that happens before the player can act: what killed saves left behind is cleared away,
    // the open event runs, then the main window opens and the player hears of earlier recovery copies.
    void startUp();

    // Opening the vocabulary window loads the vocabulary; it is never shown here.
    void openVocabulary();
    void showHelp();
    void showVocabulary();
    void showVersionWindow();
    void turnSoundOn();
    void turnSoundOff();
    void showScores();
    void showAbout();

    // Brings the main window to the front at a later launch's request.
    void comeForward(const QString& activationToken);

    // Ends the program through the main window's close event, which saves.
    static void quitThroughMainWindow();

    // The desktop session is ending and may end the program without closing its windows: saves what Quit
    // would save, without asking anyone.
    void saveForSessionEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether someone is there to answer a question about a save that failed.
    enum class Asking { Player, NoOne };

    void registerMenuHandlers();
    void watchForTermination();
    void endOnSignal(int signal);
    void end(Asking asking);
    bool saveBeforeEnd();
    void closeStartUpBoxes();

    std::unique_ptr<SingleInstance> m_singleInstance;
    std::unique_ptr<QuitSaver> m_quitSaver;
    Asking m_asking = Asking::Player;
    bool m_startingUp = false;
    bool m_endRequested = false; // during start-up, to end once it is over
    Asking m_endAsking = Asking::Player;
};
