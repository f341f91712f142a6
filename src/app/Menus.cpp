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

namespace Commands {

namespace {

QHash<QString, Handler>& applicationHandlers()
{
    static QHash<QString, Handler> handlers;
    return handlers;
}

// A window's own handlers live in a child object, so they go when the window goes.
class WindowHandlers : public QObject
{
public:
    explicit WindowHandlers(QWidget* window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("menu-handlers"));
    }

    static WindowHandlers* of(QWidget* window)
    {
        for (QObject* child : window->children()) {
            if (child->objectName() == QLatin1String("menu-handlers")) {
                return static_cast<WindowHandlers*>(child);
            }
        }
        return nullptr;
    }

    QHash<QString, Handler> handlers;
};

} // namespace

void registerForWindow(QWidget* window, const QString& item, Handler handler)
{
    WindowHandlers* own = WindowHandlers::of(window);
    if (own == nullptr) {
        own = new WindowHandlers(window);
    }
    own->handlers.insert(item, std::move(handler));
}

void registerForApplication(const QString& item, Handler handler)
{
    applicationHandlers().insert(item, std::move(handler));
}

void clearApplicationHandlers()
{
    applicationHandlers().clear();
}

void dispatch(const QString& item)
{
    if (QWidget* front = QApplication::activeWindow()) {
        if (WindowHandlers* own = WindowHandlers::of(front)) {
            // A copy: the handler may close the window, and its table with it.
            if (const Handler handler = own->handlers.value(item)) {
                handler();
                return;
            }
        }
    }
    if (const Handler handler = applicationHandlers().value(item)) {
        handler();
    }
}

} // namespace Commands

namespace {

AppMenus*& theMenuBar()
{
    static AppMenus* bar = nullptr;
    return bar;
}

// The Edit items act on whichever text control has the keyboard focus, as the platform's own do. An
// editable combo box, such as the answer box, keeps its text in a line edit of its own.
QWidget* focusedText()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable()) {
        return combo->lineEdit();
    }
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) {
        return focus;
    }
    return nullptr;
}

void onFocusedText(const char* slot)
{
    if (QWidget* text = focusedText()) {
        QMetaObject::invokeMethod(text, slot);
    }
}

// In a list, Copy takes the text of the current cell.
void copy()
{
    if (auto* list = qobject_cast<QAbstractItemView*>(QApplication::focusWidget())) {
        const QModelIndex current = list->currentIndex();
        if (current.isValid()) {
            QGuiApplication::clipboard()->setText(current.data(Qt::DisplayRole).toString());
        }
        return;
    }
    onFocusedText("copy");
}

void clearSelection()
{
    QWidget* text = focusedText();
    if (auto* line = qobject_cast<QLineEdit*>(text)) {
        if (line->hasSelectedText() && !line->isReadOnly()) {
            line->del();
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(text); plain && !plain->isReadOnly()) {
        plain->textCursor().removeSelectedText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(text); rich && !rich->isReadOnly()) {
        rich->textCursor().removeSelectedText();
    }
}

} // namespace

AppMenus* AppMenus::instance()
{
    if (theMenuBar() == nullptr) {
        theMenuBar() = new AppMenus;
    }
    return theMenuBar();
}

void AppMenus::destroy()
{
    delete theMenuBar();
    theMenuBar() = nullptr;
}

