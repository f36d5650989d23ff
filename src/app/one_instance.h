#pragma once

#include "app/one_instance_system.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <stdexcept>

class ActivationServer;

// A failed guard set-up; text() is what the "Application Error" box shows.
class OneInstanceError : public std::runtime_error
{
public:
    explicit OneInstanceError(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Makes sure only one copy of the program runs per user and brings the
// running copy to the front when another one starts.
//
// The copies share a 1028-byte block, the file "MIRAVEL2" in the user's
// runtime directory, mapped shared. Offset 0 holds the first copy's
// activation id (0 until its channel listens); offset 4 the command line of
// the most recent second copy, at most 1022 characters and a NUL; the last
// byte is never written. The first copy is whoever holds an exclusive flock
// on the block; the kernel drops it when the process ends, however it ends.
class OneInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role
    {
        FirstCopy,
        SecondCopy
    };

    static constexpr char kBlockName[] = "MIRAVEL2";
    static constexpr int kBlockSize = 1028;
    static constexpr int kCommandLineOffset = 4;
    static constexpr int kMaxCommandLine = 1022;

    explicit OneInstance(OneInstanceSystem &system = OneInstanceSystem::real(),
                         QObject *parent = nullptr);
    ~OneInstance() override;

    // Opens and maps the block and decides which copy this is. A second copy
    // has left commandLine in the block and asked the first copy to come to
    // the front when this returns; it creates nothing else. Needs no
    // application object. Throws OneInstanceError after tearing down.
    Role claim(const QByteArray &commandLine);
    // The first copy's channel: listens and publishes the activation id.
    // Needs the application object. Throws OneInstanceError after tearing down.
    void listen();
    // Closes the channel, unmaps the block and closes it (dropping the lock);
    // each step only for what exists. Safe to repeat.
    void tearDown();

    QByteArray runtimeDir() const { return m_runtimeDir; }
    QString serverName() const;

signals:
    // A second copy asked for the front; commandLine is the text it left at offset 4.
    void activated(const QByteArray &commandLine);

private:
    [[noreturn]] void fail(const char *text);
    void openBlock();
    // Whether the whole block lies within the file (after sizing it again if needed).
    bool blockIsWhole() const;
    void publishId(quint32 id);
    quint32 publishedId() const;
    void writeCommandLine(const QByteArray &commandLine);
    QByteArray readCommandLine() const;
    void removeStaleServers();

    OneInstanceSystem &m_system;
    QByteArray m_runtimeDir;
    int m_fd = -1;
    unsigned char *m_block = nullptr;
    ActivationServer *m_server = nullptr;
    quint32 m_id = 0;
};
