#pragma once

#include "app/HelpPrinting.h"
#include "quiz/Speech.h"
#include "quiz/Quiz.h"
#include "update/UpdateSite.h"
#include "vocabulary/VocabularyWindow.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class AboutWindow;
class AppMenus;
class HelpWindow;
class HighScores;
class HighScoresWindow;
class MainWindow;
class NameEntryWindow;
class ReviewWindow;
class ProgressWindow;
class Sounds;
class TestHistory;
class UpdateWindow;
class VersionWindow;
class Vocabulary;
struct TestResult;

// What the application hands to the windows that tests cannot drive for real on a headless display.
struct WindowSeams
{
    // Empty: the platform's print dialog (HelpPrinting::askWithDialog).
    HelpPrinting::PrintDialog printDialog;
    VocabularyWindow::Options maintenance;
    UpdateSite site;
    // Where the application's Speech gets its engine.
    SpeechEngines speech = SpeechEngines::system();
};

// Creates and holds the windows of the run, each with at most one instance, and carries what one window
// asks of another. The main window and the Maintenance window live from start-up to the end; the others
// are made when they are first shown, and those the player may close are deleted then and made anew, with
// what they show read afresh, the next time they are needed.
class AppWindows : public QObject
{
    Q_OBJECT

public:
    AppWindows(Vocabulary& vocabulary, HighScores& topTen, TestHistory& history, Sounds& sounds,
               Speech& speech, const AppMenus& menus, WindowSeams seams = {}, QObject* parent = nullptr);
    ~AppWindows() override;

    // When the windows that wait hidden, the Maintenance window and the High Scores window at rest, are made:
    // with the main window, or later (makeHiddenWindows, which start-up calls once the main window is on
    // screen, since it needs neither). The high scores are read as the main window comes to rest either way.
    enum class HiddenWindows { WithMain, Later };

    // Makes the main window at rest, not yet shown, and the Maintenance window, unseen (see HiddenWindows).
    void createMain(HiddenWindows hidden = HiddenWindows::WithMain);
    // Makes the hidden windows createMain left for later.
    void makeHiddenWindows();

    MainWindow* main() const { return m_main.get(); }
    // The Maintenance window, made when it does not exist yet; it lives until the end.
    VocabularyWindow* maintenance();
    // The Maintenance window when it has been made; null before.
    VocabularyWindow* existingMaintenance() const { return m_maintenance.get(); }
    // The High Scores window, made (and its table read from the file) when it does not exist.
    HighScoresWindow* highScores();

    // The windows that exist now; null when not.
    HighScoresWindow* existingHighScores() const;
    NameEntryWindow* existingNameEntry() const;
    HelpWindow* existingHelp() const;
    AboutWindow* existingAbout() const;
    VersionWindow* existingVersion() const;
    UpdateWindow* existingUpdate() const;
    ReviewWindow* existingReview() const;
    ProgressWindow* existingProgress() const;

    // The commands of the menus.
    void showHelp();
    void showMaintenance();
    void showVersionWindow();
    void showScores();
    // The Progress window, made (and the history read from its file) when it does not exist.
    void showProgress();
    void showAbout();
    // The Review window of the last finished test; nothing when there is none to review.
    void showReview();
    // Starts a practice round in the main window on the vocabulary words with these French: each takes the
    // English of the first row with its French, and words no longer in the vocabulary are left out. The
    // player is told when none is left, or when a test is being played.
    void practise(const QStringList& french);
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
    void keepForReview(const TestResult& result);
    void dropReview();
    void practiseWords(const VocabularyRows& words);

    Vocabulary& m_vocabulary;
    HighScores& m_topTen;
    TestHistory& m_history;
    Sounds& m_sounds;
    Speech& m_speech;
    const AppMenus& m_menus;
    WindowSeams m_seams;

    // The hidden windows are made later (HiddenWindows::Later), and until then the table read for the High
    // Scores window waits for it.
    bool m_hiddenLater = false;
    bool m_scoresReadForWindow = false;
    std::unique_ptr<VocabularyWindow> m_maintenance;
    std::unique_ptr<MainWindow> m_main;
    QPointer<HighScoresWindow> m_highScoresWindow;
    QPointer<NameEntryWindow> m_nameEntry;
    QPointer<HelpWindow> m_help;
    QPointer<AboutWindow> m_about;
    QPointer<VersionWindow> m_version;
    QPointer<UpdateWindow> m_update;
    QPointer<ProgressWindow> m_progress;
    QPointer<ReviewWindow> m_review;
    // The last finished test, kept for its review until the next test starts.
    std::optional<TestResult> m_lastTest;
    // Windows opened from the held-up Maintenance window's menus, kept above it while it holds the program.
    QList<QPointer<QWidget>> m_aboveHeldUp;
};
