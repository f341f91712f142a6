#include "TestSupport.h"
#include "update/TestSite.h"

#include "BuildConfig.h"
#include "app/AboutWindow.h"
#include "app/VersionWindow.h"
#include "common/WindowRegistry.h"
#include "update/UpdateWindow.h"

#include <QLabel>
#include <QPushButton>

using namespace TestSupport;

// The About and Self Test windows, and the Self Test window as the way into the update check.
class TestAboutWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutBoxLayout();
    void selfTestLayout();
    void textsFitTheirControls();
    void oneWindowOfEachKind();
    void aboutButtonsHandOverOneUrlPerPress();
    void returnInSelfTestRunsTheCheck_data();
    void returnInSelfTestRunsTheCheck();

private:
    template <class W>
    W* open()
    {
        W* window = Windows::get<W>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            qWarning("the window was not exposed");
        }
        return window;
    }

    std::unique_ptr<TestSite> m_site;
    std::unique_ptr<UrlCatcher> m_urls;
};

struct Control
{
    const char* name;
    QRect geometry;
    QString text;
};

void TestAboutWindows::init()
{
    m_site = std::make_unique<TestSite>();
    m_urls = std::make_unique<UrlCatcher>();
}

void TestAboutWindows::cleanup()
{
    cancelPendingAnswers();
    Windows::discard<UpdateWindow>();
    Windows::discard<VersionWindow>();
    Windows::discard<AboutWindow>();
    m_urls.reset();
    m_site.reset();
}

void TestAboutWindows::aboutBoxLayout()
{
    auto* about = open<AboutWindow>();
    QCOMPARE(about->windowTitle(), QString("About..."));
    QCOMPARE(about->size(), QSize(264, 258));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(about->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    const QString longVersion = QString::fromUtf8(BuildConfig::longVersion);
    QVERIFY(longVersion != "1.4.0 Intel");
    const Control labels[] = {
        {"Title", {20, 20, 224, 45}, "Tavelo"},
        {"VersionCaption", {72, 60, 56, 20}, "Version:"},
        {"Version", {113, 60, 79, 20}, longVersion},
        {"Credits", {80, 86, 104, 87}, "Developed by\nthe Tavelo team\n\nSr. Beta Tester\nour first players"},
    };
    for (const Control& expected : labels) {
        auto* label = child<QLabel>(about, expected.name);
        QCOMPARE(label->geometry(), expected.geometry);
        QCOMPARE(label->text(), expected.text);
    }
    const Control buttons[] = {
        {"EmailAuthor", {72, 180, 120, 21}, "Email Author"},
        {"VisitWebSite", {72, 217, 120, 21}, "Visit Web Site"},
    };
    for (const Control& expected : buttons) {
        auto* button = child<QPushButton>(about, expected.name);
        QCOMPARE(button->geometry(), expected.geometry);
        QCOMPARE(button->text(), expected.text);
        QVERIFY(!button->isDefault());
    }
}

void TestAboutWindows::selfTestLayout()
{
    auto* window = open<VersionWindow>();
    QCOMPARE(window->windowTitle(), QString("Self Test"));
    QCOMPARE(window->size(), QSize(231, 92));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    auto* caption = child<QLabel>(window, "VersionCaption");
    QCOMPARE(caption->geometry(), QRect(45, 20, 67, 20));
    QCOMPARE(caption->text(), QString("Version:"));
    auto* version = child<QLabel>(window, "Version");
    QCOMPARE(version->geometry(), QRect(92, 19, 93, 20));
    QCOMPARE(version->text(), QString::fromUtf8(BuildConfig::longVersion));
    auto* check = child<QPushButton>(window, "CheckForUpdates");
    QCOMPARE(check->geometry(), QRect(45, 51, 140, 21));
    QCOMPARE(check->text(), QString("Check for Updates"));
    QVERIFY(check->isDefault());
    QVERIFY(m_site->requests.isEmpty());
}

// Fixed layouts clip whatever does not fit, so every line must fit its control in the control's font.
void TestAboutWindows::textsFitTheirControls()
{
    const auto verifyFits = [](QWidget* window, const char* name, int padding) {
        auto* control = child<QWidget>(window, name);
        const QString text = qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                            : qobject_cast<QPushButton*>(control)->text();
        const QFontMetrics metrics(control->font());
        const QStringList lines = text.split('\n');
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) + padding <= control->width(),
                     qPrintable(QString(name) + ": " + line));
        }
        QVERIFY2(metrics.height() * lines.size() <= control->height(), name);
    };
    auto* about = open<AboutWindow>();
    for (const char* name : {"Title", "Credits", "VersionCaption", "Version"}) {
        verifyFits(about, name, 0);
    }
    // The version stands right-aligned next to its caption and must not run into it.
    const QFontMetrics versionFont(child<QLabel>(about, "Version")->font());
    const int captionEnd = 72 + versionFont.horizontalAdvance("Version:");
    const int versionStart = 113 + 79 - versionFont.horizontalAdvance(BuildConfig::longVersion);
    QVERIFY2(captionEnd < versionStart, qPrintable(QString("%1 >= %2").arg(captionEnd).arg(versionStart)));
    verifyFits(about, "EmailAuthor", 8);
    verifyFits(about, "VisitWebSite", 8);

    auto* self = open<VersionWindow>();
    verifyFits(self, "VersionCaption", 0);
    verifyFits(self, "Version", 0);
    verifyFits(self, "CheckForUpdates", 8);
}

