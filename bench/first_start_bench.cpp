// first_start_bench: the first Start after the program starts, against later
// Starts, measured from outside as a learner meets it, by ear:
//   - the recognition test: from the Start click to its first question
//     heard; the test waits 849.7 ms and then speaks it;
//   - the drawing test in timer mode at its default speed: from the Start
//     click to the second kana heard. The first kana is spoken at the click;
//     its answer is revealed 10,200 ms later and stays 2,300 ms, then the
//     second kana is spoken: 12,500 ms, later by whatever the first reveal
//     was late.
// Each round starts Miravel afresh for each test (its own home, settings
// and record), opens the test from the keyboard (xdotool), clicks Start Test
// with the mouse through XTest, and records the PulseAudio null sink
// miravel_test's monitor; a sound is the first 5 ms louder than -50 dBFS.
// Then Stop, and Start again. The click is placed in the recording at the
// moment the X server has taken the button's release (XSync), when the
// button acts; the recorder's own delay is up to about 20 ms. Several builds
// can be measured side by side, taking turns round by round, so a busy
// machine weighs on each alike.
//
//   first_start_bench [--rounds N] LABEL=PATH/TO/miravel [LABEL=PATH ...]
//
// Needs an X display with no other Miravel on it (DISPLAY), xdotool, and the
// sound server of scripts/test-audio.sh. Only the programs it started are
// ended, by their ids. Prints, for each test and build, the median, least
// and most of the first Starts and of the later ones, in ms from the click.
#include "platform/sound/sink_recorder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr int kRate = SinkRecorder::kRate;
constexpr double kHeardDbfs = -50;

struct TestKind
{
    const char *name;
    int menuItem;        // its place in the Tests menu, from 1
    const char *caption; // its window's
    QPoint start;        // Start Test, from the window's top left corner
    int laterStarts;
    int skipMs;   // sounds earlier than this after the click are not the one timed
    int listenMs; // after the click
    double askedMs;
};

const std::array<TestKind, 2> kTests = {{
    {"recognition: first question", 1, "^Kana Recognition$", {324, 286}, 2, 0, 2500, 849.7},
    {"drawing: second kana", 2, "^Kana Drawing Test$", {64, 229}, 1, 5000, 14000, 12500},
}};

void waitMs(int ms)
{
    QEventLoop loop; // the recorder's output keeps arriving meanwhile
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

QString xdotool(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The first visible window of the process whose name matches, waited for up to 20 s.
std::optional<QString> windowOf(qint64 pid, const QString &name)
{
    for (int tries = 0; tries < 200; ++tries) {
        const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--pid"), QString::number(pid),
                                       QStringLiteral("--name"), name});
        if (!found.isEmpty())
            return found.split(QLatin1Char('\n')).first();
        waitMs(100);
    }
    return std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures
{
    std::vector<double> first;
    std::vector<double> later;
    int unheard = 0;
    int failed = 0;
};

struct Build
{
    QString label;
    QString program;
    std::array<Figures, kTests.size()> figures;
};

// One start of Miravel, one test opened and started, stopped and started again.
class Round
{
public:
    Round(const Build &build, const TestKind &test, Figures &figures, Display *display)
        : m_build(build), m_test(test), m_figures(figures), m_display(display)
    {
    }
    ~Round()
    {
        if (m_miravel.state() != QProcess::NotRunning) {
            m_miravel.kill(); // our own child, by its id
            m_miravel.waitForFinished();
        }
    }

    bool run(QString *failure)
    {
        if (!m_recorder.start(failure))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_home.path();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        env.insert(QStringLiteral("PULSE_SINK"), QStringLiteral("miravel_test"));
        m_miravel.setProcessEnvironment(env);
        m_miravel.setWorkingDirectory(home);
        m_miravel.setProgram(m_build.program);
        m_miravel.start();
        const auto study = windowOf(m_miravel.processId(), QStringLiteral("^Miravel"));
        if (!study) {
            *failure = QStringLiteral("no study window from ") + m_build.program;
            return false;
        }
        waitMs(1000);
        // The test from the keyboard: the menu bar, four menus to the right
        // (Tests), down into the menu to the test's item.
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), *study});
        xdotool({QStringLiteral("key"), QStringLiteral("alt")});
        waitMs(200);
        QStringList keys{QStringLiteral("key"), QStringLiteral("Right"), QStringLiteral("Right"),
                         QStringLiteral("Right"), QStringLiteral("Right")};
        for (int item = 0; item < m_test.menuItem; ++item)
            keys << QStringLiteral("Down");
        xdotool(keys);
        waitMs(300);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        const auto window = windowOf(m_miravel.processId(), QString::fromLatin1(m_test.caption));
        if (!window) {
            *failure = QStringLiteral("no window ") + QString::fromLatin1(m_test.caption);
            return false;
        }
        waitMs(1000); // a learner looks at the window before starting
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, Window(window->toULong()), DefaultRootWindow(m_display),
                              m_test.start.x(), m_test.start.y(), &x, &y, &child);
        XTestFakeMotionEvent(m_display, -1, x, y, 0);
        XSync(m_display, False);
        waitMs(300);
        note(m_figures.first, clickToSound());
        for (int start = 0; start < m_test.laterStarts; ++start) {
            clickAt(); // Stop
            waitMs(1500);
            note(m_figures.later, clickToSound());
        }
        return true;
    }

