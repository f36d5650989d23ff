#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <sys/types.h>

class QSocketNotifier;

// The channel a second copy uses to ask the first copy to come to the front:
// a local socket of the first copy, reachable only by the same user, named
// from the user id and the first copy's activation id. A connection carries
// one fixed message: the activation message number 11024 and its two
// parameters, both 0, as three little-endian 32-bit words.
namespace ActivationChannel {

inline constexpr quint32 kActivationMessage = 11024;
inline constexpr int kMessageSize = 12;
// How long a second copy tries to hand its message over.
inline constexpr int kPostTimeoutMs = 500;

QByteArray message();

// The socket path of the channel with the given activation id.
QString serverName(const QByteArray &runtimeDir, uid_t uid, quint32 id);
// True for the names serverName() gives for this user, whatever the id.
bool isServerName(const QString &fileName, uid_t uid);

// Connects to the channel and writes the message without waiting for the
// first copy to handle it; false when no one listens or the time is up.
bool post(const QString &serverName, int timeoutMs = kPostTimeoutMs);

} // namespace ActivationChannel

// The first copy's end of the channel: a local stream socket, served on the
// event loop of the thread that made it (plain sockets: the program's start
// need not load a network library for one local message). A connection whose
// first bytes are the message gives activated(); at most kMessageSize bytes
// are read from a connection, which is closed afterwards, and one that starts
// with anything else, or comes from another user, is closed unheard. At most
// kMaxConnections wait for their bytes at once; the oldest goes for a newer one.
class ActivationServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxConnections = 16;

    explicit ActivationServer(QObject *parent = nullptr);
    ~ActivationServer() override;
    ActivationServer(const ActivationServer &) = delete;
    ActivationServer &operator=(const ActivationServer &) = delete;

    // Listens on the socket file name, which only this user may reach;
    // false with errno set when it cannot (a file of that name is in the way).
    bool listen(const QString &name);
    bool isListening() const { return m_fd >= 0; }
    // Stops listening, closes the connections and removes the socket file.
    void close();

    // Removes a socket file a copy left behind; true when none is left
    // (none was there is fine), false with errno set otherwise.
    static bool removeServer(const QString &name);

signals:
    void activated();

private:
    void acceptConnections();
    void readFrom(int fd);
    void drop(int fd);

    struct Connection
    {
        QSocketNotifier *notifier = nullptr;
        QByteArray bytes;
        quint64 order = 0;
    };

    int m_fd = -1;
    QByteArray m_path;
    QSocketNotifier *m_notifier = nullptr;
    std::map<int, Connection> m_connections;
    quint64 m_accepted = 0;
};
