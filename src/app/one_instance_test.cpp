/*
 * Runs several OneInstance guards inside one process and checks what they leave behind: the bytes
 * of the block, the state of its lock, the socket files and the activated signal. init() points
 * XDG_RUNTIME_DIR at a new temporary directory before each test, and the guards made afterwards
 * put their block there. CountingSystem passes the guard's system calls on while it tracks
 * descriptors and mappings, and can make one kind of call fail. A first copy goes through claim()
 * and then listen(), and its activations arrive only while the event loop runs.
 */
#include "app/activation_channel.h"
#include "app/one_instance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The real calls, counted; one step may be made to fail with a given errno.
class CountingSystem : public OneInstanceSystem
{
public:
    QByteArray failingStep;
    int failingErrno = 0;
    // Descriptors opened through openAt() and not yet closed; empty means that none of them
    // leaked.
    std::set<int> openFds;
    // Maps minus unmaps: a leak leaves it above 0, and a second release of the same mapping takes
    // it to -1.
    int mapped = 0;

    int openAt(int dirFd, const char *name, int flags, mode_t mode) override
    {
        if (fails("open"))
            return -1;
        const int fd = OneInstanceSystem::openAt(dirFd, name, flags, mode);
        if (fd >= 0)
            openFds.insert(fd);
        return fd;
    }
    int ftruncate(int fd, off_t length) override
    {
        return fails("ftruncate") ? -1 : OneInstanceSystem::ftruncate(fd, length);
    }
    int flock(int fd, int operation) override
    {
        return fails("flock") ? -1 : OneInstanceSystem::flock(fd, operation);
    }
    void *mmap(size_t length, int fd) override
    {
        if (fails("mmap"))
            return MAP_FAILED;
        void *address = OneInstanceSystem::mmap(length, fd);
        if (address != MAP_FAILED)
            ++mapped;
        return address;
    }
    int munmap(void *address, size_t length) override
    {
        --mapped;
        return OneInstanceSystem::munmap(address, length);
    }
    int close(int fd) override
    {
        openFds.erase(fd);
        return OneInstanceSystem::close(fd);
    }
    bool removeServer(const QString &name) override
    {
        return !fails("class") && OneInstanceSystem::removeServer(name);
    }
    bool listen(ActivationServer &server, const QString &name) override
    {
        return !fails("listen") && OneInstanceSystem::listen(server, name);
    }

private:
    // The chosen step fails on every call, not just the first. errno is set here because the
    // guard's error text carries its number, as after a real failure.
    bool fails(const char *step)
    {
        if (failingStep != step)
            return false;
        errno = failingErrno;
        return true;
    }
};

// A socket file left behind by a process that never closed its server.
void leaveSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(name.size() < int(sizeof address.sun_path));
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    // bind() creates the socket file and close() does not remove it, which is just what a crashed
    // copy leaves.
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    ::close(fd);
}

} // namespace

class OneInstanceTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondCopyActivatesFirst();
    void channelIsPrivate();
    void commandLineInBlock_data();
    void commandLineInBlock();
    void failures_data();
    void failures();
    void tearDownReleasesEverything();
    void staleChannelsRemoved();
    void silentConnectionsDoNotBlockTheChannel();

private:
    QByteArray readBlock() const;
    void writeBlock(const QByteArray &bytes) const;
    bool lockIsFree() const;
    QString blockPath() const
    {
        return m_dir->filePath(QString::fromLatin1(OneInstance::kBlockName));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void OneInstanceTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to be set before a test makes its guards, which find their block through it.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
}

void OneInstanceTest::cleanup()
{
    m_dir.reset();
}

