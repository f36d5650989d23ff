// session_bench: Miravel's start and a learner's session, run inside the
// program as it starts (the same start-up, the same windows, the production
// services), measuring from inside:
//   - resident memory 1.5 s after the start and after every window has been opened;
//   - processor time (all threads, from the process's CPU clock) while idle,
//     during a stroke animation loop, a recognition test and a drawing test
//     in timer mode, as a percentage of one core over the phase's wall time;
//   - the real interval between stroke animation frames, against 849.7 ms;
//   - how late the tests' timed waits run against their deadlines.
// What is made once, at its first use (the audio module, the stroke models),
// is made and timed before the phase that would first use it.
// Every timed step of the windows goes through the production QtScheduler;
// the bench wraps it only to note when each step was due and when it ran.
//
//   session_bench [--quick]
// Prints one "key value ..." line per figure. Runs in the directory it is
// started from (it writes kana.ini there, as Miravel does).
#include "about/about.h"
#include "app/miravel_program.h"
#include "app/program_windows.h"
#include "catalogue/kana_catalogue.h"
#include "platform/help/help_viewer_on_demand.h"
#include "platform/help/help_viewer_window.h"
#include "platform/sound/audio_module.h"
#include "platform/time/qt_scheduler.h"
#include "platform/widgets/slide_bar.h"
#include "quiz/drawing/draw.h"
#include "quiz/recognition/testr.h"
#include "strokecheck/stroke_templates.h"
#include "study/main_form.h"
#include "tables/table.h"
#include "tables/table2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numeric>
#include <vector>

namespace {

double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// A figure of /proc/self/status in kB ("VmRSS", "RssAnon", "RssFile"), or -1.
long statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

long residentKb()
{
    return statusKb("VmRSS");
}

struct Stats
{
    int count = 0;
    double mean = 0, sd = 0, min = 0, max = 0;
};

Stats statsOf(const std::vector<double> &values)
{
    Stats s;
    s.count = int(values.size());
    if (values.empty())
        return s;
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / s.count;
    double squares = 0;
    for (double v : values)
        squares += (v - s.mean) * (v - s.mean);
    s.sd = s.count > 1 ? std::sqrt(squares / (s.count - 1)) : 0;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    s.min = *lo;
    s.max = *hi;
    return s;
}

// The production scheduler, noting for each step when it was due and when it ran.
class TimingScheduler : public Scheduler
{
public:
    explicit TimingScheduler(QtScheduler &inner) : m_inner(inner) {}

    double nowMs() const override { return m_inner.nowMs(); }
    TaskId schedule(QObject *context, double delayMs, std::function<void()> task) override
    {
        const double due = m_inner.nowMs() + std::max(0.0, delayMs);
        return m_inner.schedule(context, delayMs, [this, due, task = std::move(task)] {
            if (m_noting && due > m_inner.nowMs() - 60000)
                m_lateness.push_back(m_inner.nowMs() - due);
            task();
        });
    }
    void cancel(TaskId id) override { m_inner.cancel(id); }

