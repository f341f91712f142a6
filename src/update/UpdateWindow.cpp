#include "update/UpdateWindow.h"

#include "BuildConfig.h"
#include "update/ReplyBody.h"
#include "update/UpdateManifest.h"
#include "widgets/Layout.h"
#include "widgets/UrlOpening.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <optional>
#include <utility>

using Layout::place;

namespace {

// The HTTP status the server answered with, or nothing when the reply never got a proper answer (no
// connection, a redirect the client would not follow, an answer cut short). The network client reports an
// error status of the server's as an error of its own too; that one is the server's answer all the same.
std::optional<int> serverStatus(QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError && status.toInt() < 400) {
        return std::nullopt;
    }
    return status.toInt();
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// Everything the manifest says is shown as the characters it holds. QMessageBox decides by itself
// whether a text looks like HTML, and would render the markup of a description (and follow its links).
void showAsPlainText(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    const auto labels = box.findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (!label->text().isEmpty()) {
            label->setTextFormat(Qt::PlainText);
        }
    }
}

// A message box that stands clear of a window instead of over its middle: below it, or above it where the
// screen has no room below, so that what the window says stays readable while the box is up.
class BoxBeside : public QMessageBox
{
public:
    BoxBeside(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* window)
        : QMessageBox(icon, title, text, buttons, window)
        , m_window(window)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The box takes its size here, and is centred over the window; it is moved before it appears.
        QMessageBox::showEvent(event);
        if (event->spontaneous()) {
            return; // shown again by the window system (restored): it stays where it was
        }
        const QRect window = m_window->frameGeometry();
        const QRect room = m_window->screen()->availableGeometry();
        const QSize frame = frameGeometry().size();
        constexpr int gap = 8;
        QPoint place(window.center().x() - frame.width() / 2, window.bottom() + 1 + gap);
        if (place.y() + frame.height() > room.bottom() + 1) {
            place.setY(window.top() - gap - frame.height());
        }
        if (place.y() < room.top()) {
            // No room above or below on this screen: beside the window, on the side that has more room.
            place.setY(window.top());
            const bool right = room.right() - window.right() >= window.left() - room.left();
            place.setX(right ? window.right() + 1 + gap : window.left() - gap - frame.width());
        }
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())));
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
        move(place);
    }

private:
    QWidget* m_window;
};

} // namespace

UpdateWindow::UpdateWindow(const UpdateSite& site, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
    , m_site(site)
{
    setObjectName(QStringLiteral("UpdateWindow"));
    setWindowTitle(QStringLiteral("Update"));
    setFixedSize(300, 120);
    setSizeGripEnabled(false);

    m_status = place<QLabel>(this, "Status", {20, 19, 266, 20});
    m_status->setFont(Layout::arial(font(), false, 12));
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_status->setText(QStringLiteral("Checking for updates..."));

    m_progress = place<QProgressBar>(this, "Progress", {20, 46, 260, 12});
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_network = new QNetworkAccessManager(this);
    m_network->setObjectName(QStringLiteral("Network"));
    connect(m_network, &QNetworkAccessManager::finished, this, &UpdateWindow::readReply);

    // Return and Escape both end up here: the one button is the default and stands for rejecting the dialog.
    m_cancel = place<QPushButton>(this, "Cancel", {208, 80, 72, 20});
    m_cancel->setText(QStringLiteral("Cancel"));
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

UpdateWindow::~UpdateWindow()
{
    abandonRequest();
    disconnect(m_network, nullptr, this, nullptr);
}

void UpdateWindow::startCheck()
{
    m_progress->setMaximum(0);
    QNetworkRequest request(m_site.manifestUrl());
    // The manifest may move on the maker's own site, but a redirect elsewhere would let anyone on the way
    // offer their own "new version"; the network client reports it as an insecure redirect.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Naming the accepted codings here turns the network client's own unpacking off. Qt 6.4 unpacks all that
    // has come of a packed body at once, whatever the read buffer's size, and hides the packed length, so a
    // small body that unpacks to gigabytes could not be stopped at the limit: its own guard fails such a
    // reply only past 10 MiB unpacked, with a code of its own, and past a few hundred MiB leaves it
    // unfinished for good. ReplyBody unpacks gzip and deflate instead, as they come, up to the limit.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    m_request = m_network->get(request);
    // The client holds no more than this of a reply that has not been read yet, however fast it comes.
    m_request->setReadBufferSize(replyLimit + 1);
    connect(m_request, &QNetworkReply::metaDataChanged, this, &UpdateWindow::checkAnnouncedLength);
    connect(m_request, &QNetworkReply::readyRead, this, &UpdateWindow::takeArrivedContent);
}

// A reply that announces more than the limit is refused before any of it is read.
void UpdateWindow::checkAnnouncedLength()
{
    if (!m_request) {
        return;
    }
    const QVariant length = m_request->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > replyLimit) {
        refuseOversizedReply();
    }
}

// The reply is taken as it arrives, so that one that goes on past the limit (without announcing its
// length, or unpacking to more than it announced) is stopped there and not at its end, which may never come.
void UpdateWindow::takeArrivedContent()
{
    if (!m_request) {
        return;
    }
    if (!m_body) {
        m_body = std::make_unique<ReplyBody>(replyLimit, m_request->rawHeader("Content-Encoding"));
    }
    while (m_body->state() != ReplyBody::State::TooLarge && m_request->bytesAvailable() > 0) {
        m_body->add(m_request->read(replyLimit + 1));
    }
    if (m_body->state() == ReplyBody::State::TooLarge) {
        refuseOversizedReply();
    }
}

void UpdateWindow::readReply(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_request) {
        return; // a request the window gave up on
    }
    takeArrivedContent();
    if (!m_request) {
        return; // it was over the limit
    }
    m_request = nullptr;
    const std::unique_ptr<ReplyBody> body = std::exchange(m_body, nullptr);
    const std::optional<int> status = serverStatus(reply);
    if (!status) {
        reportError(reply->error());
        return;
    }
    // What an error page says is no manifest, whatever it holds.
    if (!isSuccess(*status)) {
        reportError(*status);
        return;
    }
    if (!body) {
        showManifest(QByteArray(), *status);
    } else if (body->end() == ReplyBody::State::Reading) {
        showManifest(body->content(), *status);
    } else {
        reportError(*status); // damaged, cut short, or packed in a way not understood here
    }
}

