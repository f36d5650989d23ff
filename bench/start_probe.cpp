// start_probe: starts a program on the X display and reports, from outside,
// what a user would see of it:
//   - the time from starting its process to the X server mapping its first
//     top-level window, read from the server's MapNotify as it is delivered
//     (the probe watches the root window before it starts the program);
//   - its resident memory (VmRSS, and of it RssAnon) at a given time after the start;
//   - optionally the processor time it used (utime + stime) over a window
//     of wall time, as a percentage of one core.
// The program is then ended by its process id.
//
//   start_probe [--dir DIR] [--rss-at MS] [--cpu FROM_MS TO_MS] -- PROGRAM [ARG...]
// Prints one line: "map_ms <ms> rss_kb <kB> anon_kb <kB> [cpu_pct <percent>]"
// (anon_kb: the part of the resident memory that is the process's own, RssAnon).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void sleepUntil(double ms)
{
    timespec ts{};
    ts.tv_sec = time_t(ms / 1e3);
    ts.tv_nsec = long((ms - double(ts.tv_sec) * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

// A figure of the process's status in kB ("VmRSS", "RssAnon"), or -1.
long statusKb(pid_t pid, const std::string &key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return -1;
}

// utime + stime of the process in clock ticks, or -1.
long long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After the command come the state (field 3) … utime (14) and stime (15).
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = -1, stime = -1;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            utime = std::stoll(field);
        if (number == 15)
            stime = std::stoll(field);
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

// The process that owns a window, from the _NET_WM_PID Qt sets; 0 when unknown.
pid_t windowPid(Display *display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = pid_t(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

int usage()
{
    std::fprintf(stderr, "usage: start_probe [--dir DIR] [--rss-at MS] [--cpu FROM_MS TO_MS] -- "
                         "PROGRAM [ARG...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    std::string dir;
    double rssAt = 1500, cpuFrom = -1, cpuTo = -1;
    int arg = 1;
    for (; arg < argc && std::strcmp(argv[arg], "--") != 0; ++arg) {
        const std::string option = argv[arg];
        if (option == "--dir" && arg + 1 < argc)
            dir = argv[++arg];
        else if (option == "--rss-at" && arg + 1 < argc)
            rssAt = std::atof(argv[++arg]);
        else if (option == "--cpu" && arg + 2 < argc) {
            cpuFrom = std::atof(argv[++arg]);
            cpuTo = std::atof(argv[++arg]);
        } else
            return usage();
    }
    if (arg + 1 >= argc || cpuTo < cpuFrom)
        return usage();
    char **program = argv + arg + 1;

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "start_probe: cannot open the display\n");
        return 1;
    }
    // Every top-level window mapped on the screen is reported from here on.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(127);
        execv(program[0], program);
        _exit(127);
    }

    double mapped = -1;
    bool ended = false;
    int status = 0;
    const double deadline = start + 30000;
    while (mapped < 0 && !ended && nowMs() < deadline) {
        if (!XPending(display)) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // Menus and tips are override-redirect; a program's window is not.
        if (event.type != MapNotify || event.xmap.override_redirect)
            continue;
        const double at = nowMs();
        if (windowPid(display, event.xmap.window) == pid)
            mapped = at;
    }
    XCloseDisplay(display);

    long rss = -1, anon = -1;
    double cpuPercent = -1;
    if (mapped >= 0) {
        sleepUntil(start + rssAt);
        rss = statusKb(pid, "VmRSS");
        anon = statusKb(pid, "RssAnon");
        if (cpuFrom >= 0) {
            sleepUntil(start + cpuFrom);
            const long long before = cpuTicks(pid);
            sleepUntil(start + cpuTo);
            const long long after = cpuTicks(pid);
            const double cpuMs = double(after - before) * 1e3 / double(sysconf(_SC_CLK_TCK));
            cpuPercent = 100.0 * cpuMs / (cpuTo - cpuFrom);
        }
    }
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    if (ended) {
        std::fprintf(stderr, "start_probe: %s ended before it mapped a window\n", program[0]);
        return 1;
    }
    if (mapped < 0) {
        std::fprintf(stderr, "start_probe: %s mapped no window within 30 s\n", program[0]);
        return 1;
    }
    std::printf("map_ms %.2f rss_kb %ld anon_kb %ld", mapped - start, rss, anon);
    if (cpuFrom >= 0)
        std::printf(" cpu_pct %.2f", cpuPercent);
    std::printf("\n");
    return 0;
}
