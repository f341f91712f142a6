#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Menu commands are known by their item names (FilePrintHelp, SoundOn, ...). A chosen command runs the
// frontmost window's own handler for that name if the window registered one, otherwise the application's
// handler if there is one, otherwise nothing.
namespace Commands {

using Handler = std::function<void()>;

void registerForWindow(QWidget* window, const QString& item, Handler handler);
void registerForApplication(const QString& item, Handler handler);
void dispatch(const QString& item);
void clearApplicationHandlers();

} // namespace Commands

// The application's menu bar: one action per item, shared by every window that shows these menus, so a
// check mark set anywhere is the one seen everywhere.
class AppMenus : public QObject
{
    Q_OBJECT

public:
    // The one instance of the run, built on first use.
    static AppMenus* instance();
    static void destroy();

    QAction* item(const QString& name) const;
    QList<QMenu*> menus() const { return m_menus; }
    QList<QMenu*> fileAndEdit() const { return {m_menus.at(0), m_menus.at(1)}; }

    // Shows sound as on or off: exactly one of On and Off carries the check mark.
    void showSound(bool on);

private:
    AppMenus();

    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
    QAction* addSeparator(QMenu* menu, const char* name);
    QMenu* addMenu(const char* name, const QString& caption);

    QList<QMenu*> m_menus;
    QHash<QString, QAction*> m_items;
};

namespace MenuBars {

// A menu bar showing AppMenus's menus.
QMenuBar* mainBar(QWidget* parent);

// The Help window's menu bar: only File and Edit, the same items as AppMenus's, with separators of its own.
QMenuBar* helpBar(QWidget* parent);

// Lets a window without a menu bar use the shortcuts of the application's menu items.
void addShortcuts(QWidget* window);

// Puts the menu bar on a window with a fixed layout: the window grows by the bar's height and its controls
// keep their places below it.
void attach(QWidget* window, QMenuBar* bar);

} // namespace MenuBars
