#include "app/SingleInstance.h"

#include "common/Preferences.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char lockFile[] = "tavelo.lock";

// How long a later launch keeps trying to reach the running copy: that copy may have taken the lock a
// moment ago and not be listening yet.
constexpr int handOverMs = 500;

QString serverNameForThisPlayer()
{
    // The desktop's runtime folder belongs to the user alone; without one the socket goes in the temporary
    // folder.
    const QString name = Preferences::folderId();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return QDir(runtime).filePath(name);
    }
    return name;
}

// The longest line a later launch sends (its activation token) that is read.
constexpr qsizetype handOverLineBytes = 1023;

// Where a socket of the given name is: the name itself when it is a path, otherwise a file of that name in
// the temporary folder.
QString socketPath(const QString& serverName)
{
    return QFileInfo(serverName).isAbsolute() ? serverName : QDir(QDir::tempPath()).filePath(serverName);
}

// The address of a local socket at the path; none when the path is too long for one.
std::optional<sockaddr_un> addressOf(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    return address;
}

// Makes a socket that listens at the path, which only the player may reach; -1 and the reason when it cannot.
// It is made in a private folder beside its place and moved in once it listens, so that it is never there
// with looser rights, nor there without listening.
int listenAt(const QString& path, QString* reason)
{
    const auto fail = [reason](int socket, const QString& what) {
        *reason = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        if (socket >= 0) {
            ::close(socket);
        }
        return -1;
    };
    const QTemporaryDir privateFolder(QFileInfo(path).dir().filePath(QStringLiteral(".tavelo-XXXXXX")));
    if (!privateFolder.isValid()) {
        *reason = privateFolder.errorString();
        return -1;
    }
    const QString madeAt = privateFolder.filePath(QStringLiteral("s"));
    const std::optional<sockaddr_un> made = addressOf(madeAt);
    if (!made || !addressOf(path)) {
        *reason = QStringLiteral("the name is too long for a local socket");
        return -1;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) {
        return fail(socket, QStringLiteral("no socket"));
    }
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&*made), sizeof(*made)) != 0) {
        return fail(socket, QStringLiteral("bind"));
    }
    if (::listen(socket, SOMAXCONN) != 0) {
        return fail(socket, QStringLiteral("listen"));
    }
    const QByteArray madeName = QFile::encodeName(madeAt);
    if (::chmod(madeName.constData(), S_IRWXU) != 0) {
        return fail(socket, QStringLiteral("chmod"));
    }
    if (::rename(madeName.constData(), QFile::encodeName(path).constData()) != 0) {
        return fail(socket, QStringLiteral("rename"));
    }
    return socket;
}

// One later launch, heard on a connection of its own: it sends one line, the activation token (perhaps
// empty), and hangs up; one that hangs up before its line is a launch all the same.
class LaunchMessage : public QObject
{
public:
    LaunchMessage(int connection, std::function<void(const QString&)> heard, QObject* parent)
        : QObject(parent)
        , m_connection(connection)
        , m_heard(std::move(heard))
        , m_readable(new QSocketNotifier(connection, QSocketNotifier::Read, this))
    {
        connect(m_readable, &QSocketNotifier::activated, this, &LaunchMessage::read);
    }
    ~LaunchMessage() override { ::close(m_connection); }
    LaunchMessage(const LaunchMessage&) = delete;
    LaunchMessage& operator=(const LaunchMessage&) = delete;

    void read()
    {
        char bytes[512];
        while (true) {
            const ssize_t count = ::read(m_connection, bytes, sizeof bytes);
            if (count > 0) {
                m_line.append(bytes, count);
                if (m_line.contains('\n') || m_line.size() >= handOverLineBytes) {
                    break;
                }
                continue;
            }
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return; // the rest of the line is still on its way
            }
            break; // hung up, or the connection failed
        }
        m_readable->setEnabled(false);
        const qsizetype end = m_line.indexOf('\n');
        const QByteArray line = m_line.left(std::min(end < 0 ? m_line.size() : end, handOverLineBytes));
        deleteLater();
        m_heard(QString::fromUtf8(line.trimmed()));
    }

private:
    const int m_connection;
    const std::function<void(const QString&)> m_heard;
    QSocketNotifier* const m_readable;
    QByteArray m_line;
};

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

SingleInstance::~SingleInstance()
{
    stopListening();
}

bool SingleInstance::claim()
{
    if (m_lock.tryLock(0)) {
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
    if (isListening() || m_ending) {
        return;
    }
    // Only the holder of the lock listens, so a socket still there was left by a copy that ended abruptly.
    const QString path = socketPath(m_serverName);
    QFile::remove(path);
    QString reason;
    m_listener = listenAt(path, &reason);
    if (m_listener < 0) {
        qWarning("Tavelo cannot hear later launches at %s: %s", qPrintable(m_serverName), qPrintable(reason));
        return;
    }
    m_listening = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &SingleInstance::acceptLaunches);
}

void SingleInstance::acceptLaunches()
{
    while (isListening()) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return; // none waiting (EAGAIN), or none to be had now
        }
        auto* message = new LaunchMessage(
            connection, [this](const QString& token) { emit launchedAgain(token); }, this);
        message->read();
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
}

void SingleInstance::stopListening()
{
    m_ending = true;
    if (!isListening()) {
        return;
    }
    delete m_listening;
    m_listening = nullptr;
    ::close(m_listener);
    m_listener = -1;
    // The socket goes with the listening, so a later launch finds no one to hand over to.
    QFile::remove(socketPath(m_serverName));
}

void SingleInstance::resumeListening()
{
    m_ending = false;
    listen();
}

bool SingleInstance::handOver()
{
    const QByteArray message = qgetenv("XDG_ACTIVATION_TOKEN") + '\n';
    const std::optional<sockaddr_un> address = addressOf(socketPath(m_serverName));
    if (!address) {
        return false;
    }
    const QDeadlineTimer deadline(handOverMs);
    while (true) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0) {
            return false;
        }
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
            // The running copy reads the line as it comes; a copy that stopped reading does not hold this one
            // up for more than a second.
            const timeval patience = {1, 0};
            ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
            qsizetype sent = 0;
            while (sent < message.size()) {
                const ssize_t count = ::send(socket, message.constData() + sent, std::size_t(message.size() - sent),
                                             MSG_NOSIGNAL);
                if (count < 0 && errno == EINTR) {
                    continue;
                }
                if (count <= 0) {
                    break;
                }
                sent += count;
            }
            ::close(socket);
            return sent == message.size();
        }
        ::close(socket);
        // No copy listens yet (it may have taken the lock a moment ago), or none any more.
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
}
