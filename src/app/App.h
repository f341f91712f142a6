#pragma once

#include <QApplication>

// The application object: it builds the menus, registers the application's menu handlers, opens the
// vocabulary unseen and then the main window. The program ends when the main window closes; a desktop
// session that ends, or a polite request to terminate, ends it the same way, so nothing is lost.
class App : public QApplication
{
    Q_OBJECT

public:
    App(int& argc, char** argv);
    ~App() override;

    // Everything that happens before the player can act: the open event, then the main window.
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

    // Ends the program through the main window's close event, which saves.
    static void quitThroughMainWindow();

private:
    void registerMenuHandlers();
    void watchForTermination();
    void saveForSessionEnd();
};