QByteArray OneInstanceTest::readBlock() const
{
    QFile file(blockPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void OneInstanceTest::writeBlock(const QByteArray &bytes) const
{
    QFile file(blockPath());
    // WriteOnly cuts the file to nothing first, so this is for use before a guard has the block
    // mapped.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

bool OneInstanceTest::lockIsFree() const
{
    // A flock belongs to the open file, so this separate open() conflicts with a guard's lock even
    // within one process.
    const int fd = ::open(QFile::encodeName(blockPath()).constData(), O_RDWR | O_CLOEXEC);
    // No block means no lock to hold, as when the guard's own open was made to fail; any other
    // error counts as held.
    if (fd < 0)
        return errno == ENOENT;
    // LOCK_NB answers at once instead of waiting for the holder; closing the descriptor gives back
    // a lock taken here.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Two guards in one process hold separate open files, so the second one
// meets the first one's lock just as another process would.
void OneInstanceTest::secondCopyActivatesFirst()
{
    OneInstance first;
    QCOMPARE(first.claim("miravel"), OneInstance::Role::FirstCopy);
    first.listen();
    QSignalSpy activated(&first, &OneInstance::activated);

    const QByteArray block = readBlock();
    QCOMPARE(block.size(), OneInstance::kBlockSize);
    QVERIFY(*reinterpret_cast<const quint32 *>(block.constData()) != 0);

    OneInstance second;
    QCOMPARE(second.claim("/usr/bin/miravel --again"), OneInstance::Role::SecondCopy);
    // The message waits in the socket until the event loop runs, and QTRY_COMPARE runs it while it
    // polls.
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toByteArray(), QByteArray("/usr/bin/miravel --again"));

    // A second copy holds nothing once it has posted.
    OneInstance third;
    QCOMPARE(third.claim("third"), OneInstance::Role::SecondCopy);
    QTRY_COMPARE(activated.count(), 2);
    QCOMPARE(activated.at(1).at(0).toByteArray(), QByteArray("third"));
}

void OneInstanceTest::channelIsPrivate()
{
    OneInstance first;
    first.claim("miravel");
    first.listen();
    const QString name = first.serverName();
    QVERIFY(name.startsWith(m_dir->path() + QStringLiteral("/miravel-%1-").arg(::geteuid())));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(name).constData(), &st) == 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    // 077 covers all group and other bits: mode 0700 gives 0 and passes, 0755 gives 055 and fails.
    QCOMPARE(st.st_mode & 077, mode_t(0));
}

void OneInstanceTest::commandLineInBlock_data()
{
    QTest::addColumn<int>("length");
    // The larger values sit around the limit: 1022 just fits, 1023 is the first to lose a
    // character. Length 0 must still write the NUL.
    for (int length : {0, 1, 1021, 1022, 1023, 5000})
        QTest::addRow("%d characters", length) << length;
}

// The block receives at most 1022 characters and a NUL; the last byte is never written.
void OneInstanceTest::commandLineInBlock()
{
    QFETCH(int, length);
    const char marker = char(0xAB);
    writeBlock(QByteArray(OneInstance::kBlockSize, marker));

    OneInstance first;
    // There is no listen() in this test, so the id stays 0 and the second copy still has to leave
    // its text.
    QCOMPARE(first.claim("miravel"), OneInstance::Role::FirstCopy);
    // The first copy clears the id a copy that ended before left there.
    QCOMPARE(readBlock().left(4), QByteArray(4, '\0'));

    QByteArray commandLine(length, 'x');
    for (int i = 0; i < length; ++i)
        commandLine[i] = char('a' + i % 26);
    OneInstance second;
    QCOMPARE(second.claim(commandLine), OneInstance::Role::SecondCopy);

    const QByteArray block = readBlock();
    QCOMPARE(block.size(), OneInstance::kBlockSize);
    const int written = std::min(length, OneInstance::kMaxCommandLine);
    QCOMPARE(block.mid(4, written), commandLine.left(written));
    QCOMPARE(block.at(4 + written), '\0');
    // Everything after the NUL keeps the marker. Length 1 puts the NUL at 5 and leaves 1022 marked
    // bytes; length 1022 puts it at 1026 and leaves one.
    QCOMPARE(block.mid(5 + written), QByteArray(OneInstance::kBlockSize - 5 - written, marker));
    QCOMPARE(block.at(1027), marker);
}

void OneInstanceTest::failures_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");

    // Each number in the text is the Linux value of the errno beside it, so EACCES must come out
    // as 13.
    QTest::newRow("open") << QByteArray("open") << EACCES
                          << QStringLiteral("OneInstance failed to create file mapping, Error #13");
    QTest::newRow("size") << QByteArray("ftruncate") << ENOSPC
                          << QStringLiteral("OneInstance failed to create file mapping, Error #28");
    QTest::newRow("lock") << QByteArray("flock") << ENOLCK
                          << QStringLiteral("OneInstance failed to create file mapping, Error #37");
    QTest::newRow("map") << QByteArray("mmap") << ENOMEM
                         << QStringLiteral("OneInstance failed to map file view, Error #12");
    QTest::newRow("class") << QByteArray("class") << EBUSY
                           << QStringLiteral(
                                  "OneInstance failed to create window class, Error #16");
    QTest::newRow("listen") << QByteArray("listen") << EADDRINUSE
                            << QStringLiteral("OneInstance failed to create window, Error #98");
}

// Each failing step gives its text with the errno of the failure, and the
// guard has released whatever it had set up before the error reaches the caller.
void OneInstanceTest::failures()
{
    QFETCH(QByteArray, step);
    QFETCH(int, error);
    QFETCH(QString, text);

    // Declared before the guard, which keeps a reference to it and so must be destroyed first.
    CountingSystem system;
    system.failingStep = step;
    system.failingErrno = error;
    OneInstance guard(system);
    QString raised;
    try {
        guard.claim("miravel");
        guard.listen();
    } catch (const OneInstanceError &failure) {
        raised = failure.text();
    }
    QCOMPARE(raised, text);
    // The guard still exists at this point, so the release came with the failure and not from the
    // destructor.
    QVERIFY(system.openFds.empty());
    QCOMPARE(system.mapped, 0);
    QVERIFY(lockIsFree());
    // QDir::System lists sockets, so a channel left behind shows up. The block itself is a regular
    // file, is not listed and may stay.
    const QStringList left =
        QDir(m_dir->path()).entryList(QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));

    // Nothing is released twice.
    guard.tearDown();
    QCOMPARE(system.mapped, 0);
}

