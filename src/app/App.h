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

    void Event_Open();
    void _HelpShow_Action();
    void _MaintenanceShow_Action();
    void _CheckForUpdateCheckNow_Action();
    void _SoundOn_Action();
    void _SoundOff_Action();
    void _ScoresShowScores_Action();
    void _TaveloHelpAbout_Action();
    void Constructor() {}

    // Ends the program through the main window's close event, which saves.
    static void quitThroughMainWindow();

private:
    void registerMenuHandlers();
    void watchForTermination();
    void saveForSessionEnd();
};
