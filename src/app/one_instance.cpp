#include "app/one_instance.h"

#include "app/activation_channel.h"
#include "app/runtime_dir.h"

#include <QDir>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The failure texts, one per set-up step, in the order the steps run.
constexpr char kCreateFileMapping[] = "OneInstance failed to create file mapping";
constexpr char kMapFileView[] = "OneInstance failed to map file view";
constexpr char kCreateWindowClass[] = "OneInstance failed to create window class";
constexpr char kCreateWindow[] = "OneInstance failed to create window";

} // namespace

OneInstanceError::OneInstanceError(const QString &text)
    : std::runtime_error(text.toStdString()), m_text(text)
{
}

OneInstance::OneInstance(OneInstanceSystem &system, QObject *parent)
    : QObject(parent), m_system(system)
{
}

OneInstance::~OneInstance()
{
    tearDown();
}

OneInstance::Role OneInstance::claim(const QByteArray &commandLine)
{
    errno = 0;
    openBlock();

    // Whoever holds the lock is the first copy; the kernel takes it back
    // when that process ends, so a crashed copy never blocks a later one.
    bool first = true;
    if (m_system.flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            fail(kCreateFileMapping);
        first = false;
    }

    void *block = m_system.mmap(kBlockSize, m_fd);
    if (block == MAP_FAILED)
        fail(kMapFileView);
    m_block = static_cast<unsigned char *>(block);

    if (first) {
        // Whatever id a copy that ended before left there is stale.
        publishId(0);
        return Role::FirstCopy;
    }

    writeCommandLine(commandLine);
    if (const quint32 id = publishedId())
        ActivationChannel::post(ActivationChannel::serverName(m_runtimeDir, ::geteuid(), id));
    tearDown();
    return Role::SecondCopy;
}

void OneInstance::listen()
{
    // Only this user may connect.
    m_server = new ActivationServer(this);
    do {
        m_id = QRandomGenerator::system()->generate();
    } while (m_id == 0);
    removeStaleServers();

    if (!m_system.listen(*m_server, serverName()))
        fail(kCreateWindow);
    connect(m_server, &ActivationServer::activated, this,
            [this] { emit activated(blockIsWhole() ? readCommandLine() : QByteArray()); });
    publishId(m_id);
}

void OneInstance::tearDown()
{
    if (m_server) {
        if (m_block && m_id != 0 && blockIsWhole() && publishedId() == m_id)
            publishId(0);
        m_server->close();
        delete m_server;
        m_server = nullptr;
        m_id = 0;
    }
    if (m_block) {
        m_system.munmap(m_block, kBlockSize);
        m_block = nullptr;
    }
    if (m_fd >= 0) {
        m_system.close(m_fd);
        m_fd = -1;
    }
}

QString OneInstance::serverName() const
{
    return ActivationChannel::serverName(m_runtimeDir, ::geteuid(), m_id);
}

void OneInstance::fail(const char *text)
{
    const int code = errno;
    tearDown();
    throw OneInstanceError(QString::asprintf("%s, Error #%d", text, code));
}

void OneInstance::openBlock()
{
    const RuntimeDir dir = openUserRuntimeDir();
    if (dir.fd < 0)
        fail(kCreateFileMapping);
    m_runtimeDir = dir.path;
    m_fd = m_system.openAt(dir.fd, kBlockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int openError = errno;
    ::close(dir.fd);
    errno = openError;
    if (m_fd < 0)
        fail(kCreateFileMapping);

    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        fail(kCreateFileMapping);
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        errno = EACCES;
        fail(kCreateFileMapping);
    }
    // Every copy sizes the block before mapping it: a copy may open it
    // between its creation and the first copy's ftruncate, and touching a
    // mapping beyond the end of the file would kill it. The size never
    // shrinks below the block, so no mapping ever loses its pages.
    if (m_system.ftruncate(m_fd, kBlockSize) != 0)
        fail(kCreateFileMapping);
}

bool OneInstance::blockIsWhole() const
{
    // Anyone who can write the file can cut it short under this copy's
    // mapping; reading or writing the mapping beyond the end of the file
    // would then kill this copy (SIGBUS). Sizing it again gives back zeroed
    // pages.
    struct stat st;
    if (::fstat(m_fd, &st) == 0 && st.st_size >= kBlockSize)
        return true;
    return m_system.ftruncate(m_fd, kBlockSize) == 0;
}

void OneInstance::publishId(quint32 id)
{
    std::atomic_ref<quint32>(*reinterpret_cast<quint32 *>(m_block))
        .store(id, std::memory_order_release);
}

quint32 OneInstance::publishedId() const
{
    return std::atomic_ref<quint32>(*reinterpret_cast<quint32 *>(m_block))
        .load(std::memory_order_acquire);
}

void OneInstance::writeCommandLine(const QByteArray &commandLine)
{
    const qsizetype length = std::min<qsizetype>(commandLine.size(), kMaxCommandLine);
    std::memcpy(m_block + kCommandLineOffset, commandLine.constData(), length);
    m_block[kCommandLineOffset + length] = '\0';
}

QByteArray OneInstance::readCommandLine() const
{
    const char *text = reinterpret_cast<const char *>(m_block + kCommandLineOffset);
    return QByteArray(text, qsizetype(::strnlen(text, kBlockSize - kCommandLineOffset)));
}

void OneInstance::removeStaleServers()
{
    // This copy holds the lock, so any channel left in the directory belongs
    // to a copy that ended without closing it; the name about to be used
    // goes too, in case such a copy had the same id.
    const QDir dir(QString::fromLocal8Bit(m_runtimeDir));
    QStringList names{serverName()};
    for (const QString &entry : dir.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (ActivationChannel::isServerName(entry, ::geteuid()))
            names.append(dir.filePath(entry));
    }
    for (const QString &name : std::as_const(names)) {
        if (!m_system.removeServer(name))
            fail(kCreateWindowClass);
    }
}
