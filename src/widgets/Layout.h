#pragma once

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>

// Tavelo's windows have fixed layouts: every control has its own place and size, and nothing moves or
// resizes with the window. These helpers keep the window classes close to their layout tables.
namespace Layout {

template <class W>
W* place(QWidget* parent, const char* objectName, QRect geometry)
{
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setGeometry(geometry);
    return widget;
}

// A push button at its place with its caption, which calls action on receiver when pressed. It does not
// make itself the default as it takes the keyboard, so that Return keeps pressing the button the window
// chose (widgets/DefaultButton).
template <class Receiver, class Action>
QPushButton* pushButton(QWidget* parent, const char* objectName, QRect geometry, const QString& caption,
                        Receiver* receiver, Action action)
{
    auto* button = place<QPushButton>(parent, objectName, geometry);
    button->setText(caption);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, receiver, action);
    return button;
}

// Places a window so that its content area's top-left corner is at left, top on the screen.
inline void moveTo(QWidget* window, int left, int top)
{
    window->setGeometry(QRect(QPoint(left, top), window->size()));
}

// Shows a window in front of the others, with the keyboard focus. A window the player minimised comes back
// first: shown while minimised it would stay out of sight, and a command that shows it would seem to do
// nothing.
inline void bringToFront(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// The families that give Arial: Arial itself where it is installed; otherwise Liberation Sans, made to its
// measure, which is what the font configuration puts in its place. Asking for an Arial that is not
// installed would cost every window that first uses it a search of the configuration's substitutes.
inline const QStringList& arialFamilies()
{
    static const QStringList families = [] {
        const QString arial = QStringLiteral("Arial");
        const QString liberation = QStringLiteral("Liberation Sans");
        // A family that more than one foundry makes is listed once per foundry, as "Arial [Foundry]".
        const QStringList all = QFontDatabase::families();
        const auto installed = [&all](const QString& family) {
            return std::any_of(all.begin(), all.end(), [&family](const QString& name) {
                return name.compare(family, Qt::CaseInsensitive) == 0
                    || name.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive);
            });
        };
        if (!installed(arial) && installed(liberation)) {
            return QStringList{liberation};
        }
        return QStringList{arial, liberation};
    }();
    return families;
}

// Arial in the given size (0 keeps the window's size), bold or plain.
inline QFont arial(const QFont& base, bool bold, int pixelSize = 0)
{
    QFont font = base;
    font.setFamilies(arialFamilies());
    font.setBold(bold);
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    return font;
}

} // namespace Layout
