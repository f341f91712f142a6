#pragma once

#include <QKeySequence>
#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class Settings;

// The application's menus: every item a QAction made once for the whole run, shared by every window that
// shows these menus, so a check mark set anywhere is the one seen everywhere. The application connects the
// items to what they do; the Edit items act by themselves on the text control that has the keyboard focus.
class AppMenus : public QObject
{
    Q_OBJECT

public:
    // The Sound items' check marks follow the setting.
    explicit AppMenus(const Settings& settings, QObject* parent = nullptr);
    ~AppMenus() override;

    QAction* printHelp() const { return m_printHelp; }
    QAction* quit() const { return m_quit; }
    QAction* undo() const { return m_undo; }
    QAction* cut() const { return m_cut; }
    QAction* copy() const { return m_copy; }
    QAction* paste() const { return m_paste; }
    QAction* clear() const { return m_clear; }
    QAction* selectAll() const { return m_selectAll; }
    QAction* showScores() const { return m_showScores; }
    QAction* reviewLastTest() const { return m_reviewLastTest; }
    QAction* showProgress() const { return m_showProgress; }
    QAction* showMaintenance() const { return m_showMaintenance; }
    QAction* soundOn() const { return m_soundOn; }
    QAction* soundOff() const { return m_soundOff; }
    QAction* sayIt() const { return m_sayIt; }
    QAction* sayEachNewWord() const { return m_sayEachNewWord; }
    QAction* checkNow() const { return m_checkNow; }
    QAction* showHelp() const { return m_showHelp; }
    QAction* about() const { return m_about; }

    QList<QMenu*> menus() const { return m_menus; }

    // Shows sound as on or off: exactly one of On and Off carries the check mark.
    void showSound(bool on);

    // A menu bar showing all the menus.
    QMenuBar* mainBar(QWidget* parent) const;
    // The Help window's menu bar: only File and Edit, the same items, with separators of its own.
    QMenuBar* helpBar(QWidget* parent) const;
    // Lets a window without a menu bar use the items' shortcuts.
    void addShortcuts(QWidget* window) const;

private:
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    QMenu* addMenu(const char* name, const QString& caption);
    void connectEditItems();

    QList<QMenu*> m_menus;
    QAction* m_printHelp = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_clear = nullptr;
    QAction* m_selectAll = nullptr;
    QAction* m_showScores = nullptr;
    QAction* m_reviewLastTest = nullptr;
    QAction* m_showProgress = nullptr;
    QAction* m_showMaintenance = nullptr;
    QAction* m_soundOn = nullptr;
    QAction* m_soundOff = nullptr;
    QAction* m_sayIt = nullptr;
    QAction* m_sayEachNewWord = nullptr;
    QAction* m_checkNow = nullptr;
    QAction* m_showHelp = nullptr;
    QAction* m_about = nullptr;
};

namespace MenuBars {

// Puts the menu bar on a window with a fixed layout: the window grows by the bar's height and its controls
// keep their places below it.
void attach(QWidget* window, QMenuBar* bar);

} // namespace MenuBars
