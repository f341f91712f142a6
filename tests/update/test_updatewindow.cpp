/*
 * Drives the update window end to end against a local HTTP server started by the test, and checks
 * what each message box said, what the window showed behind it, which requests reached the server
 * and which addresses were recorded as opened. init makes a fresh TestSite and UrlCatcher for
 * every row. A test sets the site's answer first, then registers a box handler with answerBox or
 * whenMessageBox, and only then calls open, because open starts the check at once. The tests wait
 * with QTRY_ macros on the flag the handler sets. verifyClosed waits for the window to delete
 * itself, and cleanup drops any handler still pending before it tears down the window, the catcher
 * and the site.
 */
#include "TestSupport.h"
#include "update/PackedBodies.h"
#include "update/TestSite.h"

#include "BuildConfig.h"
#include "update/UpdateManifest.h"
#include "update/UpdateSite.h"
#include "update/UpdateWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>

using namespace TestSupport;
using PackedBodies::deflated;
using PackedBodies::gzipped;

namespace {

QByteArray manifest(const QByteArray& version, const QByteArray& description, const QByteArray& free)
{
    // Builds a reply body in the manifest layout and puts the three parts in as given, without
    // escaping them, so a test can place markup, blank text or nothing at all inside an element.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TaveloUpdate>\n  <CurrentVersion>" + version
           + "</CurrentVersion>\n  <Description>" + description + "</Description>\n  <Free>" + free
           + "</Free>\n</TaveloUpdate>\n";
}

// A manifest of exactly the given size in bytes, its description made of plain French words.
QByteArray manifestOfSize(qsizetype size)
{
    // The frame is the manifest with an empty description, and its size is what the words must
    // make up. Example: for 65536 bytes, 65536 / 24 + 1 = 2731 copies of the 24-character phrase
    // give 65544 bytes, which is at least as much as left() needs. The size asked for must be at
    // least the frame's size.
    const QByteArray frame = manifest("1.5.0", "", "Yes");
    const QByteArray words = QByteArray("Plus de mots pour tous. ").repeated(size / 24 + 1);
    return manifest("1.5.0", words.left(size - frame.size()), "Yes");
}

QString communicationError(int code)
{
    // Builds the error text the window is expected to show. The code is the reply's HTTP status or
    // the network client's own error number, as the rows below use it.
    return QStringLiteral("There was a communication error with the website. Please try again later. (Code: %1)")
        .arg(code);
}

// 413 is the code every oversized-reply row expects, whatever status the server sent.
const QString tooLargeMessage = communicationError(413);

// How far the memory the process occupies has risen above where it stood when this was made (on Linux,
// where the kernel keeps the peak and lets a process start it afresh; elsewhere nothing is measured).
class MemoryPeak
{
public:
    // The start is read only if the one-byte write to clear_refs succeeds. Where it fails, as off
    // Linux, m_start stays -1 and measured() is false.
    MemoryPeak()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly) && reset.write("5") == 1) {
            reset.close();
            m_start = kibibytes("VmHWM:");
        }
    }

    bool measured() const { return m_start >= 0; }
    // Both readings are in KiB, taken from the VmHWM line. This is meaningful only when measured()
    // is true, since otherwise m_start is -1.
    qint64 risenByKiB() const { return kibibytes("VmHWM:") - m_start; }

private:
    // Returns the first number after the field name. For example, "VmHWM:    123456 kB" is trimmed
    // to "123456 kB", split on the space, and gives 123456. It returns -1 when the file cannot be
    // opened or no line starts with the field.
    static qint64 kibibytes(const QByteArray& field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field)) {
                return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
            }
        }
        return -1;
    }

    // -1 until a reset has succeeded; measured() tests for exactly that.
    qint64 m_start = -1;
};

// The free offer as a program at 1.4.0 should see it for 1.5.0. Rows for other versions swap
// "1.5.0" with replace.
const QString freeOfferFor140 = QStringLiteral(
    "Version 1.5.0 is now available. (You are using version 1.4.0.) This is a free upgrade. Would you like to "
    "automatically download this update (using your web browser)?");

// What the player saw when a message box came up.
struct BoxSeen
{
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString label;
    // label stays empty and barVisible stays true when the window was already gone as the box came
    // up.
    bool barVisible = true;
    QSize size;               // of the box, frame not included
    QRect screenRoom;         // the available geometry of the box's screen
    qint64 shownAfterMs = -1; // since the window was opened
};

QLabel* labelShowing(QMessageBox* box, const QString& text)
{
    // Finds the first of the box's labels whose text equals the given text exactly, or returns
    // nullptr. A test can then tell a missing label apart from one in the wrong format.
    const auto labels = box->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

} // namespace

// Runs update checks against a web server started by the test, as the player runs them.
class TestUpdateWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAndWaitingState();
    void currentVersion_data();
    void currentVersion();
    void currentVersionBoxLeavesTheLabelReadable_data();
    void currentVersionBoxLeavesTheLabelReadable();
    void offer_data();
    void offer();
    void freePromptInFull();
    void okOpensTheDownloadPageAndCloses();
    void goToWebsiteLeavesTheWindowOpen();
    void offerShowsTheAddressNoBrowserTook_data();
    void offerShowsTheAddressNoBrowserTook();
    void manifestTextsAreShownAsPlainText();
    void emptyReplyClosesSilently_data();
    void emptyReplyClosesSilently();
    void whatEachReplyShows_data();
    void whatEachReplyShows();
    void refusedConnectionReportsTheClientsCode();
    void leavingWhileWaiting_data();
    void leavingWhileWaiting();
    void oversizedReplyIsACommunicationError_data();
    void oversizedReplyIsACommunicationError();
    void replyUpToTheLimitIsRead_data();
    void replyUpToTheLimitIsRead();
    void longTextsAreCutToFitTheScreen_data();
    void longTextsAreCutToFitTheScreen();
    void redirects_data();
    void redirects();