void TestAboutWindows::oneWindowOfEachKind()
{
    QPointer<AboutWindow> about = open<AboutWindow>();
    QCOMPARE(open<AboutWindow>(), about.data());
    QPointer<VersionWindow> self = open<VersionWindow>();
    QCOMPARE(open<VersionWindow>(), self.data());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<AboutWindow*>(w); }),
             1);

    about->close();
    self->close();
    QTRY_VERIFY(about.isNull());
    QTRY_VERIFY(self.isNull());
    QVERIFY(Windows::existing<AboutWindow>() == nullptr);
    QVERIFY(open<AboutWindow>() != nullptr);
    QCOMPARE(child<QLabel>(Windows::existing<AboutWindow>(), "Version")->text(),
             QString::fromUtf8(BuildConfig::longVersion));
}

void TestAboutWindows::aboutButtonsHandOverOneUrlPerPress()
{
    UpdateWindow::useSiteHostForTesting(QString()); // the maker's real site this time
    auto* about = open<AboutWindow>();
    const QUrl mail(QStringLiteral("mailto:") + BuildConfig::authorEmail);
    const QUrl site(QStringLiteral("http://%1/").arg(BuildConfig::webHost));

    QTest::mouseClick(child<QPushButton>(about, "EmailAuthor"), Qt::LeftButton);
    QCOMPARE(m_urls->opened, QList<QUrl>{mail});
    QTest::mouseClick(child<QPushButton>(about, "VisitWebSite"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(about, "VisitWebSite"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(about, "EmailAuthor"), Qt::LeftButton);
    QCOMPARE(m_urls->opened, (QList<QUrl>{mail, site, site, mail}));
    QTest::qWait(50);
    QCOMPARE(Windows::existing<AboutWindow>(), about);
    QVERIFY(about->isVisible());
}

void TestAboutWindows::returnInSelfTestRunsTheCheck_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("button");
    QTest::addRow("current") << QByteArray(BuildConfig::shortVersion) << "OK";
    QTest::addRow("offer_declined") << QByteArray("1.5.0") << "Cancel";
}

void TestAboutWindows::returnInSelfTestRunsTheCheck()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, button);
    m_site->answer(200, "<CurrentVersion>" + version + "</CurrentVersion><Free>Yes</Free>");
    auto* window = open<VersionWindow>();

    bool selfTestGone = false;
    bool checkIsModal = false;
    auto seen = whenMessageBox([&](QMessageBox* box) {
        VersionWindow* self = Windows::existing<VersionWindow>();
        selfTestGone = self == nullptr || !self->isVisible();
        UpdateWindow* check = Windows::existing<UpdateWindow>();
        checkIsModal = check != nullptr && check->isVisible() && check->windowModality() == Qt::ApplicationModal;
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove('&') == button) {
                b->click();
            }
        }
    });
    QTest::keyClick(window, Qt::Key_Return); // returns once the check is over
    QVERIFY2(*seen, "the check showed nothing");
    QCOMPARE(m_site->requests.size(), 1);
    QVERIFY2(selfTestGone, "the Self Test window stayed up during the check");
    QVERIFY2(checkIsModal, "the update window was not shown modally");
    QTRY_VERIFY(Windows::existing<UpdateWindow>() == nullptr);
    QTRY_VERIFY(Windows::existing<VersionWindow>() == nullptr);

    // "Check Now" opens it anew.
    auto* again = open<VersionWindow>();
    QVERIFY(again->isVisible());
    QCOMPARE(child<QLabel>(again, "Version")->text(), QString::fromUtf8(BuildConfig::longVersion));
}

QTEST_MAIN(TestAboutWindows)
#include "test_aboutwindows.moc"
