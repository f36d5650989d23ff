#pragma once

#include <QString>
#include <cstddef>
#include <sys/types.h>

class ActivationServer;

// The system calls the single-instance guard makes. Each returns what the
// call itself returns and leaves errno as the call left it, so tests can
// make any step fail by overriding it.
class OneInstanceSystem
{
public:
    virtual ~OneInstanceSystem() = default;

    virtual int openAt(int dirFd, const char *name, int flags, mode_t mode);
    virtual int ftruncate(int fd, off_t length);
    virtual int flock(int fd, int operation);
    // Maps length bytes of fd shared, for reading and writing; MAP_FAILED on failure.
    virtual void *mmap(size_t length, int fd);
    virtual int munmap(void *address, size_t length);
    virtual int close(int fd);
    // Removes a channel name a crashed copy left behind; false with errno set on failure.
    virtual bool removeServer(const QString &name);
    // Starts listening on name; false with errno set on failure.
    virtual bool listen(ActivationServer &server, const QString &name);

    // The calls as they are.
    static OneInstanceSystem &real();
};
