/*
 * Builds the application's parts inside the test's own QApplication, with the update check pointed
 * at a test site, and opens the About and Self Test windows the way the menus do. The tests check
 * each control's fixed geometry and text and that the text fits the control's font. They also
 * check that each kind of window exists once and is made anew after it closes, and that each About
 * button hands over one address per press, or shows it in a message box when no program takes it.
 * Further tests check that Return in Self Test runs the update check and that Escape closes these
 * windows and the high score and help windows. init makes the site, the address catcher and the
 * parts in that order, and cleanup removes them in reverse.
 */
#include "AppParts.h"
#include "TestSupport.h"
#include "update/TestSite.h"

#include "BuildConfig.h"
#include "app/AboutWindow.h"
#include "app/HelpWindow.h"
#include "app/VersionWindow.h"
#include "scores/HighScoresWindow.h"
#include "update/UpdateWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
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
    void aboutButtonsShowTheAddressNoProgramTook_data();
    void aboutButtonsShowTheAddressNoProgramTook();
    void returnInSelfTestRunsTheCheck_data();
    void returnInSelfTestRunsTheCheck();
    void keysOnAFocusedAboutButtonPressIt_data();
    void keysOnAFocusedAboutButtonPressIt();
    void escapeClosesTheWindow_data();
    void escapeClosesTheWindow();

private:
    // The windows as the menus open them: About..., and Check Now for the Self Test window.
    AboutWindow* openAbout();
    VersionWindow* openSelfTest();
    // Goes through m_parts, so it is valid only after init has run, or after a test has replaced
    // m_parts.
    AppWindows& windows() { return m_parts->windows(); }

    // The site the update check asks: answer() sets its reply and requests records each request it
    // got.
    std::unique_ptr<TestSite> m_site;
    // Collects every address the windows hand over, in order, in opened; a test that wants
    // addresses to reach the system resets it.
    std::unique_ptr<UrlCatcher> m_urls;
    // The application's windows, pointed at the test site instead of the maker's.
    std::unique_ptr<AppParts> m_parts;
};

// One expected control: its object name, its geometry in the window's coordinates and its exact
// text.
struct Control
{
    const char* name;
    QRect geometry;
    QString text;
};

namespace {

// Only warns, so the checks that follow still run and report their own failure if the window never
// showed.
void waitForExposed(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window)) {
        qWarning("the %s was not exposed", window->metaObject()->className());
    }
}

} // namespace

void TestAboutWindows::init()
{
    m_site = std::make_unique<TestSite>();
    m_urls = std::make_unique<UrlCatcher>();
    WindowSeams seams;
    seams.site = m_site->site();
    // Every window the parts make asks m_site instead of the maker's site, so m_site must outlive
    // m_parts.
    m_parts = std::make_unique<AppParts>(std::move(seams));
}

void TestAboutWindows::cleanup()
{
    // Answers queued but never used are dropped before the windows go, so they cannot press a box
    // in the next test.
    cancelPendingAnswers();
    m_parts.reset();
    m_urls.reset();
    m_site.reset();
}

AboutWindow* TestAboutWindows::openAbout()
{
    windows().showAbout();
    AboutWindow* about = windows().existingAbout();
    if (about == nullptr) {
        // A fatal stop rather than a failed check, since every step after this needs the window.
        qFatal("About... made no About window");
    }
    waitForExposed(about);
    return about;
}

VersionWindow* TestAboutWindows::openSelfTest()
{
    windows().showVersionWindow();
    VersionWindow* self = windows().existingVersion();
    if (self == nullptr) {
        qFatal("Check Now made no Self Test window");
    }
    waitForExposed(self);
    return self;
}

void TestAboutWindows::aboutBoxLayout()
{
    auto* about = openAbout();
    QCOMPARE(about->windowTitle(), QString("About..."));
    QCOMPARE(about->size(), QSize(264, 258));
    // Equal minimum and maximum sizes mean the window cannot be resized, so its layout stays at
    // these numbers.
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
        // Neither button is the default one, unlike Check for Updates in the Self Test window.
        QVERIFY(!button->isDefault());
    }
}

void TestAboutWindows::selfTestLayout()
{
    auto* window = openSelfTest();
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
    // Opening the window alone asks the site nothing; the check waits for the button.
    QVERIFY(m_site->requests.isEmpty());
}