    void note(bool on) { m_noting = on; }
    std::vector<double> takeLateness() { return std::exchange(m_lateness, {}); }

private:
    QtScheduler &m_inner;
    bool m_noting = false;
    std::vector<double> m_lateness;
};

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The processor time the window thread spends painting: delivering the
// events that paint widgets and put them on the screen (UpdateRequest,
// Paint, Expose), each timed as a whole, nested ones inside it.
class PaintMeter : public QObject
{
public:
    double paintMs() const { return m_paintMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (m_inside || (type != QEvent::UpdateRequest && type != QEvent::Paint &&
                         type != QEvent::Expose && type != QEvent::UpdateLater))
            return false;
        m_inside = true;
        const double start = threadCpuMs();
        QCoreApplication::sendEvent(watched, event); // this filter lets it through now
        m_paintMs += threadCpuMs() - start;
        m_inside = false;
        return true;
    }

private:
    bool m_inside = false;
    double m_paintMs = 0;
};

// A phase of the session: the processor time it used over its wall time;
// of it, the window thread's (made on it) and the part spent painting.
class Phase
{
public:
    Phase(const Clock &clock, const PaintMeter &paint)
        : m_clock(clock), m_paint(paint), m_wall(clock.nowMs()), m_cpu(processCpuMs()),
          m_threadCpu(threadCpuMs()), m_paintMs(paint.paintMs())
    {
    }
    double seconds() const { return (m_clock.nowMs() - m_wall) / 1e3; }
    double cpuPercent() const { return percentOfWall(processCpuMs() - m_cpu); }
    double paintPercent() const { return percentOfWall(m_paint.paintMs() - m_paintMs); }
    double windowThreadPercent() const { return percentOfWall(threadCpuMs() - m_threadCpu); }

private:
    double percentOfWall(double ms) const
    {
        return 100.0 * ms / std::max(1.0, m_clock.nowMs() - m_wall);
    }

    const Clock &m_clock;
    const PaintMeter &m_paint;
    double m_wall;
    double m_cpu;
    double m_threadCpu;
    double m_paintMs;
};

class Session : public MiravelProgram
{
public:
    explicit Session(bool quick) : m_quick(quick) {}

    QWidget *createWindows() override
    {
        m_startMs = m_qt.nowMs();
        QCoreApplication::instance()->installEventFilter(&m_paintMeter);
        QWidget *study = MiravelProgram::createWindows();
        // The bench's own steps go to the production scheduler directly, unnoted.
        m_qt.schedule(nullptr, 1500, [this] { afterStart(); });
        return study;
    }

protected:
    // Every timed step of the windows goes through the production scheduler, noted.
    Scheduler &scheduler() override { return m_scheduler; }
    // The settings and the progress record in the directory the bench runs in.
    QString progressDirectory() const override
    {
        return QDir::currentPath() + QStringLiteral("/progress");
    }

private:
    TForm1 &study() { return windows().study(); }
    void after(double ms, std::function<void()> step)
    {
        m_qt.schedule(nullptr, ms, std::move(step));
    }

    void afterStart()
    {
        std::printf("rss_start_kb %ld anon %ld file %ld\n", residentKb(), statusKb("RssAnon"),
                    statusKb("RssFile"));
        std::fflush(stdout);
        auto phase = std::make_shared<Phase>(m_qt, m_paintMeter);
        after(m_quick ? 5000 : 10000, [this, phase] {
            std::printf("cpu_idle %.3f s %.1f paint %.3f thread %.3f\n", phase->cpuPercent(),
                        phase->seconds(), phase->paintPercent(), phase->windowThreadPercent());
            startAnimationLoop();
        });
    }

    // The stroke animation of the kana with the most frames, started again
    // as soon as it ends, until enough frames have been shown.
    void startAnimationLoop()
    {
        GridCell longest{1, 1};
        for (int index = 1; index <= KanaCatalogue::kCells; ++index) {
            const GridCell cell = GridCell::fromIndex(index);
            if (KanaCatalogue::lastFrame(cell, Syllabary::Hiragana) >
                KanaCatalogue::lastFrame(longest, Syllabary::Hiragana))
                longest = cell;
        }
        study().selectKana(longest);
        m_framesWanted = m_quick ? 20 : 100;
        m_phase = std::make_unique<Phase>(m_qt, m_paintMeter);
        // Each frame is timed from the frame before it, the first of an
        // animation from the click that started it.
        m_frameConnection = QObject::connect(&study(), &TForm1::displayChanged, &study(), [this] {
            const double now = m_qt.nowMs();
            m_frameIntervals.push_back(now - m_previousMs);
            m_previousMs = now;
            if (int(m_frameIntervals.size()) >= m_framesWanted) {
                QObject::disconnect(m_frameConnection);
                after(0, [this] { endAnimationLoop(); });
                return;
            }
            after(0, [this] {
                if (!study().isAnimating())
                    clickAnimate();
            });
        });
        clickAnimate();
    }

