#include "app/AppIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

// The window icon comes from pictures embedded in the program; a size left out of the resources or a damaged
// file would only show as a blurred or missing icon on some desktop.
class TestAppIcon : public QObject
{
    Q_OBJECT

private slots:
    void everySizeIsEmbeddedAndDrawn_data();
    void everySizeIsEmbeddedAndDrawn();
};

void TestAppIcon::everySizeIsEmbeddedAndDrawn_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QTest::addRow("%dpx", size) << size;
    }
}

void TestAppIcon::everySizeIsEmbeddedAndDrawn()
{
    QFETCH(int, size);
    const QIcon icon = appIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));

    const QImage picture = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(picture.size(), QSize(size, size));
    // Drawn, not blank: the corners are see-through and the middle of the bubble is not.
    QCOMPARE(qAlpha(picture.pixel(0, size - 1)), 0);
    QCOMPARE(qAlpha(picture.pixel(size / 2, size / 2)), 255);
}

QTEST_MAIN(TestAppIcon)
#include "test_appicon.moc"
