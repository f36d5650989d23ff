// A stand-in program for the single-instance tests: it starts exactly like
// Miravel (runProgram), with one plain window instead of Miravel's. Its
// standard output tells the tests what happened:
//   "first"                      this process is the first copy
//   "activated <command line>"   a second copy asked for the front
//   "Application Error: <text>"  the start-up failed
//   "lock free" / "lock held"    after a failure: whether the block's lock
//                                 could be taken again in this process
// It quits when its standard input ends or reads "quit".
//
// --fail=<step> makes one system call of the guard fail with a fixed errno:
// open (EACCES), ftruncate (ENOSPC), flock (ENOLCK), mmap (ENOMEM),
// class (EBUSY, removing a channel name), listen (EADDRINUSE).

#include "app/one_instance.h"
#include "app/runtime_dir.h"
#include "app/start_up.h"
#include "platform/dialogs/recording_dialogs.h"

#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class FailingSystem : public OneInstanceSystem
{
public:
    explicit FailingSystem(QByteArray step) : m_step(std::move(step)) {}

    int openAt(int dirFd, const char *name, int flags, mode_t mode) override
    {
        return fails("open", EACCES) ? -1 : OneInstanceSystem::openAt(dirFd, name, flags, mode);
    }
    int ftruncate(int fd, off_t length) override
    {
        return fails("ftruncate", ENOSPC) ? -1 : OneInstanceSystem::ftruncate(fd, length);
    }
    int flock(int fd, int operation) override
    {
        return fails("flock", ENOLCK) ? -1 : OneInstanceSystem::flock(fd, operation);
    }
    void *mmap(size_t length, int fd) override
    {
        return fails("mmap", ENOMEM) ? MAP_FAILED : OneInstanceSystem::mmap(length, fd);
    }
    bool removeServer(const QString &name) override
    {
        return !fails("class", EBUSY) && OneInstanceSystem::removeServer(name);
    }
    bool listen(ActivationServer &server, const QString &name) override
    {
        return !fails("listen", EADDRINUSE) && OneInstanceSystem::listen(server, name);
    }

private:
    bool fails(const char *step, int error) const
    {
        if (m_step != step)
            return false;
        errno = error;
        return true;
    }

    QByteArray m_step;
};

class Probe : public Program
{
public:
    // The box is recorded, then told on standard output.
    void showStartUpError(const QString &text) override
    {
        m_dialogs.applicationError(text);
        for (const ShownBox &box : m_dialogs.shown()) {
            const QByteArray title =
                box.kind == ShownBox::ApplicationError ? "Application Error" : "Error";
            say(title + ": " + box.text.toLocal8Bit());
        }
    }

    QWidget *createWindows() override
    {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("one_instance_probe"));
        m_input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(m_input.get(), &QSocketNotifier::activated, m_window.get(), [this] {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0 || QByteArray(buffer, n).contains("quit")) {
                m_input->setEnabled(false);
                m_window->close();
            }
        });
        say("first");
        return m_window.get();
    }

    void destroyWindows() override
    {
        m_input.reset();
        m_window.reset();
    }

    void activated(const QByteArray &commandLine) override { say("activated " + commandLine); }

private:
    RecordingDialogs m_dialogs;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QSocketNotifier> m_input;
};

// Whether this process can take the block's lock now.
bool lockIsFree()
{
    const RuntimeDir dir = openUserRuntimeDir();
    if (dir.fd < 0)
        return false;
    const int fd =
        ::openat(dir.fd, OneInstance::kBlockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(dir.fd);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

int main(int argc, char **argv)
{
    QByteArray failingStep;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--fail=", 7) == 0)
            failingStep = argv[i] + 7;
    }
    FailingSystem system(failingStep);
    Probe probe;
    const int exitCode = runProgram(argc, argv, probe, system);
    if (!failingStep.isEmpty())
        say(lockIsFree() ? "lock free" : "lock held");
    return exitCode;
}