    void clickAnimate()
    {
        study().ImageAnimateClick();
        m_previousMs = m_qt.nowMs();
    }

    void endAnimationLoop()
    {
        std::printf("cpu_animation %.3f s %.1f paint %.3f thread %.3f\n", m_phase->cpuPercent(),
                    m_phase->seconds(), m_phase->paintPercent(), m_phase->windowThreadPercent());
        const Stats frames = statsOf(m_frameIntervals);
        std::printf("frames %d mean %.3f sd %.3f min %.3f max %.3f\n", frames.count, frames.mean,
                    frames.sd, frames.min, frames.max);
        std::fflush(stdout);
        // A last frame may still be due: the windows are opened once it has shown.
        after(2 * TForm1::kFrameDelayMs, [this] { openEveryWindow(); });
    }

    // Resident memory now, noted as what the step before it left.
    void noteMemory(const char *after)
    {
        std::printf("rss_after %s %ld anon %ld file %ld\n", after, residentKb(),
                    statusKb("RssAnon"), statusKb("RssFile"));
        std::fflush(stdout);
    }

    // The kana table, the yoo-on table, the about window and the help, each
    // opened and closed as a learner would.
    void openEveryWindow()
    {
        noteMemory("animation");
        study().ImageTableLookupClick();
        after(1000, [this] {
            windows().kanaTable().close();
            after(500, [this] {
                noteMemory("kana_table");
                study().YooOnTable1Click();
                after(1500, [this] {
                    windows().yooOnTable().close();
                    after(500, [this] {
                        noteMemory("yoo_on_table");
                        study().AboutthisProgram1Click();
                        after(3000, [this] {
                            windows().about().close();
                            after(500, [this] {
                                noteMemory("about");
                                study().HelpTopics1Click();
                                after(1000, [this] {
                                    if (help().window())
                                        help().window()->close();
                                    after(500, [this] {
                                        noteMemory("help");
                                        startRecognitionTest();
                                    });
                                });
                            });
                        });
                    });
                });
            });
        });
    }

    // A recognition test of 25 questions (5 with --quick) with its time
    // limit on: each question answered 0.7 s after it is asked, every fifth
    // one wrongly.
    void startRecognitionTest()
    {
        // Made once, at the first sound or tone: timed here, apart from the test.
        const double loading = threadCpuMs();
        audio().soundPlayer();
        audio().tones();
        std::printf("once audio_module_ms %.1f\n", threadCpuMs() - loading);
        study().Recognition1Click();
        TFormRecognize &test = windows().recognition();
        test.findChild<QCheckBox *>(QStringLiteral("CheckTimer"))->setChecked(true);
        test.findChild<TSlideBar *>(QStringLiteral("RxSlider1"))->setPosition(15);
        test.findChild<TSlideBar *>(QStringLiteral("RxSLider2"))->setPosition(m_quick ? 5 : 25);
        m_phase = std::make_unique<Phase>(m_qt, m_paintMeter);
        m_scheduler.note(true);
        test.findChild<QPushButton *>(QStringLiteral("SPStart"))->click();
        after(100, [this] { answerQuestions(); });
    }

    void answerQuestions()
    {
        TFormRecognize &test = windows().recognition();
        if (!test.isTestRunning()) {
            m_scheduler.note(false);
            std::printf("cpu_recognition %.3f s %.1f questions %d paint %.3f thread %.3f\n",
                        m_phase->cpuPercent(), m_phase->seconds(), m_questionsAnswered,
                        m_phase->paintPercent(), m_phase->windowThreadPercent());
            const Stats waits = statsOf(m_scheduler.takeLateness());
            std::printf("waits_recognition %d mean %.3f sd %.3f max %.3f\n", waits.count,
                        waits.mean, waits.sd, waits.max);
            std::fflush(stdout);
            test.close();
            after(500, [this] {
                noteMemory("recognition");
                startDrawingTest();
            });
            return;
        }
        if (test.isAsking() && test.questionNo() != m_questionSeen) {
            m_questionSeen = test.questionNo();
            after(700, [this] { answer(); });
            return;
        }
        after(100, [this] { answerQuestions(); });
    }

