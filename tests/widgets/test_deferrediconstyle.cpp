/*
 * Tests DeferredIconStyle, a proxy placed in front of a style that QStyleFactory makes from the
 * application's style name. The toolbar extension arrows it hands out must size, draw and mirror
 * exactly as the base style's do, and other standard icons must match the base. The base must not
 * be asked for an arrow until a pixmap is actually taken. CountingStyle sits under the proxy to
 * count those requests, and picture() turns icons into images that can be compared pixel for
 * pixel. install() must leave the application drawn by the proxy, wrapped around a style of the
 * same name and class as before.
 */
#include "widgets/DeferredIconStyle.h"

#include <QApplication>
#include <QCommonStyle>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The application's own kind of style, counting how often it is asked for the menu bar's arrows.
class CountingStyle : public QProxyStyle
{
public:
    // Built from a fresh style of the application's style name, so its pictures match what the
    // proxy's own base would draw.
    CountingStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only the two extension arrows are counted; every other request passes through uncounted.
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            ++arrowsAskedFor;
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // Mutable because standardIcon is const.
    mutable int arrowsAskedFor = 0;
};

QImage picture(const QIcon& icon, QSize size)
{
    // Converting both images to one format means only the pixels decide equality.
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The style in front of the application's own: the same pictures, the menu bars' arrows read only once
// something needs them.
class TestDeferredIconStyle : public QObject
{
    Q_OBJECT

private slots:
    void arrowsLookAsTheStyleDrawsThem_data();
    void arrowsLookAsTheStyleDrawsThem();
    void menuBarIsMadeWithoutReadingItsArrow();
    void otherPicturesComeStraightFromTheStyle();
    void overflowingMenuBarShowsItsArrow();
    void installKeepsTheApplicationsStyle();
};

void TestDeferredIconStyle::arrowsLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight;
    // Checks that the option's direction is still honoured when the picture is drawn later.
    QTest::addRow("horizontal_right_to_left") << int(QStyle::SP_ToolBarHorizontalExtensionButton)
                                              << Qt::RightToLeft;
    QTest::addRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
}

void TestDeferredIconStyle::arrowsLookAsTheStyleDrawsThem()
{
    QFETCH(int, which);
    QFETCH(Qt::LayoutDirection, direction);
    const auto pixmap = QStyle::StandardPixmap(which);
    // This is a separate instance because the proxy takes ownership of its own base; this one is
    // deleted at the end.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QStyleOption option;
    option.direction = direction;
    const QIcon expected = base->standardIcon(pixmap, &option);
    DeferredIconStyle style(QStyleFactory::create(QApplication::style()->name()));
    const QIcon deferred = style.standardIcon(pixmap, &option);

    QVERIFY(!deferred.isNull());
    QCOMPARE(deferred.availableSizes(), expected.availableSizes());
    QVERIFY(!expected.availableSizes().isEmpty());
    // A non-square size and two square ones compare scaling as well as pixels.
    for (const QSize size : {QSize(8, 16), QSize(16, 32), QSize(16, 16)}) {
        QCOMPARE(deferred.actualSize(size), expected.actualSize(size));
        QCOMPARE(picture(deferred, size), picture(expected, size));
    }
    // The right-to-left arrow is the other way round.
    if (direction == Qt::RightToLeft) {
        option.direction = Qt::LeftToRight;
        // Shows that the right-to-left match above is not simply the left-to-right picture.
        QVERIFY(picture(deferred, {8, 16}) != picture(base->standardIcon(pixmap, &option), {8, 16}));
    }
    delete base;
}

void TestDeferredIconStyle::menuBarIsMadeWithoutReadingItsArrow()
{
    // The proxy takes ownership of counting, so it is not deleted here.
    auto* counting = new CountingStyle;
    DeferredIconStyle style(counting);
    QMenuBar bar;
    bar.setStyle(&style);
    auto* arrow = new QToolButton(&bar);
    arrow->setIcon(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar));
    bar.addMenu(QStringLiteral("&File"));
    QVERIFY(bar.sizeHint().isValid());
    QVERIFY(arrow->sizeHint().isValid());
    // Working out size hints, even with the arrow's icon set, must not read the arrow from the
    // base style.
    QCOMPARE(counting->arrowsAskedFor, 0);

    // Drawn, the picture is read, once.
    QVERIFY(!arrow->icon().pixmap(16, 16).isNull());
    // A second size of the same icon does not ask again, so the count stays at one.
    QVERIFY(!arrow->icon().pixmap(8, 16).isNull());
    QCOMPARE(counting->arrowsAskedFor, 1);
}

void TestDeferredIconStyle::otherPicturesComeStraightFromTheStyle()
{
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    DeferredIconStyle style(QStyleFactory::create(QApplication::style()->name()));
    for (const QStyle::StandardPixmap pixmap :
         {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowRight}) {
        // Icons other than the two extension arrows must come out as the base style draws them.
        QCOMPARE(picture(style.standardIcon(pixmap), {16, 16}), picture(base->standardIcon(pixmap), {16, 16}));
    }
    delete base;
}

void TestDeferredIconStyle::overflowingMenuBarShowsItsArrow()
{
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    auto* style = new DeferredIconStyle(QStyleFactory::create(QApplication::style()->name()));
    QWidget window;
    window.setStyle(style);
    window.resize(120, 60);
    auto* bar = new QMenuBar(&window);
    bar->setStyle(style);
    // Six titles overflow a 120-pixel bar, so QMenuBar shows its extension button.
    for (const char* title : {"&File", "&Edit", "&Scores", "&Maintenance", "S&ound", "&Help"}) {
        bar->addMenu(QString::fromLatin1(title));
    }
    bar->setGeometry(0, 0, 120, bar->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The extension button is found by the object name QMenuBar gives it.
    auto* arrow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(arrow != nullptr);
    // QTRY waits, since the button may become visible only after layout events run.
    QTRY_VERIFY(arrow->isVisible());
    const QSize size = arrow->iconSize();
    QCOMPARE(picture(arrow->icon(), size),
             picture(base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), size));
    delete base;
    delete style;
}

void TestDeferredIconStyle::installKeepsTheApplicationsStyle()
{
    const QString before = QApplication::style()->name();
    DeferredIconStyle::install();
    auto* installed = qobject_cast<DeferredIconStyle*>(QApplication::style());
    QVERIFY(installed != nullptr);
    // The proxy wraps a style of the same name as before install, rather than replacing it with
    // another.
    QCOMPARE(installed->baseStyle()->name(), before);
    // Widgets made now are drawn by the same kind of style as before.
    const std::unique_ptr<QStyle> fresh(QStyleFactory::create(before));
    // Compares the class as well as the name, against a style freshly made from that name.
    QCOMPARE(installed->baseStyle()->metaObject()->className(), fresh->metaObject()->className());
}

QTEST_MAIN(TestDeferredIconStyle)
#include "test_deferrediconstyle.moc"
