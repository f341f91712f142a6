/*
 * Reports whether Shift is held: from a value a test pinned, otherwise from the platform's live
 * modifier state.
 */
#include "common/Keyboard.h"

#include <QGuiApplication>

namespace Keyboard {

namespace {
std::optional<bool> pinnedShift;
}

bool shiftIsDown()
{
    if (pinnedShift) {
        return *pinnedShift;
    }
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void pinShiftForTesting(std::optional<bool> down)
{
    pinnedShift = down;
}

} // namespace Keyboard
