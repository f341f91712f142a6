#pragma once

#include "update/UpdateSite.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;

// Runs one update check from start to end: asks the maker's web site for the update manifest, shows a
// busy bar while it waits, then says the version is current, offers the new version, or reports that
// the site could not be reached. The window closes when the check is over, unless the player went to
// the web site from the offer. A new check needs a new window.
class UpdateWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateWindow(const UpdateSite& site, QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // Sends the request for the manifest; the window is then shown modally until the check is over.
    void startCheck();

    // The most of a reply that is read. A manifest is a few hundred bytes; the reply comes over plain HTTP,
    // so a larger one is no manifest of ours, and reading on would only let it fill the memory.
    static constexpr qint64 replyLimit = 64 * 1024;
    // The code the communication-error message shows for a reply over that limit: HTTP's number for
    // content too large, which the network client's own codes do not use.
    static constexpr int replyTooLargeCode = 413;

public slots:
    // Closing ends the request for good: nothing that arrives afterwards is acted on.
    void done(int result) override;

private:
    void checkAnnouncedLength();
    void takeArrivedContent();
    void readReply(QNetworkReply* reply);
    void refuseOversizedReply();
    void showManifest(const QString& content);
    void reportError(int code);
    void offerUpgrade(const QString& version, const QString& description, bool free);

    void abandonRequest();

    UpdateSite m_site;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancel = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_request;
    QByteArray m_content; // what has come of the reply so far
};
