#pragma once

#include <QString>

#include <functional>

// A step the player must wait for (reading a very long vocabulary at start-up, writing it at quit) runs on
// a thread of its own, so that the windows keep drawing themselves. When it takes longer than showAfterMs,
// a small window says what is being done, with a moving bar, until it is over; it has nothing to press and
// cannot be closed. Meanwhile the player's input and requests from outside (a signal to end, a later
// launch, the desktop session) wait until the step is done.
namespace WaitSign {

inline constexpr int defaultShowAfterMs = 500;

// Runs work, which must touch no widget, and returns once it is done.
void run(const QString& text, const std::function<void()>& work, int showAfterMs = defaultShowAfterMs);

} // namespace WaitSign
