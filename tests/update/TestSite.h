#pragma once

#include "TestSupport.h"
#include "update/UpdateSite.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// A stand-in for a web site: an HTTP server on 127.0.0.1 that answers every request with one canned
// response (at once, slowly or without end), holds the request, or sends it on elsewhere. The window under
// test is pointed at one site, through site(), as it would be at the maker's; any other site stands for any
// other server on the net, such as one a redirect points to. Its own port makes it another origin even on
// the same address.
class TestSite : public QObject
{
    Q_OBJECT

public:
    // How the client learns where a body ends: from its Content-Length, or when the connection closes.
    enum class Length { Announced, Unannounced };

    TestSite()
    {
        if (!m_server.listen(QHostAddress::LocalHost)) {
            qFatal("the test web site cannot listen: %s", qPrintable(m_server.errorString()));
        }
        connect(&m_server, &QTcpServer::newConnection, this, &TestSite::accept);
    }

    quint16 port() const { return m_server.serverPort(); }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://") + hostAndPort() + path); }
    // The addresses the program uses, on this site instead of the maker's.
    UpdateSite site() const { return UpdateSite(hostAndPort()); }

    // The next requests get this status and body, with any further header lines (each ending in CRLF).
    void answer(int status, const QByteArray& body, Length length = Length::Announced,
                const QByteArray& moreHeaders = {})
    {
        m_hold = false;
        m_endless = false;
        m_drip.reset();
        m_response = head(status, moreHeaders, length == Length::Announced ? body.size() : -1);
        m_headSize = m_response.size();
        m_response += body;
    }

    // The bytes of the answer, head and body.
    qsizetype answerSize() const { return m_response.size(); }

    // Requests for this path get "302 Found" pointing at the location; other paths get the answer.
    void redirect(const QByteArray& path, const QByteArray& location)
    {
        m_redirects.insert(path, head(302, "Location: " + location + "\r\n", 0));
    }

    // The next requests get the beginning of a manifest and then description text without end, as fast
    // as the client takes it, until it hangs up.
    void answerEndlessly()
    {
        answer(200,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TaveloUpdate>\n  <CurrentVersion>1.5.0"
               "</CurrentVersion>\n  <Free>Yes</Free>\n  <Description>",
               Length::Unannounced);
        m_endless = true;
    }

    // The bytes of endless answers that the clients have taken so far.
    qint64 endlessBytesSent() const { return m_endlessBytesSent; }

    // The next requests get the head of the answer at once and its body slowly: a piece of the given size
    // every interval, until all of it is sent or the client hangs up. Call after answer().
    void dripBody(qsizetype pieceSize, int intervalMs) { m_drip = Drip{pieceSize, intervalMs}; }

    // The bytes of dripped bodies sent so far.
    qint64 drippedBytesSent() const { return m_drippedBytesSent; }

    // The next requests get the first bytes of the answer (head and body) at once and the rest only when
    // the held requests are released.
    void holdRequests(qsizetype sendFirst = 0)
    {
        m_hold = true;
        m_sendFirst = sendFirst;
    }

    void releaseHeldRequests()
    {
        for (const Held& held : std::as_const(m_held)) {
            if (held.client && held.client->state() == QAbstractSocket::ConnectedState) {
                held.client->write(m_response.mid(held.sent));
                held.client->disconnectFromHost();
            }
        }
    }

    // Whether every client whose request is held has hung up.
    bool heldClientsGone() const
    {
        for (const Held& held : m_held) {
            if (held.client && held.client->state() == QAbstractSocket::ConnectedState) {
                return false;
            }
        }
        return true;
    }

    // Whether the first part of every held answer has left the site.
    bool heldPartsSent() const
    {
        for (const Held& held : m_held) {
            if (held.client && held.client->bytesToWrite() > 0) {
                return false;
            }
        }
        return !m_held.isEmpty();
    }

    // The request heads received so far, request line and headers.
    QList<QByteArray> requests;

private:
    struct Held
    {
        QPointer<QTcpSocket> client;
        qsizetype sent = 0;
    };

    struct Drip
    {
        qsizetype pieceSize;
        int intervalMs;
    };

    static QByteArray head(int status, const QByteArray& moreHeaders, qint64 length)
    {
        const char* reason = status == 200   ? " OK"
                             : status == 204 ? " No Content"
                             : status == 302 ? " Found"
                             : status == 404 ? " Not Found"
                                             : " Server Error";
        QByteArray head = QByteArray("HTTP/1.1 ") + QByteArray::number(status) + reason
                          + "\r\nContent-Type: text/xml\r\n" + moreHeaders;
        if (length >= 0) {
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        return head + "Connection: close\r\n\r\n";
    }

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
                const QByteArray path = buffer->left(buffer->indexOf('\r')).split(' ').value(1);
                if (m_redirects.contains(path)) {
                    client->write(m_redirects.value(path));
                    client->disconnectFromHost();
                } else if (m_hold) {
                    client->write(m_response.left(m_sendFirst));
                    m_held << Held{client, std::min(m_sendFirst, m_response.size())};
                } else if (m_endless) {
                    sendEndlessly(client);
                } else if (m_drip) {
                    drip(client, *m_drip);
                } else {
                    client->write(m_response);
                    client->disconnectFromHost();
                }
            });
        }
    }

    void sendEndlessly(QTcpSocket* client)
    {
        const QByteArray words = QByteArray("Encore plus de mots. ").repeated(3000);
        client->write(m_response);
        client->write(words);
        connect(client, &QTcpSocket::bytesWritten, this, [this, client, words](qint64 written) {
            m_endlessBytesSent += written;
            if (client->state() == QAbstractSocket::ConnectedState && client->bytesToWrite() < words.size()) {
                client->write(words);
            }
        });
    }

    void drip(QTcpSocket* client, Drip drip)
    {
        client->write(m_response.left(m_headSize));
        auto* timer = new QTimer(client);
        auto sent = std::make_shared<qsizetype>(m_headSize);
        connect(timer, &QTimer::timeout, client, [this, client, timer, sent, drip] {
            if (client->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            const QByteArray piece = m_response.mid(*sent, drip.pieceSize);
            *sent += piece.size();
            m_drippedBytesSent += piece.size();
            client->write(piece);
            if (*sent >= m_response.size()) {
                timer->stop();
                client->disconnectFromHost();
            }
        });
        timer->start(drip.intervalMs);
    }

    QTcpServer m_server;
    QByteArray m_response;
    qsizetype m_headSize = 0;
    QHash<QByteArray, QByteArray> m_redirects;
    bool m_hold = false;
    qsizetype m_sendFirst = 0;
    bool m_endless = false;
    qint64 m_endlessBytesSent = 0;
    std::optional<Drip> m_drip;
    qint64 m_drippedBytesSent = 0;
    QList<Held> m_held;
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