private:
    // Opens the window as the Self Test window's button does, asking the test site unless told otherwise.
    UpdateWindow* open(const std::optional<UpdateSite>& site = std::nullopt);
    // Returns the flag that whenMessageBox sets once the handler has run. Tests wait on it with
    // QTRY_VERIFY(*seen).
    std::shared_ptr<bool> answerBox(BoxSeen* seen, const QString& pressButton);
    void verifyClosed();
    QLabel* label() { return child<QLabel>(m_window, "Status"); }
    QProgressBar* bar() { return child<QProgressBar>(m_window, "Progress"); }

    // Made afresh in init and dropped in cleanup, so every test function and every data row gets
    // its own site and catcher.
    std::unique_ptr<TestSite> m_site;
    std::unique_ptr<UrlCatcher> m_urls;
    // QPointer turns null once the window, which deletes itself on close, is gone. verifyClosed
    // and answerBox both rely on that.
    QPointer<UpdateWindow> m_window;
    // Started in open, so a box can record how many milliseconds after opening it came up.
    QElapsedTimer m_sinceOpen;
};

void TestUpdateWindow::initTestCase()
{
    // The prompts below are written out for the version this program is built as.
    QCOMPARE(QString(BuildConfig::shortVersion), QString("1.4.0"));
}

void TestUpdateWindow::init()
{
    m_site = std::make_unique<TestSite>();
    m_urls = std::make_unique<UrlCatcher>();
}

void TestUpdateWindow::cleanup()
{
    // Pending box handlers are dropped first, so a handler left by a failed row cannot fire in the
    // next one. Deleting a null pointer does nothing, so the delete is harmless when the window
    // has already closed itself.
    cancelPendingAnswers();
    delete m_window.data();
    m_urls.reset();
    m_site.reset();
}

UpdateWindow* TestUpdateWindow::open(const std::optional<UpdateSite>& site)
{
    m_sinceOpen.start();
    // Without a site given, the test site's address is used.
    // refusedConnectionReportsTheClientsCode passes one whose port is closed.
    m_window = new UpdateWindow(site.value_or(m_site->site()));
    // Deleting the window on close is what turns m_window null when the window closes itself.
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    // The check starts before show, so the request may already be under way while the window is
    // being exposed.
    m_window->startCheck();
    m_window->show();
    // A window that is not exposed only raises a warning, so the test goes on to check what the
    // box showed.
    if (!QTest::qWaitForWindowExposed(m_window)) {
        qWarning("the update window was not exposed");
    }
    return m_window;
}

// Records the next message box and presses the button with the given caption (without its '&').
std::shared_ptr<bool> TestUpdateWindow::answerBox(BoxSeen* seen, const QString& pressButton)
{
    // The handler runs while the box is up. It captures this so it can read the elapsed time and,
    // when the window is still there, its label and bar at that moment.
    return whenMessageBox([this, seen, pressButton](QMessageBox* box) {
        seen->shownAfterMs = m_sinceOpen.elapsed();
        seen->size = box->size();
        seen->screenRoom = box->screen()->availableGeometry();
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->informativeText = box->informativeText();
        seen->icon = box->icon();
        QAbstractButton* press = nullptr;
        const auto buttons = box->buttons();
        for (QAbstractButton* button : buttons) {
            // Captions are compared without their & accelerator marks, so "Go to Website" matches
            // however its mnemonic is set.
            const QString caption = button->text().remove(QLatin1Char('&'));
            seen->buttons << caption;
            if (caption == pressButton) {
                press = button;
            }
        }
        // The sort lets tests compare captions in a fixed order that does not depend on the
        // platform's button layout.
        seen->buttons.sort();
        if (box->defaultButton()) {
            seen->defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
        }
        // The window may already be gone by the time the box comes up. Then label and barVisible
        // keep their defaults.
        if (m_window) {
            seen->label = label()->text();
            seen->barVisible = bar()->isVisible();
        }
        if (press == nullptr) {
            // Failing here would leave the box up and the test hanging; the caller sees what the box held.
            qWarning("no button %s in the message box", qPrintable(pressButton));
            box->done(QMessageBox::NoButton);
            return;
        }
        // If several captions match, the last button found is the one clicked.
        press->click();
    });
}

void TestUpdateWindow::verifyClosed()
{
    // Waits for the window to delete itself, then checks that no other UpdateWindow is left among
    // the top-level widgets, so a second window left behind fails too.
    QTRY_VERIFY2(m_window.isNull(), "the update window is still there");
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY2(std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<UpdateWindow*>(w); }),
             "another update window is left");
}

void TestUpdateWindow::layoutAndWaitingState()
{
    // Holding requests keeps the reply back, so the window can be checked in its waiting state.
    m_site->holdRequests();
    open();
    QCOMPARE(m_window->windowTitle(), QString("Update"));
    QCOMPARE(m_window->size(), QSize(300, 120));
    // Equal minimum and maximum sizes fix the window at 300 by 120.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(label()->geometry(), QRect(20, 19, 266, 20));
    QCOMPARE(label()->text(), QString("Checking for updates..."));
    for (const char* text : {"Checking for updates...", "This version is current."}) {
        // Both texts the label will show must fit its 266-pixel width in its own font.
        QVERIFY2(QFontMetrics(label()->font()).horizontalAdvance(text) <= label()->width(), text);
    }
    QCOMPARE(bar()->geometry(), QRect(20, 46, 260, 12));
    QCOMPARE(bar()->maximum(), 0); // a busy bar, not a percentage
    QVERIFY(bar()->isVisible());
    auto* cancel = child<QPushButton>(m_window, "Cancel");
    QCOMPARE(cancel->geometry(), QRect(208, 80, 72, 20));
    QCOMPARE(cancel->text(), QString("Cancel"));
    QVERIFY(cancel->isDefault());
    // The network manager is looked up by its object name, "Network".
    QVERIFY(m_window->findChild<QNetworkAccessManager*>("Network") != nullptr);

    // Waits for the single request. The request head is split on \n, so each header line keeps its
    // trailing \r, which is why the expected lines end in "\r".
    QTRY_COMPARE(m_site->requests.size(), 1);
    const QList<QByteArray> head = m_site->requests.first().split('\n');
    QCOMPARE(head.first().trimmed(), QByteArray("GET /Updates/tavelo.xml HTTP/1.1"));
    QVERIFY2(head.contains("Host: " + m_site->hostAndPort().toLatin1() + "\r"), m_site->requests.first().constData());
    // The codings the window unpacks itself, so that it counts what they unpack to.
    QVERIFY2(head.contains("Accept-Encoding: gzip, deflate\r"), m_site->requests.first().constData());
}

