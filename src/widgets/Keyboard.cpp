/*
 * Reads the Shift key from the platform at the moment of the call, and closes a window on an
 * Escape with no modifiers, accepting the key.
 */
#include "widgets/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace Keyboard {

bool shiftIsDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool closeOnEscape(QWidget* window, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        return false;
    }
    event->accept();
    window->close();
    return true;
}

} // namespace Keyboard
