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
