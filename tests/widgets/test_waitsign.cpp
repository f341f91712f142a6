#include "widgets/WaitSign.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// The sign, if it is up.
QProgressDialog* visibleSign()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("WaitSign") && window->isVisible()) {
            return qobject_cast<QProgressDialog*>(window);
        }
    }
    return nullptr;
}

} // namespace

// A step run under the sign: the sign comes up only when the step takes longer than it may without one,
// says what is being done, cannot be closed, and goes with the step; the event loop runs all along.
class TestWaitSign : public QObject
{
    Q_OBJECT

private slots:
    void signShowsOnlyForALongStep_data();
    void signShowsOnlyForALongStep();
};

void TestWaitSign::signShowsOnlyForALongStep_data()
{
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<int>("showAfterMs");
    QTest::addColumn<bool>("signShown");
    QTest::addRow("quick_step") << 0 << 300 << false;
    QTest::addRow("step_shorter_than_the_wait") << 50 << 1000 << false;
    QTest::addRow("long_step") << 600 << 50 << true;
}

void TestWaitSign::signShowsOnlyForALongStep()
{
    QFETCH(int, stepMs);
    QFETCH(int, showAfterMs);
    QFETCH(bool, signShown);

    bool done = false;
    bool seen = false;
    QString text;
    bool stayedUp = true;
    int ticks = 0;
    QTimer probe;
    probe.setInterval(10);
    connect(&probe, &QTimer::timeout, this, [&] {
        ++ticks;
        QProgressDialog* sign = visibleSign();
        if (sign == nullptr || seen) {
            return;
        }
        seen = true;
        text = sign->labelText();
        // Neither Escape nor closing takes it down while the step goes on.
        QTest::keyClick(sign, Qt::Key_Escape);
        sign->close();
        stayedUp = sign->isVisible();
    });
    probe.start();
    WaitSign::run(
        QStringLiteral("Saving \"words.txt\"..."),
        [&done, stepMs] {
            QThread::msleep(stepMs);
            done = true;
        },
        showAfterMs);
    probe.stop();

    QVERIFY2(done, "run returns once the step is done");
    QCOMPARE(seen, signShown);
    QVERIFY(visibleSign() == nullptr);
    if (signShown) {
        QCOMPARE(text, QString("Saving \"words.txt\"..."));
        QVERIFY2(stayedUp, "the sign stays until the step is done");
        QVERIFY2(ticks >= stepMs / 10 / 2, "timers run while the step goes on");
    }
}

QTEST_MAIN(TestWaitSign)
#include "test_waitsign.moc"
