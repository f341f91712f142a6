#pragma once

#include <functional>

class QObject;
class QWidget;

// Work that the first screen does not need, run once a window that has just been shown has been drawn, so
// that the player sees the window whole before the work begins. A window that is not drawn soon (one
// shown minimised, say) does not hold the work up for longer than latestMs.
namespace AfterFirstPaint {

inline constexpr int defaultLatestMs = 500;

// Runs work from the event loop once window has been drawn for the first time, or after latestMs, whichever
// comes first; never once context is gone.
void run(QWidget* window, QObject* context, std::function<void()> work, int latestMs = defaultLatestMs);

} // namespace AfterFirstPaint
