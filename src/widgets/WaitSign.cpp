#include "widgets/WaitSign.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// A progress window that only goes when the work is done: neither Escape nor its close box takes it down,
// nor does anything that closes the boxes of the program as it ends.
class WaitWindow : public QProgressDialog
{
public:
    explicit WaitWindow(const QString& text)
    {
        setObjectName(QStringLiteral("WaitSign"));
        setWindowTitle(QStringLiteral("Tavelo"));
        setAccessibleName(text);
        setLabelText(text);
        setCancelButton(nullptr);
        setRange(0, 0);
        setWindowModality(Qt::ApplicationModal);
        setAutoClose(false);
        setAutoReset(false);
        // QProgressDialog would show itself after a few seconds of its own; the sign decides when.
        setMinimumDuration(24 * 60 * 60 * 1000);
    }

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

namespace WaitSign {

void run(const QString& text, const std::function<void()>& work, int showAfterMs)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    std::unique_ptr<WaitWindow> window;
    QTimer showing;
    showing.setSingleShot(true);
    QObject::connect(&showing, &QTimer::timeout, &loop, [&window, &text] {
        window = std::make_unique<WaitWindow>(text);
        window->show();
        window->raise();
    });
    showing.start(showAfterMs);
    thread->start();
    // Input and socket notifications wait: what they would start (another window, the end of the program)
    // must not run into the middle of this step.
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    thread->wait();
}

} // namespace WaitSign
