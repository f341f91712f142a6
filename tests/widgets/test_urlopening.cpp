/*
 * Tests openOrTell, which passes an address to QDesktopServices and returns whether it was opened.
 * With NoSystemOpener in scope and no handler set, an https or mailto address must fail. It must
 * then bring up a QMessageBox that names what is missing and holds the address in a label the
 * keyboard can select. With the take slot registered for the scheme, the address reaches it and no
 * box appears.
 */
#include "TestSupport.h"

#include "widgets/UrlOpening.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

using namespace TestSupport;

namespace {

// What the player saw in the box that says an address was not opened, and what selecting the address in
// it gave.
struct UnopenedBox
{
    QString text;
    QString selectedAddress;
    bool selectableByKeyboard = false;
};

} // namespace

// Hands addresses to the system as the Support, web site and mail buttons do.
class TestUrlOpening : public QObject
{
    Q_OBJECT

public slots:
    // Registered by name through setUrlHandler, so it must be a slot; each call records one
    // address.
    void take(const QUrl& url) { m_taken.append(url); }

private slots:
    void cleanup();

    void unopenedAddressIsShownToCopy_data();
    void unopenedAddressIsShownToCopy();
    void openedAddressNeedsNoWord_data();
    void openedAddressNeedsNoWord();

private:
    // Addresses delivered to take, in order.
    QList<QUrl> m_taken;
};

void TestUrlOpening::cleanup()
{
    cancelPendingAnswers();
    for (const char* scheme : {"https", "mailto"}) {
        // URL handlers are global, so one left from a row would make the next unopened case
        // succeed.
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    m_taken.clear();
}

void TestUrlOpening::unopenedAddressIsShownToCopy_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("address");
    QTest::addRow("web_page") << QUrl("https://example.org/order?product=Tavelo&lang=en") << "a web browser"
                              << "https://example.org/order?product=Tavelo&lang=en";
    // The mail address alone, as a mail program's "To" field takes it.
    QTest::addRow("mail") << QUrl("mailto:author@example.org") << "a mail program" << "author@example.org";
}

void TestUrlOpening::unopenedAddressIsShownToCopy()
{
    QFETCH(QUrl, url);
    QFETCH(QString, address);
    const NoSystemOpener noOpener;
    UnopenedBox box;
    // Runs when the box comes up modally. It records the text and finds the label holding the
    // address. It selects exactly that span and reads back the selection, then closes the box with
    // Ok.
    auto seen = whenModal<QMessageBox>([&box, address](QMessageBox* shown) {
        box.text = shown->text();
        const auto labels = shown->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            const qsizetype at = label->text().indexOf(address);
            if (at >= 0) {
                box.selectableByKeyboard = label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
                label->setSelection(int(at), int(address.size()));
                box.selectedAddress = label->selectedText();
            }
        }
        shown->button(QMessageBox::Ok)->click();
    });
    QVERIFY(!openOrTell(nullptr, url));
    QVERIFY2(*seen, "no message said that the address was not opened");
    QFETCH(QString, missing);
    // For the mail row the text must begin "Tavelo could not open a mail program".
    QVERIFY2(box.text.startsWith(QStringLiteral("Tavelo could not open ") + missing), qPrintable(box.text));
    QCOMPARE(box.selectedAddress, address);
    QVERIFY(box.selectableByKeyboard);
    // No handler was registered, so take never ran.
    QVERIFY(m_taken.isEmpty());
}

void TestUrlOpening::openedAddressNeedsNoWord_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addRow("web_page") << QUrl("https://example.org/order?product=Tavelo&lang=en");
    QTest::addRow("mail") << QUrl("mailto:author@example.org");
}

void TestUrlOpening::openedAddressNeedsNoWord()
{
    QFETCH(QUrl, url);
    const NoSystemOpener noOpener;
    QDesktopServices::setUrlHandler(url.scheme(), this, "take");
    QString text;
    // Any box that appears is answered with Ok and its text is kept, so a stray message cannot
    // block the test and is reported.
    auto seen = answerMessageBox(QMessageBox::Ok, &text);
    QVERIFY(openOrTell(nullptr, url));
    // Exactly one delivery, of the very address passed in.
    QCOMPARE(m_taken, QList<QUrl>{url});
    QVERIFY2(!*seen, qPrintable(QStringLiteral("a message came up: ") + text));
}

QTEST_MAIN(TestUrlOpening)
#include "test_urlopening.moc"
