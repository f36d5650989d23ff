#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

class QLocalServer;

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

// Accepts the server's connections on the calling thread and calls
// onActivation for each one whose first bytes are the message. At most
// kMessageSize bytes are read from a connection; each is closed afterwards,
// and one that starts with anything else is closed unheard.
void serve(QLocalServer &server, std::function<void()> onActivation);

} // namespace ActivationChannel
