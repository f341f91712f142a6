/*
 * Tests AfterFirstPaint::run(window, context, work, limit) with a window that counts its paints.
 * Each case registers the work, then shows the window, repaints it or leaves it hidden, and checks
 * when and how often the work ran. The last argument is a limit in milliseconds: the work runs
 * after it even with no paint, and it does not run if the context is destroyed first.
 */
#include "widgets/AfterFirstPaint.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A window that counts its paints.
class CountingWindow : public QWidget
{
public:
    int paints = 0;

protected:
    // Counts every paint, so the work can read which paint it followed.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

// Work put off until a window has been drawn: after the first paint, once, and never held up for good.
class TestAfterFirstPaint : public QObject
{
    Q_OBJECT

private slots:
    void workWaitsForTheFirstPaint();
    void workRunsOnceHoweverOftenTheWindowIsDrawn();
    void windowNotDrawnHoldsTheWorkUpNoLongerThanAllowed();
    void workGoesWithItsContext();
};

void TestAfterFirstPaint::workWaitsForTheFirstPaint()
{
    CountingWindow window;
    window.resize(200, 100);
    QObject context;
    int paintsAtWork = -1;
    // A limit of 10000 ms is far longer than QTRY waits, so only a paint can release the work
    // here.
    AfterFirstPaint::run(&window, &context, [&] { paintsAtWork = window.paints; }, 10000);
    window.show();
    QCOMPARE(paintsAtWork, -1); // nothing runs within show()
    QTRY_VERIFY(paintsAtWork >= 0);
    // Exactly one paint had happened, neither before the first nor after a later one.
    QCOMPARE(paintsAtWork, 1);
}

void TestAfterFirstPaint::workRunsOnceHoweverOftenTheWindowIsDrawn()
{
    CountingWindow window;
    window.resize(200, 100);
    QObject context;
    int runs = 0;
    AfterFirstPaint::run(&window, &context, [&] { ++runs; }, 200);
    window.show();
    QTRY_COMPARE(runs, 1);
    for (int i = 0; i < 3; ++i) {
        window.repaint();
    }
    QTest::qWait(400); // past the latest time as well
    QCOMPARE(runs, 1);
    // One paint comes from show and three from repaint(), which paints at once.
    QVERIFY(window.paints >= 4);
}

void TestAfterFirstPaint::windowNotDrawnHoldsTheWorkUpNoLongerThanAllowed()
{
    CountingWindow window; // never shown
    QObject context;
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    AfterFirstPaint::run(&window, &context, [&] { ++runs; }, 150);
    QTest::qWait(50);
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    // The 150 ms limit released the work, not a paint.
    QVERIFY(clock.elapsed() >= 150);
    QCOMPARE(window.paints, 0);
}

void TestAfterFirstPaint::workGoesWithItsContext()
{
    CountingWindow window;
    window.resize(200, 100);
    auto context = std::make_unique<QObject>();
    int runs = 0;
    AfterFirstPaint::run(&window, context.get(), [&] { ++runs; }, 100);
    // The context is destroyed before any paint and before the 100 ms limit, so neither trigger
    // may run the work.
    context.reset();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(250);
    QCOMPARE(runs, 0);
}

QTEST_MAIN(TestAfterFirstPaint)
#include "test_afterfirstpaint.moc"
