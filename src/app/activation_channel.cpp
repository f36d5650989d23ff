#include "app/activation_channel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ActivationChannel {

QByteArray message()
{
    QByteArray bytes(kMessageSize, '\0');
    qToLittleEndian<quint32>(kActivationMessage, bytes.data());
    return bytes;
}

QString serverName(const QByteArray &runtimeDir, uid_t uid, quint32 id)
{
    return QString::fromLocal8Bit(runtimeDir) + QStringLiteral("/miravel-%1-%2").arg(uid).arg(id);
}

bool isServerName(const QString &fileName, uid_t uid)
{
    static const QRegularExpression idPart(QStringLiteral("^[1-9][0-9]{0,9}$"));
    const QString prefix = QStringLiteral("miravel-%1-").arg(uid);
    return fileName.startsWith(prefix) && idPart.match(fileName.mid(prefix.size())).hasMatch();
}

bool post(const QString &serverName, int timeoutMs)
{
    const QByteArray path = serverName.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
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
        sent = n == bytes.size();
    }
    ::close(fd);
    return sent;
}

namespace {

void readMessage(QLocalSocket *socket, const std::function<void()> &onActivation)
{
    if (socket->bytesAvailable() < kMessageSize)
        return;
    const bool wellFormed = socket->read(kMessageSize) == message();
    socket->abort();
    if (wellFormed)
        onActivation();
}

} // namespace

void serve(QLocalServer &server, std::function<void()> onActivation)
{
    QObject::connect(&server, &QLocalServer::newConnection, &server,
                     [&server, onActivation = std::move(onActivation)] {
                         while (QLocalSocket *socket = server.nextPendingConnection()) {
                             socket->setReadBufferSize(kMessageSize);
                             QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                              &QObject::deleteLater);
                             QObject::connect(
                                 socket, &QLocalSocket::readyRead, socket,
                                 [socket, onActivation] { readMessage(socket, onActivation); });
                         }
                     });
}

} // namespace ActivationChannel