void OneInstanceTest::tearDownReleasesEverything()
{
    CountingSystem system;
    OneInstance guard(system);
    guard.claim("miravel");
    guard.listen();
    const QString name = guard.serverName();
    QVERIFY(QFile::exists(name));
    QVERIFY(!lockIsFree());

    guard.tearDown();
    QVERIFY(system.openFds.empty());
    QCOMPARE(system.mapped, 0);
    QVERIFY(lockIsFree());
    QVERIFY(!QFile::exists(name));
    // The file outlives the guard, so a leftover id would send the next second copy to a closed
    // channel.
    QCOMPARE(readBlock().left(4), QByteArray(4, '\0'));

    // The next start is a first copy again.
    OneInstance next;
    QCOMPARE(next.claim("miravel"), OneInstance::Role::FirstCopy);
}

// Channels of copies that ended without closing them go; nothing else does.
void OneInstanceTest::staleChannelsRemoved()
{
    // For user 1000 the names are miravel-1000-4242, miravel-1001-4242 and miravel-1000-x1: only
    // the first has both the user's own number and a numeric id, and only it may go.
    const QString prefix = QStringLiteral("miravel-%1-").arg(::geteuid());
    const QString stale = m_dir->filePath(prefix + QStringLiteral("4242"));
    const QString otherUser =
        m_dir->filePath(QStringLiteral("miravel-%1-4242").arg(::geteuid() + 1));
    const QString notAnId = m_dir->filePath(prefix + QStringLiteral("x1"));
    leaveSocket(stale);
    leaveSocket(otherUser);
    leaveSocket(notAnId);

    OneInstance guard;
    guard.claim("miravel");
    guard.listen();
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(otherUser));
    QVERIFY(QFile::exists(notAnId));

    // A second copy still reaches the new channel.
    QSignalSpy activated(&guard, &OneInstance::activated);
    OneInstance second;
    QCOMPARE(second.claim("again"), OneInstance::Role::SecondCopy);
    QTRY_COMPARE(activated.count(), 1);
}

// Connections that never send their bytes are held up to a limit and then
// dropped, oldest first: they cannot use up the program's files, and a
// genuine second copy still gets through.
void OneInstanceTest::silentConnectionsDoNotBlockTheChannel()
{
    OneInstance first;
    first.claim("miravel");
    first.listen();
    QSignalSpy activated(&first, &OneInstance::activated);
    const QByteArray name = QFile::encodeName(first.serverName());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), name.size());
    const auto closedByServer = [](int fd) {
        char byte;
        // recv() returns 0 once the other end has closed; while the connection is open and silent
        // it returns -1 at once.
        return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    };
    // A connection that finds the queue full is tried again once the
    // server's loop has taken the waiting ones in.
    const auto connected = [&address](int fd) {
        // QTRY_VERIFY evaluates its expression again after it has held, and a repeated connect()
        // on a connected socket fails with EISCONN, which therefore counts as success.
        return ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ||
               errno == EISCONN;
    };
    std::vector<int> silent;
    for (int k = 0; k < 2 * ActivationServer::kMaxConnections; ++k) {
        // Non-blocking, because the server runs in this same thread: a connect() waiting on a full
        // queue would stop the loop that empties it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        QVERIFY(fd >= 0);
        silent.push_back(fd);
        QTRY_VERIFY(connected(fd));
    }
    // The second batch pushes the first out, oldest first; nothing is heard.
    for (int k = 0; k < ActivationServer::kMaxConnections; ++k)
        QTRY_VERIFY2(closedByServer(silent[k]), qPrintable(QString::number(k)));
    QCOMPARE(activated.count(), 0);
    OneInstance second;
    QCOMPARE(second.claim("/usr/bin/miravel --again"), OneInstance::Role::SecondCopy);
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toByteArray(), QByteArray("/usr/bin/miravel --again"));
    const int kept = ActivationServer::kMaxConnections - 1; // the genuine one took a place
    // With a limit of N there are 2N silent sockets and N - 1 keep their place, so indexes 0 to N
    // are closed and N + 1 to 2N - 1 are still open.
    for (int k = 0; k < int(silent.size()); ++k)
        QVERIFY2(closedByServer(silent[k]) == (k < int(silent.size()) - kept),
                 qPrintable(QString::number(k)));
    for (int fd : silent)
        ::close(fd);
}

QTEST_GUILESS_MAIN(OneInstanceTest)
#include "one_instance_test.moc"
