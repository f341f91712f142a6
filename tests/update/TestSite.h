#pragma once

#include "TestSupport.h"
#include "update/UpdateWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

// A stand-in for the maker's web site: an HTTP server on 127.0.0.1 that answers every request with one
// canned response, or holds the request without answering. While it exists the update window asks it
// instead of the real site.
class TestSite : public QObject
{
    Q_OBJECT

public:
    TestSite()
    {
        if (!m_server.listen(QHostAddress::LocalHost)) {
            qFatal("the test web site cannot listen: %s", qPrintable(m_server.errorString()));
        }
        connect(&m_server, &QTcpServer::newConnection, this, &TestSite::accept);
        UpdateWindow::useSiteHostForTesting(hostAndPort());
    }

    ~TestSite() override { UpdateWindow::useSiteHostForTesting(QString()); }

    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://") + hostAndPort() + path); }

    // The next requests get this status and body.
    void answer(int status, const QByteArray& body)
    {
        m_hold = false;
        const char* reason = status == 200 ? " OK" : status == 404 ? " Not Found" : " Server Error";
        m_response = QByteArray("HTTP/1.1 ") + QByteArray::number(status) + reason
                     + "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size())
                     + "\r\nConnection: close\r\n\r\n" + body;
    }

    // The next requests are read but not answered until answerHeldRequests().
    void holdRequests() { m_hold = true; }

    void answerHeldRequests(int status, const QByteArray& body)
    {
        answer(status, body);
        for (QTcpSocket* client : std::as_const(m_held)) {
            if (client && client->state() == QAbstractSocket::ConnectedState) {
                respond(client);
            }
        }
    }

    // Whether every client whose request is held has hung up.
    bool heldClientsGone() const
    {
        for (QTcpSocket* client : m_held) {
            if (client && client->state() == QAbstractSocket::ConnectedState) {
                return false;
            }
        }
        return true;
    }

    // The request heads received so far, request line and headers.
    QList<QByteArray> requests;

private:
    void accept()
    {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            auto taken = std::make_shared<bool>(false);
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, this, [this, client, buffer, taken] {
                *buffer += client->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0 || *taken) {
                    return;
                }
                *taken = true;
                requests << buffer->left(end);
                if (m_hold) {
                    m_held << client;
                } else {
                    respond(client);
                }
            });
        }
    }

    void respond(QTcpSocket* client)
    {
        client->write(m_response);
        client->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_response;
    bool m_hold = false;
    QList<QPointer<QTcpSocket>> m_held;
};

// Takes the URLs the program hands to the system (web browser, mail program) instead of opening them.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
        }
    }

    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "mailto"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Answers the next message box that comes up (other modal windows, like the update window itself, are
// passed over). Queue it before the call that blocks.
inline std::shared_ptr<bool> whenMessageBox(std::function<void(QMessageBox*)> answer, int timeoutMs = 10000)
{
    return TestSupport::whenModal<QMessageBox>(std::move(answer), timeoutMs);
}