// Fixed layouts clip whatever does not fit, so every line must fit its control in the control's font.
void TestAboutWindows::textsFitTheirControls()
{
    // Each line of the text, split at newlines, plus padding (8 for a push button's frame, 0 for a
    // label) must fit the control's width. The number of lines times the font's height must fit
    // its height: the five-line Credits label needs five lines' height within its 87 pixels.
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
    auto* about = openAbout();
    for (const char* name : {"Title", "Credits", "VersionCaption", "Version"}) {
        verifyFits(about, name, 0);
    }
    // The version stands right-aligned next to its caption and must not run into it.
    const QFontMetrics versionFont(child<QLabel>(about, "Version")->font());
    // The caption starts at x 72. The Version label spans 113 to 192 and is right-aligned, so its
    // text starts at 192 minus the width of the version string; both widths use the Version
    // label's font.
    const int captionEnd = 72 + versionFont.horizontalAdvance("Version:");
    const int versionStart = 113 + 79 - versionFont.horizontalAdvance(BuildConfig::longVersion);
    QVERIFY2(captionEnd < versionStart, qPrintable(QString("%1 >= %2").arg(captionEnd).arg(versionStart)));
    verifyFits(about, "EmailAuthor", 8);
    verifyFits(about, "VisitWebSite", 8);

    auto* self = openSelfTest();
    verifyFits(self, "VersionCaption", 0);
    verifyFits(self, "Version", 0);
    verifyFits(self, "CheckForUpdates", 8);
}

void TestAboutWindows::oneWindowOfEachKind()
{
    QPointer<AboutWindow> about = openAbout();
    // A second About... gives back the same window, not a new one.
    QCOMPARE(openAbout(), about.data());
    QPointer<VersionWindow> self = openSelfTest();
    QCOMPARE(openSelfTest(), self.data());
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    // Only one About window exists among all top-level windows.
    QCOMPARE(std::count_if(topLevel.begin(), topLevel.end(), [](QWidget* w) { return qobject_cast<AboutWindow*>(w); }),
             1);

    about->close();
    self->close();
    // QTRY waits until the closed window has been deleted, which the QPointer reports as null.
    QTRY_VERIFY(about.isNull());
    QTRY_VERIFY(self.isNull());
    QVERIFY(windows().existingAbout() == nullptr);
    QVERIFY(openAbout() != nullptr);
    QCOMPARE(child<QLabel>(windows().existingAbout(), "Version")->text(), QString::fromUtf8(BuildConfig::longVersion));
}

void TestAboutWindows::aboutButtonsHandOverOneUrlPerPress()
{
    // The About buttons' addresses come from BuildConfig, so these parts need no test site.
    m_parts = std::make_unique<AppParts>(); // the maker's real site this time
    auto* about = openAbout();
    const QUrl mail(QStringLiteral("mailto:") + BuildConfig::authorEmail);
    const QUrl site(QStringLiteral("http://%1/").arg(BuildConfig::webHost));

    QTest::mouseClick(child<QPushButton>(about, "EmailAuthor"), Qt::LeftButton);
    QCOMPARE(m_urls->opened, QList<QUrl>{mail});
    QTest::mouseClick(child<QPushButton>(about, "VisitWebSite"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(about, "VisitWebSite"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(about, "EmailAuthor"), Qt::LeftButton);
    QCOMPARE(m_urls->opened, (QList<QUrl>{mail, site, site, mail}));
    // Lets the event loop run, so a close or deletion set off by the presses would show in the
    // checks below.
    QTest::qWait(50);
    QCOMPARE(windows().existingAbout(), about);
    QVERIFY(about->isVisible());
}

void TestAboutWindows::aboutButtonsShowTheAddressNoProgramTook_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addRow("email_author") << "EmailAuthor"
                                  << QStringLiteral("Tavelo could not open a mail program. The address is:\n\n")
                                         + BuildConfig::authorEmail;
    QTest::addRow("visit_web_site") << "VisitWebSite"
                                    << QStringLiteral("Tavelo could not open a web browser. The address is:\n\nhttp://")
                                           + BuildConfig::webHost + u'/';
}

void TestAboutWindows::aboutButtonsShowTheAddressNoProgramTook()
{
    QFETCH(QString, button);
    // With no catcher and no program on the path, QDesktopServices fails, and openOrTell must show
    // the address instead.
    m_urls.reset(); // no handler of the test's: the addresses go to the system
    const NoSystemOpener noOpener;
    m_parts = std::make_unique<AppParts>(); // the maker's real site
    auto* about = openAbout();
    QString text;
    // Queued before the click, because the click blocks in the message box until it is answered.
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    QTest::mouseClick(child<QPushButton>(about, button.toLatin1().constData()), Qt::LeftButton);
    QVERIFY2(*seen, "nothing said that the address was not opened");
    // For mail the expected text holds the bare address (the mailto URL's path); for the site it
    // holds the whole URL.
    QTEST(text, "message");
    QCOMPARE(windows().existingAbout(), about);
    QVERIFY(about->isVisible());
}

void TestAboutWindows::returnInSelfTestRunsTheCheck_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("button");
    // The site reports the build's own short version, and the box that follows is answered with
    // OK.
    QTest::addRow("current") << QByteArray(BuildConfig::shortVersion) << "OK";
    // The site reports another version, and the box for that offer is answered with Cancel.
    QTest::addRow("offer_declined") << QByteArray("1.5.0") << "Cancel";
}

