/*
 * Carries one fixed message over a Unix socket, by which one process asks another of the same user
 * to activate itself. post() is the sending side and uses plain blocking calls, so it needs no
 * event loop. The server needs one: a notifier on the listening socket leads to acceptConnections,
 * which records the connection, and readFrom collects its bytes until the message is complete and
 * activated() can be emitted. m_connections is keyed by descriptor, and drop() is where an entry,
 * its notifier and its descriptor are released together.
 */
#include "app/activation_channel.h"

#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ActivationChannel {

QByteArray message()
{
    QByteArray bytes(kMessageSize, '\0');
    // A fixed byte order lets readFrom compare the raw bytes.
    qToLittleEndian<quint32>(kActivationMessage, bytes.data());
    return bytes;
}

// For the directory /run/user/1000, uid 1000 and id 42 this gives /run/user/1000/miravel-1000-42.
QString serverName(const QByteArray &runtimeDir, uid_t uid, quint32 id)
{
    return QString::fromLocal8Bit(runtimeDir) + QStringLiteral("/miravel-%1-%2").arg(uid).arg(id);
}

bool isServerName(const QString &fileName, uid_t uid)
{
    // Takes one to ten digits with no leading zero: for uid 1000, miravel-1000-42 matches,
    // miravel-1000-042 does not. The name must come without its directory.
    static const QRegularExpression idPart(QStringLiteral("^[1-9][0-9]{0,9}$"));
    const QString prefix = QStringLiteral("miravel-%1-").arg(uid);
    return fileName.startsWith(prefix) && idPart.match(fileName.mid(prefix.size())).hasMatch();
}

// The timeout is split into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs. A timeout
// of 0 sets no limit at all.
bool post(const QString &serverName, int timeoutMs)
{
    const QByteArray path = serverName.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero byte, which the zeroed structure supplies.
    if (path.size() >= int(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The send timeout also bounds connect() on a local socket whose queue is full.
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);

    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        const QByteArray bytes = message();
        ssize_t n;
        do {
            n = ::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        // A partial send counts as failure. True means the bytes were handed to the socket, not
        // that the server has acted on them.
        sent = n == bytes.size();
    }
    ::close(fd);
    return sent;
}

} // namespace ActivationChannel

ActivationServer::ActivationServer(QObject *parent) : QObject(parent) {}

ActivationServer::~ActivationServer()
{
    close();
}

bool ActivationServer::listen(const QString &name)
{
    close();
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= int(sizeof address.sun_path)) {
        // Set by hand, so the caller finds a reason in errno here as after a failed system call.
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The file is made in the user's private runtime directory and then
    // closed to everyone else as well.
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (!bound || ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::listen(fd, ActivationServer::kMaxConnections) != 0) {
        // Saved because unlink and close may overwrite errno.
        const int error = errno;
        if (bound) // a file in the way (bind failed) is left as it is
            ::unlink(path.constData());
        ::close(fd);
        errno = error;
        return false;
    }
    // Stored once everything has succeeded, so a failed listen leaves nothing for close() to undo.
    m_fd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptConnections(); });
    return true;
}

void ActivationServer::close()
{
    while (!m_connections.empty())
        drop(m_connections.begin()->first);
    if (m_fd < 0)
        return;
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_path.constData());
    m_path.clear();
}

bool ActivationServer::removeServer(const QString &name)
{
    errno = 0;
    // A file that is already gone counts as removed.
    return ::unlink(QFile::encodeName(name).constData()) == 0 || errno == ENOENT;
}

void ActivationServer::acceptConnections()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return; // EAGAIN: none left; anything else: the next one is tried on the next wake
        ucred peer{};
        socklen_t size = sizeof peer;
        // Connections from processes of another user are closed unread.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        // At the limit the oldest connection makes room, so silent peers cannot keep a new one
        // out. Descriptor numbers are reused and say nothing about age, hence the running order
        // number.
        if (int(m_connections.size()) >= kMaxConnections) {
            auto oldest = m_connections.begin();
            for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
                if (it->second.order < oldest->second.order)
                    oldest = it;
            }
            drop(oldest->first);
        }
        Connection &connection = m_connections[fd];
        connection.order = ++m_accepted;
        connection.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(connection.notifier, &QSocketNotifier::activated, this,
                [this, fd] { readFrom(fd); });
        // Bytes sent before the connection was accepted are read now.
        readFrom(fd);
    }
}

void ActivationServer::readFrom(int fd)
{
    const auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    QByteArray &bytes = it->second.bytes;
    // Asks for just the missing bytes: with 3 already held, kMessageSize - 3. It stays above zero
    // because a full message drops its connection.
    const int wanted = ActivationChannel::kMessageSize - int(bytes.size());
    char buffer[ActivationChannel::kMessageSize];
    ssize_t n;
    do {
        n = ::recv(fd, buffer, size_t(wanted), 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (n <= 0) { // the peer has gone, or the socket failed
        drop(fd);
        return;
    }
    bytes.append(buffer, n);
    if (bytes.size() < ActivationChannel::kMessageSize)
        return;
    // Compared before the drop, which destroys the entry that bytes refers to. The signal comes
    // last, when this connection is already cleared away.
    const bool wellFormed = bytes == ActivationChannel::message();
    drop(fd);
    if (wellFormed)
        emit activated();
}

void ActivationServer::drop(int fd)
{
    const auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    delete it->second.notifier;
    m_connections.erase(it);
    ::close(fd);
}
