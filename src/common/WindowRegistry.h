#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// Every window class has at most one instance, reached by its class name. The first reference creates
// the window and runs its open event; later references reach the same window until it is closed, after
// which the next reference creates a new one that opens afresh. Windows are deleted when closed, so a
// closed window leaves nothing behind.
namespace Windows {

namespace detail {
template <class W>
QPointer<W>& slot()
{
    static QPointer<W> window;
    return window;
}
} // namespace detail

// Runs for every window the registry creates, before its open event: the application uses it to give
// each window its menu bar.
inline std::function<void(QWidget*)>& createdHook()
{
    static std::function<void(QWidget*)> hook;
    return hook;
}

// The window if it exists now, without creating it.
template <class W>
W* existing()
{
    return detail::slot<W>().data();
}

template <class W>
W* get()
{
    QPointer<W>& window = detail::slot<W>();
    if (!window) {
        window = new W;
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (createdHook()) {
            createdHook()(window.data());
        }
        if constexpr (requires(W & w) { w.initialize(); }) {
            window->initialize();
        }
    }
    return window.data();
}

// Deletes the window at once, without its close event; the next reference creates it anew.
template <class W>
void discard()
{
    delete detail::slot<W>().data();
}

} // namespace Windows