void TestAboutWindows::returnInSelfTestRunsTheCheck()
{
    QFETCH(QByteArray, version);
    QFETCH(QString, button);
    // The reply body carries the row's version as CurrentVersion.
    m_site->answer(200, "<CurrentVersion>" + version + "</CurrentVersion><Free>Yes</Free>");
    auto* window = openSelfTest();

    bool selfTestGone = false;
    bool checkIsModal = false;
    // The state is recorded when the box shows, while the check is still running: the Self Test
    // window gone, the update window modal.
    auto seen = whenMessageBox([&](QMessageBox* box) {
        VersionWindow* self = windows().existingVersion();
        selfTestGone = self == nullptr || !self->isVisible();
        UpdateWindow* check = windows().existingUpdate();
        checkIsModal = check != nullptr && check->isVisible() && check->windowModality() == Qt::ApplicationModal;
        for (QAbstractButton* b : box->buttons()) {
            // Ampersands mark mnemonics, so they are removed before the text is compared.
            if (b->text().remove('&') == button) {
                b->click();
            }
        }
    });
    QTest::keyClick(window, Qt::Key_Return); // returns once the check is over
    QVERIFY2(*seen, "the check showed nothing");
    // Exactly one request: Return ran the check once.
    QCOMPARE(m_site->requests.size(), 1);
    QVERIFY2(selfTestGone, "the Self Test window stayed up during the check");
    QVERIFY2(checkIsModal, "the update window was not shown modally");
    // Both windows are deleted after the check, and AppWindows no longer knows them.
    QTRY_VERIFY(windows().existingUpdate() == nullptr);
    QTRY_VERIFY(windows().existingVersion() == nullptr);

    // "Check Now" opens it anew.
    auto* again = openSelfTest();
    QVERIFY(again->isVisible());
    QCOMPARE(child<QLabel>(again, "Version")->text(), QString::fromUtf8(BuildConfig::longVersion));
}

void TestAboutWindows::keysOnAFocusedAboutButtonPressIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QUrl>("opened");
    const QUrl mail(QStringLiteral("mailto:") + BuildConfig::authorEmail);
    const QUrl site(QStringLiteral("http://%1/").arg(BuildConfig::webHost));
    QTest::addRow("return_on_email_author") << "EmailAuthor" << int(Qt::Key_Return) << mail;
    QTest::addRow("enter_on_email_author") << "EmailAuthor" << int(Qt::Key_Enter) << mail;
    QTest::addRow("space_on_email_author") << "EmailAuthor" << int(Qt::Key_Space) << mail;
    QTest::addRow("return_on_visit_web_site") << "VisitWebSite" << int(Qt::Key_Return) << site;
    QTest::addRow("space_on_visit_web_site") << "VisitWebSite" << int(Qt::Key_Space) << site;
}

void TestAboutWindows::keysOnAFocusedAboutButtonPressIt()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QUrl, opened);
    m_parts = std::make_unique<AppParts>(); // the maker's real site
    auto* about = openAbout();
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    child<QPushButton>(about, button.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    // Enter is the keypad's key, so it comes with the keypad modifier, as a real keyboard sends
    // it.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // Sent to the focus widget rather than to the button, so the key goes where a player's key
    // would go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(m_urls->opened, QList<QUrl>{opened});
    // Pressing a button opens the address but leaves the About window up.
    QCOMPARE(windows().existingAbout(), about);
}

void TestAboutWindows::escapeClosesTheWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addRow("about") << "about";
    QTest::addRow("self_test") << "self_test";
    QTest::addRow("high_scores") << "high_scores";
    QTest::addRow("help") << "help";
}

// Escape goes where the keyboard focus is, and from there to the window, which closes as its close box
// closes it: the window is gone, and made anew next time.
void TestAboutWindows::escapeClosesTheWindow()
{
    QFETCH(QString, window);
    const auto existing = [&]() -> QWidget* {
        if (window == "about") {
            return windows().existingAbout();
        }
        if (window == "self_test") {
            return windows().existingVersion();
        }
        if (window == "high_scores") {
            return windows().existingHighScores();
        }
        return windows().existingHelp();
    };
    if (window == "about") {
        windows().showAbout();
    } else if (window == "self_test") {
        windows().showVersionWindow();
    } else if (window == "high_scores") {
        windows().showScores();
    } else {
        windows().showHelp();
    }
    QPointer<QWidget> shown = existing();
    QVERIFY2(shown != nullptr, "the command opened no window");
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QWidget* focus = QApplication::focusWidget();
    // Escape must start inside the window, at the control that has the focus.
    QVERIFY(focus != nullptr && focus->window() == shown);

    // Escape with a modifier is some other key, and leaves the window open.
    QTest::keyClick(focus, Qt::Key_Escape, Qt::ShiftModifier);
    // Shift+Escape left the window open.
    QVERIFY(shown != nullptr && shown->isVisible());

    QTest::keyClick(focus, Qt::Key_Escape);
    // Closing deletes the window, which may happen only once the event loop runs, so the check is
    // repeated until it does.
    QTRY_VERIFY2(shown.isNull(), "Escape left the window in place");
    // AppWindows forgets the closed window, so the next command makes a new one.
    QCOMPARE(existing(), nullptr);
}

QTEST_MAIN(TestAboutWindows)
#include "test_aboutwindows.moc"