void TestUpdateWindow::currentVersion_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("version");
    QTest::addRow("same_version") << 200 << QByteArray(BuildConfig::shortVersion);
    // "1.4" matches the running 1.4.0, since a missing field counts as 0.
    QTest::addRow("short_form") << 200 << QByteArray("1.4");
    // Any success status will do; an error page that holds a manifest is an error all the same (see
    // whatEachReplyShows).
    QTest::addRow("other_success_status") << 203 << QByteArray(BuildConfig::shortVersion);
}

void TestUpdateWindow::currentVersion()
{
    QFETCH(int, status);
    QFETCH(QByteArray, version);
    m_site->answer(status, manifest(version, "Nothing new.", "Yes"));
    BoxSeen box;
    auto seen = answerBox(&box, "OK");
    open();
    // Waits until the box has been answered. By then the label shows the current-version text and
    // the busy bar is hidden.
    QTRY_VERIFY(*seen);
    QCOMPARE(box.text, QString("You are using the current version. No update is available."));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.label, QString("This version is current."));
    QVERIFY(!box.barVisible);
    // OK on that box closes the window, and no address is opened.
    verifyClosed();
    QVERIFY(m_urls->opened.isEmpty());
}

void TestUpdateWindow::currentVersionBoxLeavesTheLabelReadable_data()
{
    // Where the update window's top edge stands on the screen, as a share of the room it has to move in.
    QTest::addColumn<double>("height");
    QTest::addRow("window_at_the_top") << 0.0;
    QTest::addRow("window_in_the_middle") << 0.5;
    QTest::addRow("window_at_the_bottom") << 1.0;
}

void TestUpdateWindow::currentVersionBoxLeavesTheLabelReadable()
{
    QFETCH(double, height);
    // Requests are held so that the window can be placed before the reply comes.
    m_site->holdRequests();
    m_site->answer(200, manifest(BuildConfig::shortVersion, "Nothing new.", "Yes"));
    open();
    const QRect room = m_window->screen()->availableGeometry();
    const QSize frame = m_window->frameGeometry().size();
    // Centres the window across and puts its top edge at the given share of the free height.
    // Example: 1040 pixels of room and a 160-pixel frame at 0.5 give (1040 - 160) * 0.5 = 440
    // pixels below the top of the room.
    m_window->move(room.left() + (room.width() - frame.width()) / 2,
                   room.top() + qRound((room.height() - frame.height()) * height));
    // Waits until the frame's top edge actually stands where it was moved, since the move may take
    // effect later.
    QTRY_COMPARE(m_window->frameGeometry().topLeft().y(), room.top() + qRound((room.height() - frame.height()) * height));

    QRect boxGeometry;
    QRect labelGeometry;
    QString labelText;
    // Both geometries are taken while the box is up, the label's in global coordinates so that it
    // can be compared with the box's frame.
    auto seen = whenMessageBox([&](QMessageBox* box) {
        boxGeometry = box->frameGeometry();
        labelGeometry = QRect(label()->mapToGlobal(QPoint(0, 0)), label()->size());
        labelText = label()->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTRY_COMPARE(m_site->requests.size(), 1);
    // The reply is let through only now, once the request has come in and the handler is in place.
    m_site->releaseHeldRequests();
    QTRY_VERIFY(*seen);
    QCOMPARE(labelText, QString("This version is current."));
    const auto shown = [&] {
        QString text;
        QDebug(&text) << "box" << boxGeometry << "label" << labelGeometry << "screen" << room;
        return text;
    };
    // The box must not cover the label, and it must lie wholly within the screen's available room.
    QVERIFY2(!boxGeometry.intersects(labelGeometry), qPrintable(shown()));
    QVERIFY2(room.contains(boxGeometry), qPrintable(shown()));
    verifyClosed();
}

void TestUpdateWindow::offer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("description");

    const QString paidWording = QStringLiteral(
        " is now available. (You are using version 1.4.0.) This is a paid upgrade. Would you like to automatically "
        "download the trial version (using your web browser)?");
    QTest::addRow("newer_free") << 200 << manifest("1.5.0", "More words.", "Yes") << freeOfferFor140 << "More words.";
    QTest::addRow("newer_paid") << 200 << manifest("2.0", "All new.", "No") << "Version 2.0" + paidWording
                                << "All new.";
    // An empty or spaced Free text is no exact Yes, so the paid wording is shown.
    QTest::addRow("empty_free_is_paid") << 200 << manifest("1.5.0", "More words.", "") << "Version 1.5.0" + paidWording
                                        << "More words.";
    QTest::addRow("spaced_free_is_paid") << 200 << manifest("1.5.0", "More words.", " Yes ")
                                         << "Version 1.5.0" + paidWording << "More words.";
    // Any version that is not current is offered, including an older one.
    QTest::addRow("older_is_offered_too")
        << 200 << manifest("1.3.9", "Older.", "Yes") << QString(freeOfferFor140).replace("1.5.0", "1.3.9") << "Older.";
    // The version is shown as the manifest wrote it, leading zero and word included.
    QTest::addRow("version_text_shown_unchanged")
        << 200 << manifest("1.05.0 beta", "Try it.", "Yes") << QString(freeOfferFor140).replace("1.5.0", "1.05.0 beta")
        << "Try it.";
    // The description is shown without trimming, line breaks and spaces included.
    QTest::addRow("multi_line_description") << 200 << manifest("1.5.0", "\n  Faster.\n  Fewer typos.  \n", "Yes")
                                            << freeOfferFor140 << "\n  Faster.\n  Fewer typos.  \n";
    // A page without a version is no offer (see whatEachReplyShows).
}

void TestUpdateWindow::offer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_site->answer(status, body);
    BoxSeen box;
    auto seen = answerBox(&box, "Cancel");
    open();
    QTRY_VERIFY(*seen);
    QTEST(box.text, "message");
    QTEST(box.informativeText, "description");
    // While the offer is up the label still reads "Checking for updates..." and the bar is hidden.
    // Cancel then closes the window and opens nothing.
    QCOMPARE(box.label, QString("Checking for updates..."));
    QVERIFY(!box.barVisible);
    verifyClosed();
    QVERIFY(m_urls->opened.isEmpty());
}

