#include "widgets/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Watches the window for its first paint and starts the work once, from a timer of its own or from the
// paint, and then goes.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget* window, QObject* context, std::function<void()> work, int latestMs)
        : QObject(context)
        , m_window(window)
        , m_work(std::move(work))
    {
        window->installEventFilter(this);
        QTimer::singleShot(latestMs, this, &FirstPaintWatch::start);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            // The paint is under way; the work waits until it is on the screen.
            QTimer::singleShot(0, this, &FirstPaintWatch::start);
        }
        return false;
    }

private:
    void start()
    {
        if (m_started) {
            return;
        }
        m_started = true;
        if (m_window != nullptr) {
            m_window->removeEventFilter(this);
        }
        m_work();
        deleteLater();
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
    bool m_started = false;
};

} // namespace

namespace AfterFirstPaint {

void run(QWidget* window, QObject* context, std::function<void()> work, int latestMs)
{
    new FirstPaintWatch(window, context, std::move(work), latestMs);
}

} // namespace AfterFirstPaint