void UpdateWindow::refuseOversizedReply()
{
    abandonRequest();
    reportError(replyTooLargeCode);
}

void UpdateWindow::showManifest(const QByteArray& content, int status)
{
    // A successful reply with nothing in it says nothing: the check ends without a word.
    if (content.isEmpty()) {
        close();
        return;
    }
    const UpdateManifest::Manifest manifest = UpdateManifest::read(
        QString::fromUtf8(content), BuildConfig::majorVersion, BuildConfig::minorVersion, BuildConfig::bugVersion);
    if (!manifest.versionStated) {
        reportError(status);
        return;
    }
    m_progress->hide();
    if (manifest.current) {
        m_status->setText(QStringLiteral("This version is current."));
        m_status->repaint();
        BoxBeside box(QMessageBox::Information, QStringLiteral("Tavelo"),
                      QStringLiteral("You are using the current version. No update is available."), QMessageBox::Ok,
                      this);
        box.exec();
        close();
        return;
    }
    offerUpgrade(manifest.version, manifest.description, manifest.free);
}

void UpdateWindow::reportError(int code)
{
    QApplication::beep();
    QString message = QStringLiteral("There was a communication error ");
    message += QStringLiteral("with the website. Please try ");
    message += QStringLiteral("again later. (Code: ");
    message += QString::number(code);
    message += QStringLiteral(")");
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tavelo"), message, QMessageBox::Ok, this);
    box.exec();
    close();
}

void UpdateWindow::offerUpgrade(const QString& version, const QString& description, bool free)
{
    QMessageBox prompt(this);
    prompt.setWindowTitle(QStringLiteral("New version available!"));

    QString message = QStringLiteral("Version ");
    message +=
        UpdateManifest::shortened(version, UpdateManifest::versionShownLength, UpdateManifest::versionShownLines);
    message += QStringLiteral(" is now available. ");
    message += QStringLiteral("(You are using version ");
    message += QLatin1String(BuildConfig::shortVersion);
    message += QStringLiteral(".) ");
    if (free) {
        message += QStringLiteral("This is a free upgrade. ");
        message += QStringLiteral("Would you like to automatically download ");
        message += QStringLiteral("this update (using your web browser)?");
    } else {
        message += QStringLiteral("This is a paid upgrade. ");
        message += QStringLiteral("Would you like to automatically download ");
        message += QStringLiteral("the trial version (using your web browser)?");
    }
    prompt.setText(message);
    prompt.setInformativeText(UpdateManifest::shortened(description, UpdateManifest::descriptionShownLength,
                                                        UpdateManifest::descriptionShownLines));

    prompt.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    prompt.setDefaultButton(QMessageBox::Ok);
    prompt.setEscapeButton(QMessageBox::Cancel);
    QPushButton* website = prompt.addButton(QStringLiteral("Go to Website"), QMessageBox::ActionRole);
    prompt.setIcon(QMessageBox::Question);
    showAsPlainText(prompt);

    prompt.exec();
    if (prompt.clickedButton() == website) {
        // The player looks around on the site; the window stays until it is closed.
        openOrTell(this, m_site.homePageUrl());
        return;
    }
    if (prompt.clickedButton() == prompt.button(QMessageBox::Ok)) {
        openOrTell(this, m_site.downloadUrl());
    }
    close();
}

void UpdateWindow::done(int result)
{
    abandonRequest();
    QDialog::done(result);
}

void UpdateWindow::abandonRequest()
{
    if (!m_request) {
        return;
    }
    // Aborting reports the request as finished at once; with m_request cleared first, that report and
    // anything the server still sends are ignored.
    QNetworkReply* request = m_request;
    m_request = nullptr;
    m_body.reset();
    request->abort();
    request->deleteLater();
}