void TestUpdateWindow::freePromptInFull()
{
    m_site->answer(200, manifest("1.5.0", "More words.", "Yes"));
    BoxSeen box;
    auto seen = answerBox(&box, "Cancel");
    open();
    QTRY_VERIFY(*seen);
    QCOMPARE(box.title, QString("New version available!"));
    QCOMPARE(box.text, QString("Version 1.5.0 is now available. (You are using version 1.4.0.) This is a free upgrade. "
                               "Would you like to automatically download this update (using your web browser)?"));
    QCOMPARE(box.informativeText, QString("More words."));
    QCOMPARE(box.icon, QMessageBox::Question);
    // answerBox sorted the captions, hence this order. OK is the default button.
    QCOMPARE(box.buttons, (QStringList{"Cancel", "Go to Website", "OK"}));
    QCOMPARE(box.defaultButton, QString("OK"));
}

void TestUpdateWindow::okOpensTheDownloadPageAndCloses()
{
    m_site->answer(200, manifest("1.5.0", "More words.", "Yes"));
    BoxSeen box;
    auto seen = answerBox(&box, "OK");
    open();
    QTRY_VERIFY(*seen);
    verifyClosed();
    // OK opens the test site's download page once and closes the window.
    QCOMPARE(m_urls->opened, QList<QUrl>{m_site->url("/download/")});
}

void TestUpdateWindow::goToWebsiteLeavesTheWindowOpen()
{
    m_site->answer(200, manifest("1.5.0", "More words.", "No"));
    BoxSeen box;
    auto seen = answerBox(&box, "Go to Website");
    open();
    QTRY_VERIFY(*seen);
    // Go to Website opens the site's root page. The window is then expected to stay open in its
    // checking state, with no second request, until Cancel is clicked.
    QTRY_COMPARE(m_urls->opened, QList<QUrl>{m_site->url("/")});

    // The wait gives the window time to close if it were going to, before it is checked.
    QTest::qWait(200);
    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
    QCOMPARE(label()->text(), QString("Checking for updates..."));
    QVERIFY(!bar()->isVisible());
    QCOMPARE(m_site->requests.size(), 1);

    child<QPushButton>(m_window, "Cancel")->click();
    verifyClosed();
    QCOMPARE(m_urls->opened.size(), 1);
}

void TestUpdateWindow::offerShowsTheAddressNoBrowserTook_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("windowStays");
    QTest::addRow("go_to_website") << "Go to Website" << "/" << true;
    QTest::addRow("download") << "OK" << "/download/" << false;
}

void TestUpdateWindow::offerShowsTheAddressNoBrowserTook()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(bool, windowStays);
    m_urls.reset(); // no handler of the test's: the addresses go to the system
    // noOpener lives for the whole test body, so it covers both the offer's answer and the message
    // that follows.
    const NoSystemOpener noOpener;
    m_site->answer(200, manifest("1.5.0", "More words.", "Yes"));
    QString message;
    std::shared_ptr<bool> told;
    BoxSeen offer;
    // The message comes up as the offer goes away, while the offer's own answer is still running.
    auto seen = whenMessageBox([&](QMessageBox* box) {
        offer.text = box->text();
        // The handler for the second box is registered from inside the first box's handler. The
        // second box comes up only after a button of the offer is clicked.
        told = answerMessageBox(QMessageBox::Ok, &message);
        // The click runs the offer's answer, and the second box is answered while that answer is
        // still running.
        for (QAbstractButton* choice : box->buttons()) {
            if (choice->text().remove(QLatin1Char('&')) == button) {
                choice->click();
            }
        }
    });
    open();
    QTRY_VERIFY(*seen);
    QCOMPARE(offer.text, freeOfferFor140);
    // told stays null until the offer's handler has run, so both the pointer and its value are
    // checked.
    QTRY_VERIFY2(told && *told, "nothing said that the page was not opened");
    QCOMPARE(message, QStringLiteral("Tavelo could not open a web browser. The address is:\n\n")
                          + m_site->url(page).toString());
    // For Go to Website the window must outlive the message, so it is closed with Cancel. For OK
    // it closes by itself.
    if (windowStays) {
        QTest::qWait(100);
        QVERIFY(m_window);
        QVERIFY(m_window->isVisible());
        child<QPushButton>(m_window, "Cancel")->click();
    }
    verifyClosed();
}

void TestUpdateWindow::manifestTextsAreShownAsPlainText()
{
    const QString description = QStringLiteral("<b>Bold</b> &amp; <a href=\"http://elsewhere.example/\">a link</a>"
                                               "<br>\n<i>second line</i>");
    // The version and description carry markup and an entity, and both must reach the box exactly
    // as written.
    m_site->answer(200, manifest("<i>1.5.0</i>", description.toUtf8(), "Yes"));
    // The labels go with the box, so their state is taken while it is up.
    bool explanationFound = false;
    bool messageFound = false;
    Qt::TextFormat explanationFormat = Qt::AutoText;
    Qt::TextFormat messageFormat = Qt::AutoText;
    auto seen = whenMessageBox([&](QMessageBox* prompt) {
        // labelShowing matches the raw text, so finding a label at all shows the markup was not
        // stripped. Its text format must also be PlainText, so the markup is not rendered.
        if (QLabel* explanation = labelShowing(prompt, description)) {
            explanationFound = true;
            explanationFormat = explanation->textFormat();
        }
        if (QLabel* message = labelShowing(prompt, prompt->text())) {
            // The message label counts only if its text starts with the version exactly as it
            // came, markup included.
            messageFound = prompt->text().startsWith("Version <i>1.5.0</i> is now available.");
            messageFormat = message->textFormat();
        }
        prompt->button(QMessageBox::Cancel)->click();
    });
    open();
    QTRY_VERIFY(*seen);
    QVERIFY2(explanationFound, "no label shows the description as it came");
    QVERIFY2(messageFound, "no label shows the message with the version as it came");
    QCOMPARE(explanationFormat, Qt::PlainText);
    QCOMPARE(messageFormat, Qt::PlainText);
    verifyClosed();
    QVERIFY(m_urls->opened.isEmpty());
}

void TestUpdateWindow::emptyReplyClosesSilently_data()
{
    QTest::addColumn<int>("status");
    QTest::addRow("ok_status") << 200;
    QTest::addRow("no_content_status") << 204;
    // An error status with nothing in it is an error (see whatEachReplyShows).
}

