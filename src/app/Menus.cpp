/*
 * Builds every menu and action once, in the order the main menu bar shows them, and lends them to
 * menu bars made on request: mainBar shows the shared menus themselves, while helpBar makes File
 * and Edit menus of its own around the same actions. The menus have no parent and are deleted by
 * the destructor; the actions are children of AppMenus. The Edit actions need no outside wiring:
 * when triggered, each looks up the focused text control and calls the matching editor method on
 * it. MenuBars::attach fits a bar onto a window that may have no place for one.
 */
#include "app/Menus.h"

#include "common/Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The Edit items act on whichever text control has the keyboard focus, as the platform's own do. An
// editable combo box, such as the answer box, keeps its text in a line edit of its own.
QWidget* focusedText()
{
    // Null when no widget of the application has the focus; every qobject_cast below then yields
    // null, so the Edit items do nothing.
    QWidget* focus = QApplication::focusWidget();
    // A combo box that is not editable is returned as itself and so matches none of the text
    // kinds.
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable()) {
        return combo->lineEdit();
    }
    return focus;
}

// Runs the edit on the focused text control, whichever of the three kinds it is.
template <class Edit>
void onFocusedText(Edit edit)
{
    // The three classes are unrelated, so at most one branch runs, and a widget of any other kind
    // is left untouched; Edit is called with the exact type, so it must compile for all three,
    // which share undo, cut, copy, paste and selectAll.
    QWidget* text = focusedText();
    if (auto* line = qobject_cast<QLineEdit*>(text)) {
        edit(line);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(text)) {
        edit(plain);
    } else if (auto* rich = qobject_cast<QTextEdit*>(text)) {
        edit(rich);
    }
}

// In a list, Copy takes the text of the current cell.
void copyFocused()
{
    // An item view returns here even without a current cell, so Copy never falls through to the
    // text controls; the clipboard then stays as it was.
    if (auto* list = qobject_cast<QAbstractItemView*>(QApplication::focusWidget())) {
        const QModelIndex current = list->currentIndex();
        if (current.isValid()) {
            QGuiApplication::clipboard()->setText(current.data(Qt::DisplayRole).toString());
        }
        return;
    }
    onFocusedText([](auto* text) { text->copy(); });
}

// Clear removes the selection without touching the clipboard, and only in a control that is not
// read-only.
void clearSelection()
{
    QWidget* text = focusedText();
    if (auto* line = qobject_cast<QLineEdit*>(text)) {
        // QLineEdit::del deletes the character after the cursor when nothing is selected, so it
        // runs only on a selection.
        if (line->hasSelectedText() && !line->isReadOnly()) {
            line->del();
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(text); plain && !plain->isReadOnly()) {
        // The cursor edits the document directly, whatever the widget's read-only flag, hence the
        // check; with no selection nothing is removed.
        plain->textCursor().removeSelectedText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(text); rich && !rich->isReadOnly()) {
        rich->textCursor().removeSelectedText();
    }
}

// The separator is an action of the menu and takes the name given; helpBar reuses the same names
// for the separators of its own Edit menu.
QAction* addSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

} // namespace

// Maintenance and Check For Update each hold a single item, made in the same expression as their
// menu.
AppMenus::AppMenus(const Settings& settings, QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("MainMenuBar"));

    QMenu* file = addMenu("FileMenu", QStringLiteral("&File"));
    m_printHelp = addItem(file, "printHelp", QStringLiteral("Print Help"), QKeySequence(QStringLiteral("Ctrl+P")));
    m_quit = addItem(file, "quit", QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")));
    // With QuitRole and AboutRole the platform may move Quit and About... to a place of its own,
    // such as the application menu on macOS.
    m_quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = addMenu("EditMenu", QStringLiteral("&Edit"));
    m_undo = addItem(edit, "undo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    addSeparator(edit, "EditSeparator1");
    m_cut = addItem(edit, "cut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")));
    m_copy = addItem(edit, "copy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    m_paste = addItem(edit, "paste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    // Clear has no shortcut, so addShortcuts does not add it to windows.
    m_clear = addItem(edit, "clear", QStringLiteral("Clear"));
    addSeparator(edit, "EditSeparator2");
    m_selectAll = addItem(edit, "selectAll", QStringLiteral("Select &All"), QKeySequence(QStringLiteral("Ctrl+A")));
    connectEditItems();

    QMenu* scores = addMenu("ScoresMenu", QStringLiteral("Scores"));
    m_showScores = addItem(scores, "showScores", QStringLiteral("Show Scores"));
    // The learner's own items follow the game's.
    addSeparator(scores, "ScoresSeparator");
    m_reviewLastTest = addItem(scores, "reviewLastTest", QStringLiteral("Review Last Test"));
    m_showProgress = addItem(scores, "showProgress", QStringLiteral("Progress"));
    m_showMaintenance = addItem(addMenu("MaintenanceMenu", QStringLiteral("Maintenance")), "showMaintenance",
                                QStringLiteral("Show Maintenance"));

    QMenu* sound = addMenu("SoundMenu", QStringLiteral("Sound"));
    m_soundOn = addItem(sound, "soundOn", QStringLiteral("On"));
    // On and Off are two checkable actions with no action group; only showSound keeps the two
    // marks opposite.
    m_soundOn->setCheckable(true);
    m_soundOff = addItem(sound, "soundOff", QStringLiteral("Off"));
    m_soundOff->setCheckable(true);
    addSeparator(sound, "SoundSeparator");
    m_sayIt = addItem(sound, "sayIt", QStringLiteral("Say It"), QKeySequence(QStringLiteral("Ctrl+L")));
    m_sayEachNewWord = addItem(sound, "sayEachNewWord", QStringLiteral("Say Each New Word"));
    m_sayEachNewWord->setCheckable(true);

    m_checkNow = addItem(addMenu("CheckForUpdateMenu", QStringLiteral("Check For Update")), "checkNow",
                         QStringLiteral("Check Now"));

    QMenu* help = addMenu("HelpMenu", QStringLiteral("Tavelo Help"));
    m_showHelp = addItem(help, "showHelp", QStringLiteral("Show Help"));
    m_about = addItem(help, "about", QStringLiteral("About..."));
    m_about->setMenuRole(QAction::AboutRole);

    // Set once from the setting before connecting, then kept in step by every soundChanged signal.
    showSound(settings.soundOn());
    connect(&settings, &Settings::soundChanged, this, &AppMenus::showSound);
}

