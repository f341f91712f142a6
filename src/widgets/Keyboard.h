#pragma once

#include <functional>

// The live state of the Shift key, read when a command runs. A window that reads it is handed how to ask:
// the program asks the platform, and tests, which cannot hold a key down on a headless display, answer
// themselves.
namespace Keyboard {

using ShiftState = std::function<bool()>;

bool shiftIsDown();

} // namespace Keyboard