    void answer()
    {
        TFormRecognize &test = windows().recognition();
        if (test.isAsking()) {
            const bool wrong = test.questionNo() % 5 == 0;
            for (int cell = 1; cell <= AnswerGrid::kCells; ++cell) {
                if ((test.cellKana(cell) == test.currentRomaji()) != wrong)
                    continue;
                const QByteArray slot = (cell <= 5 ? QByteArray("Btn") : QByteArray("btn")) +
                                        QByteArray::number(cell) + "Click";
                QMetaObject::invokeMethod(&test, slot.constData());
                ++m_questionsAnswered;
                break;
            }
        }
        answerQuestions();
    }

    // A drawing test in timer mode at the shortest reveal delay, 10 kana (3
    // with --quick), nothing drawn: the test's own steps alone.
    void startDrawingTest()
    {
        // Made once, at the first drawing graded: timed here, apart from the test.
        const double making = threadCpuMs();
        StrokeTemplates::builtIn();
        std::printf("once stroke_models_ms %.1f\n", threadCpuMs() - making);
        study().DrawingTest1Click();
        TFormDraw &test = windows().drawing();
        test.findChild<QCheckBox *>(QStringLiteral("CheckTimer"))->setChecked(true);
        test.findChild<TSlideBar *>(QStringLiteral("SliderSpeed"))->setPosition(1);
        test.findChild<TSlideBar *>(QStringLiteral("SliderKana"))->setPosition(m_quick ? 3 : 10);
        m_phase = std::make_unique<Phase>(m_qt, m_paintMeter);
        m_scheduler.note(true);
        test.findChild<QPushButton *>(QStringLiteral("SPStart"))->click();
        m_kanaShown = m_quick ? 3 : 10;
        after(200, [this] { waitForDrawingTest(); });
    }

    void waitForDrawingTest()
    {
        TFormDraw &test = windows().drawing();
        if (test.isTestRunning()) {
            after(200, [this] { waitForDrawingTest(); });
            return;
        }
        m_scheduler.note(false);
        std::printf("cpu_drawing %.3f s %.1f kana %d paint %.3f thread %.3f\n",
                    m_phase->cpuPercent(), m_phase->seconds(), m_kanaShown, m_phase->paintPercent(),
                    m_phase->windowThreadPercent());
        const Stats waits = statsOf(m_scheduler.takeLateness());
        std::printf("waits_drawing %d mean %.3f sd %.3f max %.3f\n", waits.count, waits.mean,
                    waits.sd, waits.max);
        test.close();
        after(2000, [this] {
            std::printf("rss_session_kb %ld anon %ld file %ld\n", residentKb(), statusKb("RssAnon"),
                        statusKb("RssFile"));
            std::printf("session_s %.1f\n", (m_qt.nowMs() - m_startMs) / 1e3);
            std::fflush(stdout);
            study().close();
        });
    }

    const bool m_quick;
    PaintMeter m_paintMeter;
    QtScheduler m_qt;
    TimingScheduler m_scheduler{m_qt};
    double m_startMs = 0;

    std::unique_ptr<Phase> m_phase;
    QMetaObject::Connection m_frameConnection;
    int m_framesWanted = 0;
    double m_previousMs = 0;
    std::vector<double> m_frameIntervals;
    int m_questionSeen = -1;
    int m_questionsAnswered = 0;
    int m_kanaShown = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    Session session(quick);
    return runProgram(argc, argv, session);
}