void TestUpdateWindow::emptyReplyClosesSilently()
{
    QFETCH(int, status);
    m_site->answer(status, QByteArray());
    BoxSeen box;
    auto seen = answerBox(&box, "OK");
    open();
    // An empty successful reply closes the window without a box.
    verifyClosed();
    QCOMPARE(m_site->requests.size(), 1);
    // The wait gives a late box the chance to come up before the flag is checked.
    QTest::qWait(200);
    QVERIFY2(!*seen, qPrintable("a message came up: " + box.text));
}

void TestUpdateWindow::whatEachReplyShows_data()
{
    // Only a successful reply that states a version is read as a manifest; any other reply the server gave
    // is a communication error with the reply's HTTP status as its code.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("coding"); // the Content-Encoding the site names, if any
    QTest::addColumn<bool>("dripped");      // the body comes a few bytes at a time
    QTest::addColumn<QString>("message");

    const QString current = QStringLiteral("You are using the current version. No update is available.");
    const QByteArray newer = manifest("1.5.0", "More words.", "Yes");
    const QByteArray same = manifest(BuildConfig::shortVersion, "Nothing new.", "Yes");
    const QByteArray notFoundPage("<html><head><title>404 Not Found</title></head><body>Not Found</body></html>");
    const QByteArray serverErrorPage(
        "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>"
        "<body><h1>Internal Server Error</h1><p>Try again in 1.5 minutes.</p></body></html>");
    // An empty coding means no Content-Encoding header is sent at all.
    const QByteArray plain;

    QTest::addRow("server_error_page") << 500 << serverErrorPage << plain << false << communicationError(500);
    QTest::addRow("not_found_page") << 404 << notFoundPage << plain << false << communicationError(404);
    QTest::addRow("not_found_with_nothing_in_it") << 404 << QByteArray() << plain << false << communicationError(404);
    // What an error page holds is not read, even when it looks like a manifest.
    QTest::addRow("not_found_with_a_current_manifest") << 404 << same << plain << false << communicationError(404);
    QTest::addRow("server_error_with_a_current_manifest") << 500 << same << plain << false << communicationError(500);
    QTest::addRow("unavailable_with_a_newer_manifest") << 503 << newer << plain << false << communicationError(503);
    QTest::addRow("multiple_choices_with_a_newer_manifest")
        << 300 << newer << plain << false << communicationError(300);
    // A packed error page is still reported by its status, 500.
    QTest::addRow("server_error_page_gzip")
        << 500 << gzipped(serverErrorPage) << QByteArray("gzip") << false << communicationError(500);

    // A successful reply that states no version.
    QTest::addRow("manifest_without_current_version")
        << 200
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TaveloUpdate>\n  <Description>More words."
                      "</Description>\n  <Free>Yes</Free>\n</TaveloUpdate>\n")
        << plain << false << communicationError(200);
    // An empty, blank or wordy version states no version, so even a 200 reply is an error, with
    // code 200.
    QTest::addRow("empty_current_version")
        << 200 << manifest("", "More words.", "Yes") << plain << false << communicationError(200);
    QTest::addRow("current_version_of_spaces")
        << 200 << manifest(" \n  ", "More words.", "Yes") << plain << false << communicationError(200);
    QTest::addRow("current_version_of_words")
        << 200 << manifest("soon", "More words.", "Yes") << plain << false << communicationError(200);
    // A 200 reply carrying an HTML error page holds no version and is an error too.
    QTest::addRow("page_that_is_no_manifest") << 200 << serverErrorPage << plain << false << communicationError(200);
    QTest::addRow("other_success_status_without_a_version")
        << 203 << notFoundPage << plain << false << communicationError(203);

    // A successful reply that states one.
    QTest::addRow("newer_version") << 200 << newer << plain << false << freeOfferFor140;
    QTest::addRow("current_version") << 200 << same << plain << false << current;
    // A body that comes in small pieces must be gathered whole before it is read.
    QTest::addRow("newer_version_dripped") << 200 << newer << plain << true << freeOfferFor140;

    // Packed replies are unpacked; one that cannot be unpacked states no version.
    QTest::addRow("newer_version_gzip") << 200 << gzipped(newer) << QByteArray("gzip") << false << freeOfferFor140;
    QTest::addRow("current_version_gzip") << 200 << gzipped(same) << QByteArray("gzip") << false << current;
    QTest::addRow("newer_version_gzip_dripped")
        << 200 << gzipped(newer) << QByteArray("gzip") << true << freeOfferFor140;
    QTest::addRow("newer_version_deflate")
        << 200 << deflated(newer) << QByteArray("deflate") << false << freeOfferFor140;
    // x-gzip is unpacked just as gzip is.
    QTest::addRow("newer_version_x_gzip") << 200 << gzipped(newer) << QByteArray("x-gzip") << false << freeOfferFor140;
    // The plain manifest sent under a coding named "br" is expected to be an error, so a body
    // under a coding the window does not unpack is not read as it is.
    QTest::addRow("packed_in_a_way_not_understood")
        << 200 << newer << QByteArray("br") << false << communicationError(200);
    // Flips one bit five bytes from the end, inside the gzip trailer's CRC-32, which occupies the
    // eight to five last bytes. The data still inflates but fails its check.
    QByteArray wrongChecksum = gzipped(newer);
    wrongChecksum[wrongChecksum.size() - 5] = char(wrongChecksum.at(wrongChecksum.size() - 5) ^ 0x40);
    QTest::addRow("gzip_with_a_wrong_checksum")
        << 200 << wrongChecksum << QByteArray("gzip") << false << communicationError(200);
    // Dropping the last 12 bytes removes the whole 8-byte trailer and some of the packed data.
    QTest::addRow("gzip_cut_short") << 200 << gzipped(newer).chopped(12) << QByteArray("gzip") << false
                                    << communicationError(200);
}

