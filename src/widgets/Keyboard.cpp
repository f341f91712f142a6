#include "widgets/Keyboard.h"

#include <QGuiApplication>

namespace Keyboard {

bool shiftIsDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace Keyboard
