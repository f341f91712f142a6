#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace Keyboard {

// The live state of the Shift key, read when a command runs. A window that reads it is handed how to ask:
// the program asks the platform, and tests, which cannot hold a key down on a headless display, answer
// themselves.
using ShiftState = std::function<bool()>;

bool shiftIsDown();

// Escape closes a window that has nothing to cancel, as its close box does. The window hands its key
// presses here from keyPressEvent; a control that uses Escape itself (a cell's editor putting the old
// text back) keeps it, since the key then never reaches the window.
bool closeOnEscape(QWidget* window, QKeyEvent* event);

} // namespace Keyboard