void TestUpdateWindow::whatEachReplyShows()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, coding);
    QFETCH(bool, dripped);
    QFETCH(QString, message);
    // The body's length is always announced here. The coding header is added only when the row
    // names one.
    m_site->answer(status, body, TestSite::Length::Announced,
                   coding.isEmpty() ? QByteArray() : "Content-Encoding: " + coding + "\r\n");
    if (dripped) {
        m_site->dripBody(7, 5);
    }
    // Offers start with "Version " and are cancelled. Every other box is answered OK.
    const bool offered = message.startsWith("Version ");
    BoxSeen box;
    auto seen = answerBox(&box, offered ? "Cancel" : "OK");
    open();
    QTRY_VERIFY(*seen);
    QCOMPARE(box.text, message);
    // Errors come in a warning box titled with the program's name, while the label behind it still
    // reads as checking.
    if (message.startsWith("There was a communication error")) {
        QCOMPARE(box.title, QString("Tavelo"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QCOMPARE(box.label, QString("Checking for updates..."));
    } else if (offered) {
        QCOMPARE(box.informativeText, QString("More words."));
        QCOMPARE(box.icon, QMessageBox::Question);
    } else {
        QCOMPARE(box.label, QString("This version is current."));
    }
    verifyClosed();
    // Exactly one request reached the site, so no error led to a second try.
    QCOMPARE(m_site->requests.size(), 1);
    QVERIFY(m_urls->opened.isEmpty());
}

void TestUpdateWindow::refusedConnectionReportsTheClientsCode()
{
    // Listening and then closing finds a port that is free just now, so a connection to it is
    // refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    BoxSeen box;
    auto seen = answerBox(&box, "OK");
    open(UpdateSite(QStringLiteral("127.0.0.1:%1").arg(port)));
    QTRY_VERIFY(*seen);
    // A refused connection is code 1 in the HTTP client's numbering.
    QCOMPARE(box.text, QString("There was a communication error with the website. Please try again later. (Code: 1)"));
    QCOMPARE(box.label, QString("Checking for updates..."));
    // Unlike the boxes after a reply, this one comes up with the bar still visible.
    QVERIFY(box.barVisible);
    verifyClosed();
}

void TestUpdateWindow::leavingWhileWaiting_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qsizetype>("sentBeforeLeaving"); // of the body

    const QByteArray late = manifest("1.5.0", "Late.", "Yes");
    QTest::addRow("cancel_button") << "cancel" << late << qsizetype(0);
    QTest::addRow("return_key") << "return" << late << qsizetype(0);
    QTest::addRow("escape_key") << "escape" << late << qsizetype(0);
    QTest::addRow("close_box") << "close" << late << qsizetype(0);
    // A large reply that comes in slowly: its first part, under the limit, is there, the rest is on its way.
    const QByteArray large = manifestOfSize(5 * 1024 * 1024);
    // Only part of the 5 MiB body is let through before the player leaves, so the window is still
    // reading when it is told to go.
    QTest::addRow("escape_key_while_a_large_reply_comes_in") << "escape" << large << qsizetype(48 * 1024);
    QTest::addRow("cancel_button_while_a_large_reply_comes_in") << "cancel" << large << qsizetype(48 * 1024);
}

void TestUpdateWindow::leavingWhileWaiting()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, body);
    QFETCH(qsizetype, sentBeforeLeaving);
    // Its length is not announced, so only the end of the connection would tell the reply is complete.
    m_site->answer(200, body, TestSite::Length::Unannounced);
    // The head's size is the whole answer less the body. holdRequests then lets through the head
    // plus sentBeforeLeaving bytes of the body, or, for 0, holds the whole answer back.
    const qsizetype headSize = m_site->answerSize() - body.size();
    m_site->holdRequests(sentBeforeLeaving > 0 ? headSize + sentBeforeLeaving : 0);
    open();
    QTRY_COMPARE(m_site->requests.size(), 1);
    // For the large rows the test waits until the held part has gone out, then checks that the
    // window is still in its checking state.
    if (sentBeforeLeaving > 0) {
        QTRY_VERIFY(m_site->heldPartsSent());
        QTest::qWait(100); // for the window to take it in
        QCOMPARE(label()->text(), QString("Checking for updates..."));
        QVERIFY(bar()->isVisible());
    }

    // Each way of leaving is tried: a mouse click on Cancel, Return, Escape, and close().
    if (how == "cancel") {
        QTest::mouseClick(child<QPushButton>(m_window, "Cancel"), Qt::LeftButton);
    } else if (how == "return") {
        QTest::keyClick(m_window, Qt::Key_Return);
    } else if (how == "escape") {
        QTest::keyClick(m_window, Qt::Key_Escape);
    } else {
        m_window->close();
    }
    verifyClosed();
    // The site must see the connection dropped, and not only the window closed.
    QTRY_VERIFY2(m_site->heldClientsGone(), "the request was left open");

    // Whatever the site still sends is never acted on.
    BoxSeen box;
    auto seen = answerBox(&box, "OK");
    // Releasing what the site held once the window is gone must bring up no box and open nothing.
    m_site->releaseHeldRequests();
    QTest::qWait(300);
    QVERIFY2(!*seen, qPrintable("a message came up: " + box.text));
    QVERIFY(m_urls->opened.isEmpty());
}

