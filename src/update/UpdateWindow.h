#pragma once

#include "update/UpdateSite.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class ReplyBody;

// Runs one update check from start to end: asks the maker's web site for the update manifest, shows a
// busy bar while it waits, then says the version is current, offers the new version, or reports that
// the site could not be reached or answered with no manifest. The window closes when the check is over,
// unless the player went to the web site from the offer. A new check needs a new window.
class UpdateWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateWindow(const UpdateSite& site, QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // Sends the request for the manifest; the window is then shown modally until the check is over.
    void startCheck();

    // The most of a reply that is read, over the network and unpacked alike. A manifest is a few hundred
    // bytes; the reply comes over plain HTTP, so a larger one is no manifest of ours, and reading on would
    // only let it fill the memory.
    static constexpr qint64 replyLimit = 64 * 1024;
    // The code the communication-error message shows for a reply over that limit: HTTP's number for
    // content too large, which the network client's own codes do not use.
    static constexpr int replyTooLargeCode = 413;
    // A reply the server answered with a status other than success (2xx) is a communication error too,
    // and so is a successful one that states no version (a page that is no manifest, or a body that is
    // damaged or packed in a way not understood here): the message shows the reply's HTTP status as its
    // code, "500" for a failing server, "200" for one that answered with something that is no manifest.
    // A reply that never got an answer from the server shows the network client's own code instead.

public slots:
    // Closing ends the request for good: nothing that arrives afterwards is acted on.
    void done(int result) override;

private:
    void checkAnnouncedLength();
    void takeArrivedContent();
    void readReply(QNetworkReply* reply);
    void refuseOversizedReply();
    void showManifest(const QByteArray& content, int status);
    void reportError(int code);
    void offerUpgrade(const QString& version, const QString& description, bool free);

    void abandonRequest();

    UpdateSite m_site;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_request;
    std::unique_ptr<ReplyBody> m_body; // what has come of the reply so far; made as its first bytes come
};
