#pragma once

#include <optional>

// The live state of the Shift key, read when a command runs. Tests cannot hold a key down on a
// headless display, so they may pin the answer; the program always asks the platform.
namespace Keyboard {

bool shiftIsDown();
void pinShiftForTesting(std::optional<bool> down);

} // namespace Keyboard
