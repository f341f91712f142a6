#pragma once

#include "app/HelpPrinting.h"
#include "update/UpdateSite.h"
#include "vocabulary/VocabularyWindow.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class AboutWindow;
class AppMenus;
class HelpWindow;
class HighScores;
class HighScoresWindow;
class MainWindow;
class NameEntryWindow;
class Sounds;
class UpdateWindow;
class VersionWindow;
class Vocabulary;
struct TestResult;

// What the application hands to the windows that tests cannot drive for real on a headless display.
struct WindowSeams
{
    HelpPrinting::PrintDialog printDialog = &HelpPrinting::askWithDialog;
    VocabularyWindow::Options maintenance;
    UpdateSite site;
};

// Creates and holds the windows of the run, each with at most one instance, and carries what one window
// asks of another. The main window and the Maintenance window live from start-up to the end; the others
// are made when they are first shown, and those the player may close are deleted then and made anew, with
// what they show read afresh, the next time they are needed.
class AppWindows : public QObject
{
    Q_OBJECT

public:
    AppWindows(Vocabulary& vocabulary, HighScores& topTen, Sounds& sounds, const AppMenus& menus,
               WindowSeams seams = {}, QObject* parent = nullptr);
    ~AppWindows() override;

    // Makes the Maintenance window, unseen, and the main window at rest, not yet shown.
    void createMain();

    MainWindow* main() const { return m_main.get(); }
    VocabularyWindow* maintenance() const { return m_maintenance.get(); }
    // The High Scores window, made (and its table read from the file) when it does not exist.
    HighScoresWindow* highScores();

    // The windows that exist now; null when not.
    HighScoresWindow* existingHighScores() const;
    NameEntryWindow* existingNameEntry() const;
    HelpWindow* existingHelp() const;
    AboutWindow* existingAbout() const;
    VersionWindow* existingVersion() const;
    UpdateWindow* existingUpdate() const;

    // The commands of the menus.
    void showHelp();
    void showMaintenance();
    void showVersionWindow();
    void showScores();
    void showAbout();
    // Print Help answers in the main window and the Help window only.
    void printHelpFromFront();
    // Asks for a printer, prints the text of the Help window (opening the window when it is not open) and
    // closes the Help window, printed or not.
    void printHelp();

    // The program ends: the Maintenance window closes with it instead of only hiding.
    void allowMaintenanceToClose();
    // The program ends while a top-ten score waits for its name: the score is entered under the name in
    // the field, or the name last entered, or "Player", and saved with the rest. The player can rename it
    // in High Scores next time.
    void enterWaitingScore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every window is taken in where it is made: it gets its menus, and its hiding, minimising and (for the
    // main window) activation are followed for what the keyboard and the held-up Maintenance window need
    // (see eventFilter).
    void takeIn(QWidget* window);
    void giveMenus(QWidget* window) const;
    void giveKeyboardBack();
    void bringHeldUpWindowForward();
    void openAboveHeldUpWindow(QWidget* window);
    void placeMaintenance();
    HelpWindow* help();
    void placeScoresAside();
    void editWordsModally();
    void checkTopTen(const TestResult& result);
    void enterTopTenScore(const QString& name, int points);
    void runUpdateCheck();

    Vocabulary& m_vocabulary;
    HighScores& m_topTen;
    Sounds& m_sounds;
    const AppMenus& m_menus;
    WindowSeams m_seams;

    std::unique_ptr<VocabularyWindow> m_maintenance;
    std::unique_ptr<MainWindow> m_main;
    QPointer<HighScoresWindow> m_highScoresWindow;
    QPointer<NameEntryWindow> m_nameEntry;
    QPointer<HelpWindow> m_help;
    QPointer<AboutWindow> m_about;
    QPointer<VersionWindow> m_version;
    QPointer<UpdateWindow> m_update;
    // Windows opened from the held-up Maintenance window's menus, kept above it while it holds the program.
    QList<QPointer<QWidget>> m_aboveHeldUp;
};
