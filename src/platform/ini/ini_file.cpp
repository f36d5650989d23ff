#include "platform/ini/ini_file.h"

#include "platform/ini/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Nothing near this size is a settings file; it is not read into memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The file's bytes; nothing when it exists but is not a regular file of a
// sensible size that can be read. A symbolic link is not followed: whatever
// it points to is someone else's file. A named pipe is not waited on.
std::optional<QByteArray> readExisting(const QString &fileName)
{
    if (fileName.isEmpty())
        return QByteArray();
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional(QByteArray()) : std::nullopt;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
        return std::nullopt;
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return bytes;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || bytes.size() + n > kMaxFileSize)
            return std::nullopt;
        bytes.append(buffer, n);
    }
}

// At most length characters, never ending in half a surrogate pair.
QString leftWhole(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    return text.left(text[length - 1].isHighSurrogate() ? length - 1 : length);
}

} // namespace

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const std::optional<QByteArray> bytes = readExisting(m_fileName);
    if (!bytes)
        return defaultValue;
    const std::optional<QString> value = IniDocument(*bytes).value(section, key);
    return value ? leftWhole(*value, kMaxValueLength) : defaultValue;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    m_errorString.clear();
    if (!IniDocument::isValidEntry(section, key, value))
        return fail();
    // A file that exists but cannot be read would be lost by rewriting it.
    const std::optional<QByteArray> before = readExisting(m_fileName);
    if (!before)
        return fail();
    IniDocument document(*before);
    document.setValue(section, key, value);
    const QByteArray after = document.bytes();
    if (after == *before && QFileInfo::exists(m_fileName))
        return true;

    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (file.write(after) != after.size()) {
        file.cancelWriting();
        return fail();
    }
    return file.commit() || fail();
}

bool IniFile::fail()
{
    const QString path = QDir::cleanPath(QFileInfo(m_fileName).absoluteFilePath());
    m_errorString = QStringLiteral("Unable to write to %1").arg(path);
    return false;
}
