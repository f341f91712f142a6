#pragma once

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
class updateWindow : public QDialog
{
    Q_OBJECT

public:
    explicit updateWindow(QWidget* parent = nullptr);
    ~updateWindow() override;

    // Starts the check; the window is created by the Self Test window's button and shown modally.
    void Event_Open();

    // Addresses on the maker's web site.
    static QUrl manifestUrl();
    static QUrl homePageUrl();
    static QUrl downloadUrl();

    // Points the addresses above at another host, such as "127.0.0.1:8080", so that tests can serve the
    // manifest themselves; an empty host returns to the maker's site.
    static void useSiteHostForTesting(const QString& hostAndPort);

    static QString startTag(const QString& name);
    static QString endTag(const QString& name);
    static QString returnValue(const QString& page, const QString& name);

public slots:
    // Closing ends the request for good: nothing that arrives afterwards is acted on.
    void done(int result) override;

private:
    void hp_Finished(QNetworkReply* reply);
    void hp_PageReceived(const QString& content);
    void hp_Error(int code);
    void PushButton1_Action();
    void askUpgrade(const QString& version, const QString& description, const QUrl& address, bool free);

    void abandonRequest();
    static QUrl siteUrl(const QString& path);

    QLabel* m_staticText1 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QNetworkAccessManager* m_hp = nullptr;
    QPointer<QNetworkReply> m_request;
};
