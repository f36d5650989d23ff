/*
 * Opens the directory for this user's runtime files and returns its descriptor together with its
 * path. The directory named by the environment is tried first; when it is refused, control falls
 * through to a per-user directory under the fallback parent, so the caller sees the errno of that
 * second attempt. Both attempts open first and then check the descriptor with fstat(), so the
 * checks describe the very directory that is returned.
 */
#include "app/runtime_dir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openDirectory(const QByteArray &path)
{
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The user's own runtime directory, or -1 when it is not one to trust.
int openXdgDir(const QByteArray &path, uid_t uid)
{
    if (!path.startsWith('/'))
        return -1;
    const int fd = openDirectory(path);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openPrivateDir(const QByteArray &path, uid_t uid)
{
    // EEXIST is no failure here: created only records whether this call made the directory and so
    // may correct its mode.
    const bool created = ::mkdir(path.constData(), 0700) == 0;
    if (!created && errno != EEXIST)
        return -1;
    const int fd = openDirectory(path);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // close() may set errno itself, so the reason from fstat() is kept across it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // A directory made just now may have lost bits to the umask; one that
    // was already there must already be private.
    if (created && st.st_uid == uid && (st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) == 0)
        st.st_mode = (st.st_mode & ~07777) | 0700;
    // 07777 takes in the setuid, setgid and sticky bits, so 0701 and 02700 both fail.
    if (!S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 07777) != 0700) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

} // namespace

RuntimeDir openRuntimeDir(const QByteArray &xdgRuntimeDir, const QByteArray &fallbackParent,
                          uid_t uid)
{
    RuntimeDir dir;
    if (!xdgRuntimeDir.isEmpty()) {
        dir.fd = openXdgDir(xdgRuntimeDir, uid);
        if (dir.fd >= 0) {
            dir.path = xdgRuntimeDir;
            // The size check keeps "/" itself; "/run/user/1000//" becomes "/run/user/1000".
            while (dir.path.size() > 1 && dir.path.endsWith('/'))
                dir.path.chop(1);
            return dir;
        }
    }
    dir.path = fallbackParent + "/miravel-" + QByteArray::number(uid);
    dir.fd = openPrivateDir(dir.path, uid);
    return dir;
}

RuntimeDir openUserRuntimeDir()
{
    const char *xdg = std::getenv("XDG_RUNTIME_DIR");
    return openRuntimeDir(QByteArray(xdg ? xdg : ""), QByteArrayLiteral("/tmp"), ::geteuid());
}
