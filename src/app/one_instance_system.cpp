/*
 * Forwards the guard's steps to the operating system or to ActivationServer and handles no failure
 * itself, so results and errno reach the caller unchanged, while real() hands out one shared
 * instance.
 */
#include "app/one_instance_system.h"

#include "app/activation_channel.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

int OneInstanceSystem::openAt(int dirFd, const char *name, int flags, mode_t mode)
{
    return ::openat(dirFd, name, flags, mode);
}

int OneInstanceSystem::ftruncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int OneInstanceSystem::flock(int fd, int operation)
{
    return ::flock(fd, operation);
}

void *OneInstanceSystem::mmap(size_t length, int fd)
{
    // MAP_SHARED lets every copy see what another one writes to the block.
    return ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
}

int OneInstanceSystem::munmap(void *address, size_t length)
{
    return ::munmap(address, length);
}

int OneInstanceSystem::close(int fd)
{
    return ::close(fd);
}

bool OneInstanceSystem::removeServer(const QString &name)
{
    return ActivationServer::removeServer(name);
}

bool OneInstanceSystem::listen(ActivationServer &server, const QString &name)
{
    // Cleared so that a failure which sets no errno is not reported with an older call's number.
    errno = 0;
    return server.listen(name);
}

OneInstanceSystem &OneInstanceSystem::real()
{
    static OneInstanceSystem system;
    return system;
}