// The menus were made without a parent, so QObject cleanup would not delete them; the actions are
// children of this object and go with it. Menu bars from mainBar only show these menus and do not
// own them.
AppMenus::~AppMenus()
{
    qDeleteAll(m_menus);
}

void AppMenus::connectEditItems()
{
    // Each lambda looks up the focused control at the moment of triggering, not when connected;
    // with this object as context the connections end when it is destroyed.
    connect(m_undo, &QAction::triggered, this, [] { onFocusedText([](auto* text) { text->undo(); }); });
    connect(m_cut, &QAction::triggered, this, [] { onFocusedText([](auto* text) { text->cut(); }); });
    connect(m_copy, &QAction::triggered, this, &copyFocused);
    connect(m_paste, &QAction::triggered, this, [] { onFocusedText([](auto* text) { text->paste(); }); });
    connect(m_clear, &QAction::triggered, this, &clearSelection);
    connect(m_selectAll, &QAction::triggered, this, [] { onFocusedText([](auto* text) { text->selectAll(); }); });
}

// The menu's own action, the entry that stands for it in a menu bar, takes the same name, so the
// entry and the menu are found under one name.
QMenu* AppMenus::addMenu(const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    m_menus.append(menu);
    return menu;
}

// An empty shortcut, the default, leaves the item without one. The action belongs to this object,
// not to the menu, so it can be added to other menus and windows as well.
QAction* AppMenus::addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

void AppMenus::showSound(bool on)
{
    m_soundOn->setChecked(on);
    m_soundOff->setChecked(!on);
}

// A new bar on every call, owned by parent; adding a menu adds its menu action, so the same menus
// appear in each bar made this way.
QMenuBar* AppMenus::mainBar(QWidget* parent) const
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    for (QMenu* menu : m_menus) {
        bar->addMenu(menu);
    }
    return bar;
}

// The File and Edit menus here are new ones owned by the bar; only the actions are shared, so
// Print Help or Cut chosen here does the same as in the main bar. The other menus are left out.
QMenuBar* AppMenus::helpBar(QWidget* parent) const
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("HelpMenuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(m_printHelp);
    file->addAction(m_quit);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(m_undo);
    // These separators are new actions of the bar's own Edit menu, named as in the shared one.
    addSeparator(edit, "EditSeparator1");
    edit->addActions({m_cut, m_copy, m_paste, m_clear});
    addSeparator(edit, "EditSeparator2");
    edit->addAction(m_selectAll);
    return bar;
}

// An action's shortcut works only while the action is on a widget of the active window; adding
// every item that has one to the window makes Ctrl+Q, Ctrl+P and the rest work there. Separators
// and items without a shortcut, such as Clear, are skipped.
void AppMenus::addShortcuts(QWidget* window) const
{
    for (QMenu* menu : m_menus) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->shortcut().isEmpty()) {
                window->addAction(action);
            }
        }
    }
}

namespace MenuBars {

void attach(QWidget* window, QMenuBar* bar)
{
    // A QMainWindow has a place for the bar already, and its layout keeps the central widget below
    // it.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        main->setMenuBar(bar);
        return;
    }
    // Move the window's controls, as laid out, into one content area below the bar.
    const QSize contentSize = window->size();
    // The content area takes the window's present size, so the controls' positions, set in window
    // coordinates, stay right inside it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(contentSize);
    // The controls move in their keyboard order, which their stacking order need not follow, so that Tab
    // still walks them as the window made them.
    QList<QWidget*> children;
    // Walks the focus chain from the window back round to it, keeping only direct children;
    // controls inside containers move with their container.
    for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain()) {
        if (next->parentWidget() == window) {
            children.append(next);
        }
    }
    // Children the chain did not reach follow in their stacking order, so none is left behind.
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!children.contains(child)) {
            children.append(child);
        }
    }
    for (QWidget* child : children) {
        // The bar may be a child of the window already, and child windows such as dialogs are not
        // controls of the content.
        if (child == bar || child->isWindow()) {
            continue;
        }
        // Changing the parent hides a widget, so its hidden state and geometry are read first and
        // set back after the move.
        const bool hidden = child->isHidden();
        const QRect geometry = child->geometry();
        child->setParent(content);
        child->setGeometry(geometry);
        child->setHidden(hidden);
    }
    // The layout puts the bar above the content with no margins or spacing, so the content starts
    // right under the bar.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(content);
    // Limits left from a fixed-size window would keep it at its old size; clearing them lets the
    // fixed-size constraint make it the bar's height plus the content's.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    window->adjustSize();
}

} // namespace MenuBars