void TestUpdateWindow::oversizedReplyIsACommunicationError_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("lengthAnnounced");
    QTest::addColumn<QByteArray>("moreHeaders");
    QTest::addColumn<bool>("dripped"); // the body comes a few bytes at a time, and would take minutes to end

    const QByteArray fiveMiB = manifestOfSize(5 * 1024 * 1024);
    // One byte over replyLimit. replyUpToTheLimitIsRead reads a reply of exactly replyLimit, so
    // the limit itself is allowed.
    const QByteArray justOver = manifestOfSize(UpdateWindow::replyLimit + 1);
    QTest::addRow("description_of_5_MiB") << 200 << fiveMiB << true << QByteArray() << false;
    QTest::addRow("description_of_5_MiB_unannounced") << 200 << fiveMiB << false << QByteArray() << false;
    QTest::addRow("just_over_64_KiB") << 200 << justOver << true << QByteArray() << false;
    QTest::addRow("just_over_64_KiB_unannounced") << 200 << justOver << false << QByteArray() << false;
    // An oversized error page is refused for its size, so the 413 message is expected and not its
    // 404.
    QTest::addRow("error_page_of_5_MiB") << 404 << fiveMiB << true << QByteArray() << false;
    // Announces some 10 KiB, but unpacks to more than the limit.
    QTest::addRow("packed_reply_that_unpacks_past_the_limit")
        << 200 << deflated(manifestOfSize(1024 * 1024)) << true << QByteArray("Content-Encoding: deflate\r\n") << false;

    // Packed bodies that unpack to a thousand times their size. Left to the network client, such a body is
    // unpacked whole as it comes, past any read buffer: one of 16 MiB fails with a code of the client's own
    // (299), and one of 256 MiB never ends.
    const QByteArray gzip("Content-Encoding: gzip\r\n");
    const QByteArray justOverPacked = gzipped(manifestOfSize(UpdateWindow::replyLimit + 1));
    QTest::addRow("gzip_unpacking_to_just_over_64_KiB") << 200 << justOverPacked << true << gzip << false;
    const QByteArray sixteenMiBPacked = gzipped(QByteArray(16 * 1024 * 1024, ' ')); // some 16 KiB
    QTest::addRow("gzip_of_16_KiB_unpacking_to_16_MiB") << 200 << sixteenMiBPacked << true << gzip << false;
    QTest::addRow("gzip_of_16_KiB_unpacking_to_16_MiB_unannounced")
        << 200 << sixteenMiBPacked << false << gzip << false;
    QTest::addRow("gzip_of_16_KiB_unpacking_to_16_MiB_dripped") << 200 << sixteenMiBPacked << false << gzip << true;
    QTest::addRow("gzip_error_page_unpacking_to_16_MiB") << 500 << sixteenMiBPacked << true << gzip << false;
    const QByteArray bomb = gzipped(QByteArray(256 * 1024 * 1024, ' ')); // some 255 KiB
    QTest::addRow("gzip_of_255_KiB_unpacking_to_256_MiB") << 200 << bomb << true << gzip << false;
    QTest::addRow("gzip_of_255_KiB_unpacking_to_256_MiB_unannounced") << 200 << bomb << false << gzip << false;
    QTest::addRow("gzip_of_255_KiB_unpacking_to_256_MiB_dripped") << 200 << bomb << false << gzip << true;

    // No body at all: answered endlessly below.
    QTest::addRow("endless_reply") << 200 << QByteArray() << false << QByteArray() << false;
}

void TestUpdateWindow::oversizedReplyIsACommunicationError()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, lengthAnnounced);
    QFETCH(QByteArray, moreHeaders);
    QFETCH(bool, dripped);
    // The endless row is told apart by its empty body column.
    const bool endless = body.isEmpty();
    if (endless) {
        m_site->answerEndlessly();
    } else {
        m_site->answer(status, body, lengthAnnounced ? TestSite::Length::Announced : TestSite::Length::Unannounced,
                       moreHeaders);
    }
    if (dripped) {
        m_site->dripBody(16, 10);
    }
    BoxSeen box;
    auto seen = answerBox(&box, "OK");
    // The peak is reset just before the window opens, so the rise covers how the reply was
    // handled.
    const MemoryPeak memory;
    open();
    QTRY_VERIFY(*seen);
    QCOMPARE(box.text, tooLargeMessage);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.label, QString("Checking for updates..."));
    qInfo("refused after %lld ms", box.shownAfterMs);
    // The refusal must come within 1.5 s, even for a body that unpacks to 256 MiB or one that
    // drips in.
    QVERIFY2(box.shownAfterMs < 1500, qPrintable(QString("took %1 ms").arg(box.shownAfterMs)));
    verifyClosed();
    if (memory.measured()) {
        qInfo("memory peak rose by %lld KiB", memory.risenByKiB());
        // The site's own copy of the reply is part of it; the window's must not be.
        QVERIFY2(memory.risenByKiB() < 16 * 1024, qPrintable(QString("%1 KiB").arg(memory.risenByKiB())));
    }
    if (endless) {
        // The window hung up: the site can send nothing more.
        const qint64 sent = m_site->endlessBytesSent();
        qInfo("the endless reply got %lld KiB out before the window hung up", sent / 1024);
        QTest::qWait(200);
        // The count of bytes sent must not grow over the 200 ms wait, which shows that the
        // connection is closed.
        QCOMPARE(m_site->endlessBytesSent(), sent);
    }
    if (dripped) {
        // Refused as it came, long before its end, and the window hung up.
        const qint64 sent = m_site->drippedBytesSent();
        qInfo("%lld of the %lld bytes of the body came before the window hung up", sent, qint64(body.size()));
        // Less than a quarter of the dripped body may have gone out before the window refused it.
        QVERIFY2(sent < body.size() / 4, qPrintable(QString::number(sent)));
        QTest::qWait(200);
        QCOMPARE(m_site->drippedBytesSent(), sent);
    }
    QVERIFY(m_urls->opened.isEmpty());
}

void TestUpdateWindow::replyUpToTheLimitIsRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("lengthAnnounced");
    QTest::addColumn<bool>("gzip"); // sent packed, to unpack to the body
    QTest::addRow("64_KiB_less_a_little") << manifestOfSize(UpdateWindow::replyLimit - 100) << true << false;
    QTest::addRow("exactly_64_KiB") << manifestOfSize(UpdateWindow::replyLimit) << true << false;
    QTest::addRow("exactly_64_KiB_unannounced") << manifestOfSize(UpdateWindow::replyLimit) << false << false;
    QTest::addRow("gzip_unpacking_to_exactly_64_KiB") << manifestOfSize(UpdateWindow::replyLimit) << true << true;
    QTest::addRow("gzip_unpacking_to_exactly_64_KiB_unannounced")
        << manifestOfSize(UpdateWindow::replyLimit) << false << true;
}

void TestUpdateWindow::replyUpToTheLimitIsRead()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, lengthAnnounced);
    QFETCH(bool, gzip);
    m_site->answer(200, gzip ? gzipped(body) : body,
                   lengthAnnounced ? TestSite::Length::Announced : TestSite::Length::Unannounced,
                   gzip ? QByteArray("Content-Encoding: gzip\r\n") : QByteArray());
    BoxSeen box;
    auto seen = answerBox(&box, "Cancel");
    open();
    QTRY_VERIFY(*seen);
    QCOMPARE(box.text, freeOfferFor140);
    // The description that was sent is read back with elementText, so it can be compared with what
    // the box showed.
    const QString description = UpdateManifest::elementText(QString::fromUtf8(body), "Description");
    // A description this large is always shortened, so the box must end in the ellipsis, with a
    // prefix of the original before it and no more than the allowed length.
    QVERIFY(box.informativeText.endsWith(u'…'));
    QVERIFY(description.startsWith(box.informativeText.chopped(1)));
    QVERIFY(box.informativeText.size() <= UpdateManifest::descriptionShownLength);
    verifyClosed();
}