private:
    // A click of the left button; its moment on the monotonic clock is when
    // the server has taken the release.
    qint64 clickAt()
    {
        XTestFakeButtonEvent(m_display, 1, True, 0);
        XSync(m_display, False);
        XTestFakeButtonEvent(m_display, 1, False, 0);
        XSync(m_display, False);
        return SinkRecorder::nowMs();
    }

    // Ms from a click on Start to the sound timed; -1 if it is not heard.
    double clickToSound()
    {
        const qint64 clicked = clickAt();
        waitMs(m_test.listenMs + 200);
        const qsizetype from = m_recorder.frameAt(clicked);
        if (from < 0)
            return -1;
        const qsizetype onset = m_recorder.firstLouder(
            from + m_test.skipMs * kRate / 1000, from + m_test.listenMs * kRate / 1000, kHeardDbfs);
        return onset < 0 ? -1 : 1000.0 * double(onset - from) / kRate;
    }

    void note(std::vector<double> &figures, double ms)
    {
        if (ms < 0)
            ++m_figures.unheard;
        else
            figures.push_back(ms);
    }

    const Build &m_build;
    const TestKind &m_test;
    Figures &m_figures;
    Display *m_display;
    QTemporaryDir m_home;
    SinkRecorder m_recorder;
    QProcess m_miravel;
};

void printFigures(const char *what, const std::vector<double> &d, double askedMs)
{
    if (d.empty()) {
        std::printf("  %-28s none\n", what);
        return;
    }
    const double m = median(d);
    std::printf("  %-28s median %8.1f (%+6.1f)  least %8.1f  most %8.1f  (%zu)\n", what, m,
                m - askedMs, *std::min_element(d.begin(), d.end()),
                *std::max_element(d.begin(), d.end()), d.size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 5;
    std::vector<Build> builds;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--rounds") && i + 1 < args.size()) {
            rounds = std::max(1, args[++i].toInt());
        } else if (args[i].contains(QLatin1Char('='))) {
            const qsizetype eq = args[i].indexOf(QLatin1Char('='));
            builds.push_back({args[i].left(eq), args[i].mid(eq + 1), {}});
        }
    }
    if (builds.empty()) {
        std::fprintf(stderr, "usage: first_start_bench [--rounds N] LABEL=PATH/TO/miravel [...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_start_bench: no X display (DISPLAY)\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        for (size_t t = 0; t < kTests.size(); ++t) {
            for (size_t turn = 0; turn < builds.size(); ++turn) {
                Build &build = builds[(turn + size_t(round)) % builds.size()];
                Figures &figures = build.figures[t];
                QString failure;
                Round r(build, kTests[t], figures, display);
                if (!r.run(&failure)) {
                    ++figures.failed;
                    std::fprintf(stderr, "first_start_bench: %s: %s\n", qPrintable(build.label),
                                 qPrintable(failure));
                }
            }
        }
    }
    XCloseDisplay(display);
    std::printf("Start click to the sound timed, ms (against the time asked), %d rounds\n", rounds);
    for (size_t t = 0; t < kTests.size(); ++t) {
        std::printf("%s, %.1f ms asked\n", kTests[t].name, kTests[t].askedMs);
        for (const Build &build : builds) {
            const Figures &f = build.figures[t];
            std::printf(" %s (%s)\n", qPrintable(build.label), qPrintable(build.program));
            printFigures("first Start after the start", f.first, kTests[t].askedMs);
            printFigures("later Starts", f.later, kTests[t].askedMs);
            if (f.unheard || f.failed)
                std::printf("  %d not heard within %d ms, %d rounds failed\n", f.unheard,
                            kTests[t].listenMs, f.failed);
        }
    }
    return 0;
}
