#include "app/command_line.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QByteArray currentCommandLine()
{
    QByteArray text;
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    // Each argument ends in a NUL; the last one's is dropped, the others become spaces.
    if (text.endsWith('\0'))
        text.chop(1);
    text.replace('\0', ' ');
    return text;
}