void TestUpdateWindow::longTextsAreCutToFitTheScreen_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("versionShown");

    const QString words = QStringLiteral("Plus de mots et des phrases entières pour les voyageurs. ").repeated(70);
    QTest::addRow("description_of_4000_characters") << "1.5.0" << words.left(4000) << "1.5.0";
    QTest::addRow("description_of_one_word_of_3000_characters") << "1.5.0" << QString(3000, u'x') << "1.5.0";
    QTest::addRow("description_of_600_lines") << "1.5.0" << QStringLiteral("Mot.\n").repeated(600) << "1.5.0";
    QTest::addRow("description_of_600_lines_of_another_kind")
        << "1.5.0" << QStringLiteral("Mot.\u2029").repeated(600) << "1.5.0";
    // A long run of one character that the row calls wide checks the box's size in pixels, not
    // only its character count.
    QTest::addRow("description_of_wide_characters") << "1.5.0" << QStringLiteral("\uFDFD").repeated(2000) << "1.5.0";
    // The version is shortened too, at a word: 1.5.0 followed by the start of the sentence and the
    // ellipsis.
    QTest::addRow("version_of_4000_characters") << "1.5.0 " + words.left(3994) << "More words."
                                                << "1.5.0 Plus de mots et des phrases…";
    // A version spread over many lines keeps its empty first line and "1.5.0" before the ellipsis.
    QTest::addRow("version_of_600_lines") << "\n1.5.0" + QStringLiteral("\n").repeated(600) << "More words."
                                          << "\n1.5.0…";
}

void TestUpdateWindow::longTextsAreCutToFitTheScreen()
{
    QFETCH(QString, version);
    QFETCH(QString, description);
    QFETCH(QString, versionShown);
    m_site->answer(200, manifest(version.toUtf8(), description.toUtf8(), "Yes"));
    BoxSeen box;
    auto seen = answerBox(&box, "Cancel");
    open();
    QTRY_VERIFY(*seen);
    QCOMPARE(box.text, QString(freeOfferFor140).replace("1.5.0", versionShown));

    const QString shown = box.informativeText;
    QVERIFY2(shown.size() <= UpdateManifest::descriptionShownLength, qPrintable(QString::number(shown.size())));
    // A description that fits is shown as it is. Otherwise it must be a prefix of the original
    // with the ellipsis after it.
    if (shown != description) {
        QVERIFY2(shown.endsWith(u'…'), qPrintable(shown));
        QVERIFY2(description.startsWith(shown.chopped(1)), qPrintable(shown));
    }
    qInfo("prompt of %dx%d on a screen of %dx%d", box.size.width(), box.size.height(), box.screenRoom.width(),
          box.screenRoom.height());
    // Room for a title bar and a panel is left on a small screen.
    QVERIFY2(box.size.width() <= 1024 && box.size.height() <= 768 - 100,
             qPrintable(QString("%1x%2").arg(box.size.width()).arg(box.size.height())));
    // Besides the fixed bound above, the box must fit the available room of the screen it is on.
    QVERIFY(box.size.width() <= box.screenRoom.width() && box.size.height() <= box.screenRoom.height());
    verifyClosed();
}

void TestUpdateWindow::redirects_data()
{
    // In the location, {site} stands for the maker's site's port and {other} for another site's.
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("followed");

    QTest::addRow("within_the_site") << QByteArray("/Updates/moved.xml") << true;
    QTest::addRow("within_the_site_written_in_full") << QByteArray("http://127.0.0.1:{site}/Updates/moved.xml") << true;
    // A redirect to a site on another port is not followed, even on the same address.
    QTest::addRow("to_a_site_on_another_port") << QByteArray("http://127.0.0.1:{other}/Updates/tavelo.xml") << false;
    // The same server under another name is another origin too.
    QTest::addRow("to_another_host_name") << QByteArray("http://localhost:{site}/Updates/moved.xml") << false;
    // A change of scheme to https counts as another origin as well.
    QTest::addRow("to_another_scheme") << QByteArray("https://127.0.0.1:{site}/Updates/moved.xml") << false;
}

void TestUpdateWindow::redirects()
{
    QFETCH(QByteArray, location);
    QFETCH(bool, followed);
    TestSite other;
    // The other site answers 9.9.9, so a followed redirect to it would show up in the box.
    other.answer(200, manifest("9.9.9", "Not from the maker.", "Yes"));
    m_site->answer(200, manifest("1.5.0", "Moved.", "Yes"));
    // The placeholders become real ports, which are known only once both sites are listening.
    location.replace("{site}", QByteArray::number(m_site->port())).replace("{other}", QByteArray::number(other.port()));
    m_site->redirect("/Updates/tavelo.xml", location);

    BoxSeen box;
    auto seen = answerBox(&box, followed ? "Cancel" : "OK");
    open();
    QTRY_VERIFY(*seen);
    if (followed) {
        QCOMPARE(box.text, freeOfferFor140);
        QCOMPARE(box.informativeText, QString("Moved."));
        // A followed redirect makes a second request to the same site, for the moved path.
        QCOMPARE(m_site->requests.size(), 2);
        QVERIFY2(m_site->requests.at(1).startsWith("GET /Updates/moved.xml "), m_site->requests.at(1).constData());
    } else {
        // The network client's code for a redirect it was told not to follow.
        QCOMPARE(box.text,
                 QString("There was a communication error with the website. Please try again later. (Code: 11)"));
        QCOMPARE(m_site->requests.size(), 1);
    }
    verifyClosed();
    // The wait gives any stray request time to reach the other site before it is checked for none.
    QTest::qWait(100);
    QVERIFY(other.requests.isEmpty());
    QVERIFY(m_urls->opened.isEmpty());
}

// QTEST_MAIN creates a QApplication, which the window and its message boxes need.
QTEST_MAIN(TestUpdateWindow)
#include "test_updatewindow.moc"
