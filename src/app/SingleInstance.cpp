#include "app/SingleInstance.h"

#include "common/Preferences.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <memory>

#include <sys/file.h>

namespace {

constexpr char lockFile[] = "tavelo.lock";

// How long a later launch keeps trying to reach the running copy: that copy may have taken the lock a
// moment ago and not be listening yet.
constexpr int handOverMs = 500;

QString serverNameForThisPlayer()
{
    // The desktop's runtime folder belongs to the user alone; without one Qt puts the name in its
    // temporary folder.
    const QString name = Preferences::folderId();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return QDir(runtime).filePath(name);
    }
    return name;
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
    , m_lock(Preferences::filePath(lockFile))
    , m_serverName(serverNameForThisPlayer())
{
    // A lock is stale at once when the process named in it no longer runs on this machine. One written
    // under another host name can only be judged by its age, so it is taken over after QLockFile's
    // default stale time. A copy that still runs keeps its lock however old it is: QLockFile removes a
    // stale lock only once it can lock the file itself, which the running copy's own lock prevents.
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (m_lock.tryLock(0)) {
        listen();
        return true;
    }
    if (m_lock.error() == QLockFile::LockFailedError) {
        return false;
    }
    // No lock can be made here (a read-only folder, say). Refusing to start would help no one: the
    // player is told of each save that fails in such a folder anyway.
    qWarning("Tavelo could not make the lock file %s; it runs without one.", qPrintable(m_lock.fileName()));
    return true;
}

void SingleInstance::listen()
{
    if (m_server == nullptr) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readHandOver);
    }
    // Only the holder of the lock listens, so a name still there was left by a copy that ended abruptly.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        qWarning("Tavelo cannot hear later launches at %s: %s", qPrintable(m_serverName),
                 qPrintable(m_server->errorString()));
    }
}

void SingleInstance::readHandOver()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A later launch sends one line, the activation token (perhaps empty), and hangs up; one that
        // hangs up before its line is a launch all the same.
        auto answered = std::make_shared<bool>(false);
        const auto comeForward = [this, socket, answered] {
            if (*answered || (!socket->canReadLine() && socket->state() == QLocalSocket::ConnectedState)) {
                return;
            }
            *answered = true;
            const QString token = QString::fromUtf8(socket->readLine(1024).trimmed());
            socket->deleteLater();
            emit launchedAgain(token);
        };
        connect(socket, &QLocalSocket::readyRead, this, comeForward);
        connect(socket, &QLocalSocket::disconnected, this, comeForward);
        comeForward();
    }
}

bool SingleInstance::heldByRunningCopy() const
{
    // QLockFile keeps its file locked with flock() for as long as the copy that made it runs, so a lock that
    // can be locked here was left behind. Qt says only whether the lock looks stale, which a fresh lock
    // from another computer or one naming a process that now has another job never does.
    QFile file(m_lock.fileName());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    if (::flock(file.handle(), LOCK_SH | LOCK_NB) == 0) {
        ::flock(file.handle(), LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

void SingleInstance::takeOver()
{
    const QString path = m_lock.fileName();
    // QLockFile removes a lock only when no running copy holds it, and only when it may write to it; a lock
    // the player may not write (another user's, left in the player's folder) may still be removed.
    if (!m_lock.removeStaleLockFile() && QFileInfo(path).isFile() && !heldByRunningCopy()) {
        QFile::remove(path);
    }
    if (!m_lock.tryLock(0)) {
        qWarning("Tavelo runs without its lock file %s, which it cannot replace.", qPrintable(path));
    }
    listen();
}

void SingleInstance::stopListening()
{
    if (m_server != nullptr) {
        m_server->close();
    }
}

void SingleInstance::resumeListening()
{
    if (m_server != nullptr && !m_server->isListening()) {
        listen();
    }
}

bool SingleInstance::handOver()
{
    const QByteArray message = qgetenv("XDG_ACTIVATION_TOKEN") + '\n';
    const QDeadlineTimer deadline(handOverMs);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(qMax<qint64>(100, deadline.remainingTime())))) {
            socket.write(message);
            const bool sent = socket.waitForBytesWritten(1000) || socket.bytesToWrite() == 0;
            socket.disconnectFromServer();
            return sent;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
}
