#include "widgets/DefaultButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace DefaultButton {

bool pressOnReturn(QWidget* window, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        return false;
    }
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    // A focused button that is not the default lets Return through to the window (the buttons are not
    // auto-default, so that the default stays where the window puts it); it is the button the player means.
    auto* focused = qobject_cast<QPushButton*>(window->focusWidget());
    if (focused != nullptr && focused->isEnabled()) {
        event->accept();
        focused->click();
        return true;
    }
    const auto buttons = window->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->isDefault() && button->isEnabled() && button->isVisibleTo(window)) {
            event->accept();
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace DefaultButton