AppMenus::AppMenus()
{
    setObjectName(QStringLiteral("MainMenuBar"));

    QMenu* file = addMenu("FileMenu", QStringLiteral("&File"));
    addItem(file, "FilePrintHelp", QStringLiteral("Print Help"), QKeySequence(QStringLiteral("Ctrl+P")));
    addItem(file, "FileQuit", QStringLiteral("Quit"), QKeySequence(QStringLiteral("Ctrl+Q")))
        ->setMenuRole(QAction::QuitRole);

    QMenu* edit = addMenu("EditMenu", QStringLiteral("&Edit"));
    connect(addItem(edit, "EditUndo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z"))),
            &QAction::triggered, this, [] { onFocusedText("undo"); });
    addSeparator(edit, "EditSeparator1");
    connect(addItem(edit, "EditCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X"))),
            &QAction::triggered, this, [] { onFocusedText("cut"); });
    connect(addItem(edit, "EditCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C"))),
            &QAction::triggered, this, &copy);
    connect(addItem(edit, "EditPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V"))),
            &QAction::triggered, this, [] { onFocusedText("paste"); });
    connect(addItem(edit, "EditClear", QStringLiteral("Clear")), &QAction::triggered, this, &clearSelection);
    addSeparator(edit, "EditSeparator2");
    connect(addItem(edit, "EditSelectAll", QStringLiteral("Select &All"), QKeySequence(QStringLiteral("Ctrl+A"))),
            &QAction::triggered, this, [] { onFocusedText("selectAll"); });

    addItem(addMenu("ScoresMenu", QStringLiteral("Scores")), "ScoresShowScores", QStringLiteral("Show Scores"));
    addItem(addMenu("MaintenanceMenu", QStringLiteral("Maintenance")), "MaintenanceShow",
            QStringLiteral("Show Maintenance"));

    QMenu* sound = addMenu("SoundMenu", QStringLiteral("Sound"));
    addItem(sound, "SoundOn", QStringLiteral("On"))->setCheckable(true);
    addItem(sound, "SoundOff", QStringLiteral("Off"))->setCheckable(true);

    addItem(addMenu("CheckForUpdateMenu", QStringLiteral("Check For Update")), "CheckForUpdateCheckNow",
            QStringLiteral("Check Now"));

    QMenu* help = addMenu("HelpMenu", QStringLiteral("Tavelo Help"));
    addItem(help, "HelpShow", QStringLiteral("Show Help"));
    addItem(help, "TaveloHelpAbout", QStringLiteral("About..."))->setMenuRole(QAction::AboutRole);

    // Every item but the Edit items reaches its handler by name.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("Edit"))) {
            const QString name = it.key();
            connect(it.value(), &QAction::triggered, this, [name] { Commands::dispatch(name); });
        }
    }

    // The Sound menu's check mark follows the setting, however it changes.
    showSound(Settings::instance().soundOn());
    connect(&Settings::instance(), &Settings::soundChanged, this, &AppMenus::showSound);
}

QMenu* AppMenus::addMenu(const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    m_menus.append(menu);
    return menu;
}

QAction* AppMenus::addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    menu->addAction(action);
    m_items.insert(action->objectName(), action);
    return action;
}

QAction* AppMenus::addSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

QAction* AppMenus::item(const QString& name) const
{
    return m_items.value(name);
}

void AppMenus::showSound(bool on)
{
    item(QStringLiteral("SoundOn"))->setChecked(on);
    item(QStringLiteral("SoundOff"))->setChecked(!on);
}

namespace MenuBars {

QMenuBar* mainBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    for (QMenu* menu : AppMenus::instance()->menus()) {
        bar->addMenu(menu);
    }
    return bar;
}

QMenuBar* helpBar(QWidget* parent)
{
    AppMenus* items = AppMenus::instance();
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("HelpMenuBar"));

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(items->item(QStringLiteral("FilePrintHelp")));
    file->addAction(items->item(QStringLiteral("FileQuit")));

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(items->item(QStringLiteral("EditUndo")));
    edit->addSeparator()->setObjectName(QStringLiteral("EditSeparator1"));
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear"}) {
        edit->addAction(items->item(QString::fromLatin1(name)));
    }
    edit->addSeparator()->setObjectName(QStringLiteral("EditSeparator2"));
    edit->addAction(items->item(QStringLiteral("EditSelectAll")));
    return bar;
}

void addShortcuts(QWidget* window)
{
    for (QMenu* menu : AppMenus::instance()->menus()) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->shortcut().isEmpty()) {
                window->addAction(action);
            }
        }
    }
}

void attach(QWidget* window, QMenuBar* bar)
{
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        main->setMenuBar(bar);
        return;
    }
    // Move the window's controls, as laid out, into one content area below the bar.
    const QSize contentSize = window->size();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(contentSize);
    // The controls move in their keyboard order, which their stacking order need not follow, so that Tab
    // still walks them as the window made them.
    QList<QWidget*> children;
    for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain()) {
        if (next->parentWidget() == window) {
            children.append(next);
        }
    }
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!children.contains(child)) {
            children.append(child);
        }
    }
    for (QWidget* child : children) {
        if (child == bar || child->isWindow()) {
            continue;
        }
        const bool hidden = child->isHidden();
        const QRect geometry = child->geometry();
        child->setParent(content);
        child->setGeometry(geometry);
        child->setHidden(hidden);
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(content);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    window->adjustSize();
}

} // namespace MenuBars
