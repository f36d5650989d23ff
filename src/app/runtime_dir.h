#pragma once

#include <QByteArray>
#include <sys/types.h>

// The directory holding the instance block and the activation channel:
// $XDG_RUNTIME_DIR when it is an absolute path to a directory of this user
// that no one else may write to, else a private directory miravel-<uid>
// under the fallback parent (/tmp), created with mode 0700. An existing
// private directory is refused unless it is a real directory (not a link)
// of this user with mode exactly 0700.
struct RuntimeDir
{
    int fd = -1;     // opened O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC; -1 when refused
    QByteArray path; // absolute, without a trailing slash
};

// On refusal fd is -1 and errno says why (EACCES for a wrong owner or mode).
RuntimeDir openRuntimeDir(const QByteArray &xdgRuntimeDir, const QByteArray &fallbackParent,
                          uid_t uid);

// The directory this process uses: $XDG_RUNTIME_DIR, else /tmp.
RuntimeDir openUserRuntimeDir();
