/*
 * Checks the scheduler's firing order, clock, cancellation, context lifetime and event delivery
 * without waiting in real time. A Recorder hands out tasks that log a name and the virtual time at
 * which they ran; a test schedules such tasks or its own lambdas, drives the queue with a run
 * function and compares what happened with the expected order. Clock times are compared with ==
 * because QCOMPARE on doubles allows a tolerance. The lambdas refer to locals of the test, so
 * those must live until the run is over.
 */
#include "platform/time/virtual_scheduler.h"

#include <QObject>
#include <QTest>

namespace {

// One firing: what ran and the virtual time it saw.
struct Firing
{
    QString name;
    double atMs;
};

// Its tasks hold a pointer to it, so a Recorder must stay in place and outlive every run that may
// fire them.
class Recorder
{
public:
    explicit Recorder(VirtualScheduler &scheduler) : m_scheduler(scheduler) {}
    std::function<void()> task(const QString &name)
    {
        // The clock is read when the task fires, not when task() is called. The name is copied,
        // since the caller's string may be a temporary.
        return [this, name] { firings.append({name, m_scheduler.nowMs()}); };
    }
    QStringList names() const
    {
        QStringList result;
        for (const Firing &f : firings)
            result << f.name;
        return result;
    }
    QList<Firing> firings;

private:
    VirtualScheduler &m_scheduler;
};

} // namespace

class VirtualSchedulerTest : public QObject
{
    Q_OBJECT

private slots:
    void firesInTimeOrderAtExactTimes();
    void runForFiresOnlyWhatIsDueAndEndsAtTheLimit();
    void chainedDelaysAddUpExactly();
    void cancelledTasksNeverRun_data();
    void cancelledTasksNeverRun();
    void contextDestructionDropsItsTasks();
    void deferredDeleteIsDeliveredBetweenFirings();
    void postedEventsAreDeliveredBetweenFirings();
    void taskScheduledAtZeroDelayRunsAfterThoseAlreadyDue();
    void runUntilStopsWhenThePredicateHolds();
    void runUntilGivesUpAtTheLimit();
    void runUntilIdleReportsANeverEndingQueue();
};

void VirtualSchedulerTest::firesInTimeOrderAtExactTimes()
{
    VirtualScheduler scheduler;
    Recorder rec(scheduler);
    scheduler.schedule(nullptr, 300, rec.task("a"));
    scheduler.schedule(nullptr, 100, rec.task("b"));
    scheduler.schedule(nullptr, 849.7, rec.task("c"));
    scheduler.schedule(nullptr, 100, rec.task("d"));
    scheduler.schedule(nullptr, 0, rec.task("e"));
    scheduler.schedule(nullptr, -5, rec.task("f")); // a past time means now
    QVERIFY(rec.firings.isEmpty());                 // nothing runs by itself

    QVERIFY(scheduler.runUntilIdle());
    // By due time, then id: e and f at 0 (ids 5 and 6, the delay of -5 raised to 0), b and d at
    // 100 (ids 2 and 4), a at 300, c at 849.7.
    QCOMPARE(rec.names(), QStringList({"e", "f", "b", "d", "a", "c"}));
    const QList<double> expected{0, 0, 100, 100, 300, 849.7};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(rec.firings[i].atMs == expected[i], qPrintable(rec.firings[i].name));
    QVERIFY(scheduler.nowMs() == 849.7);
}

void VirtualSchedulerTest::runForFiresOnlyWhatIsDueAndEndsAtTheLimit()
{
    VirtualScheduler scheduler;
    Recorder rec(scheduler);
    scheduler.schedule(nullptr, 100, rec.task("a"));
    scheduler.schedule(nullptr, 200, rec.task("b"));
    scheduler.schedule(nullptr, 200.5, rec.task("c"));

    // The limit is inclusive: b, due at exactly 200, fires, while c at 200.5 stays queued.
    scheduler.runFor(200);
    QCOMPARE(rec.names(), QStringList({"a", "b"}));
    QVERIFY(scheduler.nowMs() == 200);
    QCOMPARE(scheduler.pendingCount(), 1);
    QVERIFY(scheduler.nextDueMs() == 200.5);

    scheduler.runFor(1000);
    QCOMPARE(rec.names(), QStringList({"a", "b", "c"}));
    // 200 + 1000: the clock goes on to the limit although the last task fired at 200.5.
    QVERIFY(scheduler.nowMs() == 1200);
    QCOMPARE(scheduler.pendingCount(), 0);
    QVERIFY(scheduler.nextDueMs() < 0);
}

void VirtualSchedulerTest::chainedDelaysAddUpExactly()
{
    // A five-minute run of 849.7 ms steps, each scheduled by the one before.
    VirtualScheduler scheduler;
    QList<double> times;
    // The lambda refers to step itself, so step must stay alive as long as a queued copy of it may
    // fire.
    std::function<void()> step = [&] {
        times.append(scheduler.nowMs());
        scheduler.schedule(nullptr, 849.7, step);
    };
    scheduler.schedule(nullptr, 849.7, step);
    scheduler.runFor(5 * 60 * 1000);

    QCOMPARE(times.size(), 353); // 353 × 849.7 = 299,944.1 ms
    double expected = 0;
    for (double t : times) {
        // Adding step by step rounds just as the scheduler's own now + delay does; a product such
        // as 353 × 849.7 could differ in the last bits and fail the exact comparison.
        expected += 849.7;
        QVERIFY(t == expected);
    }
    QVERIFY(scheduler.nowMs() == 300000);
    // The 354th step, due at about 300,793.8, lies past the limit and stays queued.
    QCOMPARE(scheduler.pendingCount(), 1);
}

void VirtualSchedulerTest::cancelledTasksNeverRun_data()
{
    // Who cancels: the test before running, an earlier task, the task itself,
    // or an earlier task cancelling a task scheduled by yet another task.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("before running") << "before" << QStringList({"a"});
    QTest::newRow("by an earlier task at the same time") << "sameTime" << QStringList({"a"});
    QTest::newRow("by itself") << "self" << QStringList({"a", "b"});
    QTest::newRow("a task scheduled by a task") << "scheduledByTask" << QStringList({"a", "b"});
    QTest::newRow("unknown and finished ids") << "unknown" << QStringList({"a", "b"});
}

void VirtualSchedulerTest::cancelledTasksNeverRun()
{
    QFETCH(QString, how);
    QFETCH(QStringList, expected);
    VirtualScheduler scheduler;
    Recorder rec(scheduler);
    // The ids live out here and are captured by reference, because a cancelling task may be
    // created before the id it needs exists.
    Scheduler::TaskId b = 0;
    Scheduler::TaskId c = 0;

    if (how == "before") {
        scheduler.schedule(nullptr, 10, rec.task("a"));
        b = scheduler.schedule(nullptr, 20, rec.task("b"));
        scheduler.cancel(b);
    } else if (how == "sameTime") {
        // This task has the lower id of the two due at 10, so it fires first, and b is still
        // queued when it is cancelled.
        scheduler.schedule(nullptr, 10, [&] {
            rec.task("a")();
            scheduler.cancel(b);
        });
        b = scheduler.schedule(nullptr, 10, rec.task("b"));
    } else if (how == "self") {
        scheduler.schedule(nullptr, 10, rec.task("a"));
        b = scheduler.schedule(nullptr, 20, [&] {
            rec.task("b")();
            // By now b has left the tables, so the call finds nothing and returns.
            scheduler.cancel(b);
        });
    } else if (how == "scheduledByTask") {
        scheduler.schedule(nullptr, 10, [&] {
            rec.task("a")();
            // Due at 10 + 30 = 40, so c is still pending when the task at 20 cancels it.
            c = scheduler.schedule(nullptr, 30, rec.task("c"));
        });
        scheduler.schedule(nullptr, 20, [&] {
            rec.task("b")();
            scheduler.cancel(c);
        });
    } else {
        const Scheduler::TaskId a = scheduler.schedule(nullptr, 10, rec.task("a"));
        // The id a is local to this branch and gone by the time the task runs, hence the copy.
        scheduler.schedule(nullptr, 20, [&, a] {
            rec.task("b")();
            scheduler.cancel(a);
            scheduler.cancel(9999);
        });
    }
    QVERIFY(scheduler.runUntilIdle());
    QCOMPARE(rec.names(), expected);
    QCOMPARE(scheduler.pendingCount(), 0);
}

void VirtualSchedulerTest::contextDestructionDropsItsTasks()
{
    VirtualScheduler scheduler;
    Recorder rec(scheduler);
    auto context = std::make_unique<QObject>();
    scheduler.schedule(context.get(), 10, rec.task("a"));
    scheduler.schedule(context.get(), 20, rec.task("b"));
    scheduler.schedule(nullptr, 30, rec.task("c"));

    scheduler.runFor(15);
    // The destroyed signal cancels b right here, without any run function being called.
    context.reset();
    QCOMPARE(scheduler.pendingCount(), 1); // b went with its context
    QVERIFY(scheduler.runUntilIdle());
    QCOMPARE(rec.names(), QStringList({"a", "c"}));
}

void VirtualSchedulerTest::deferredDeleteIsDeliveredBetweenFirings()
{
    // A window closed by one step is gone before the next step at the same time.
    VirtualScheduler scheduler;
    Recorder rec(scheduler);
    QPointer<QObject> context = new QObject;
    // deleteLater() only posts the deletion. fireNext() delivers it right after this task, and the
    // destroyed signal then takes "late" out of the queue before its turn comes.
    scheduler.schedule(nullptr, 10, [&] { context->deleteLater(); });
    scheduler.schedule(context, 10, rec.task("late"));
    scheduler.schedule(nullptr, 10, rec.task("other"));

    QVERIFY(scheduler.runUntilIdle());
    QVERIFY(context.isNull());
    QCOMPARE(rec.names(), QStringList({"other"}));
}

void VirtualSchedulerTest::postedEventsAreDeliveredBetweenFirings()
{
    VirtualScheduler scheduler;
    QObject receiver;
    QStringList log;
    scheduler.schedule(nullptr, 5, [&] {
        log << "first";
        // A queued call waits as a posted event, so it can only land between the two tasks if
        // events are delivered after each firing, even when the clock does not move.
        QMetaObject::invokeMethod(
            &receiver, [&] { log << "queued"; }, Qt::QueuedConnection);
    });
    scheduler.schedule(nullptr, 5, [&] { log << "second"; });

    scheduler.runFor(5);
    QCOMPARE(log, QStringList({"first", "queued", "second"}));
}

void VirtualSchedulerTest::taskScheduledAtZeroDelayRunsAfterThoseAlreadyDue()
{
    VirtualScheduler scheduler;
    Recorder rec(scheduler);
    scheduler.schedule(nullptr, 50, [&] {
        rec.task("a")();
        // Due at 50 like b, but with id 4 against b's 2, so it runs after b and still before c at
        // 60.
        scheduler.schedule(nullptr, 0, rec.task("a-child"));
        scheduler.schedule(nullptr, 25, rec.task("a-later"));
    });
    scheduler.schedule(nullptr, 50, rec.task("b"));
    scheduler.schedule(nullptr, 60, rec.task("c"));

    QVERIFY(scheduler.runUntilIdle());
    QCOMPARE(rec.names(), QStringList({"a", "b", "a-child", "c", "a-later"}));
    QVERIFY(rec.firings[2].atMs == 50);
    QVERIFY(rec.firings[4].atMs == 75);
}

void VirtualSchedulerTest::runUntilStopsWhenThePredicateHolds()
{
    VirtualScheduler scheduler;
    int count = 0;
    // Due at 100, 200, 300, 400 and 500: the third firing satisfies the predicate and leaves two
    // pending.
    for (int i = 1; i <= 5; ++i)
        scheduler.schedule(nullptr, i * 100.0, [&] { ++count; });

    QVERIFY(scheduler.runUntil([&] { return count == 3; }, 10000));
    QVERIFY(scheduler.nowMs() == 300);
    QCOMPARE(scheduler.pendingCount(), 2);
    // Already true: nothing fires and the clock stays.
    QVERIFY(scheduler.runUntil([&] { return count >= 3; }, 10000));
    QVERIFY(scheduler.nowMs() == 300);
}

void VirtualSchedulerTest::runUntilGivesUpAtTheLimit()
{
    VirtualScheduler scheduler;
    int count = 0;
    scheduler.schedule(nullptr, 100, [&] { ++count; });
    scheduler.schedule(nullptr, 900, [&] { ++count; });

    QVERIFY(!scheduler.runUntil([&] { return count == 2; }, 500));
    QCOMPARE(count, 1);
    // The task at 900 lies past the limit, so the clock goes on from 100 to 500 without firing it.
    QVERIFY(scheduler.nowMs() == 500);
    QCOMPARE(scheduler.pendingCount(), 1);
}

void VirtualSchedulerTest::runUntilIdleReportsANeverEndingQueue()
{
    VirtualScheduler scheduler;
    int count = 0;
    std::function<void()> again = [&] {
        ++count;
        // Each firing queues its successor, so the queue still holds one task after the fiftieth
        // and runUntilIdle() has to report false.
        scheduler.schedule(nullptr, 1, again);
    };
    scheduler.schedule(nullptr, 1, again);

    QVERIFY(!scheduler.runUntilIdle(50));
    QCOMPARE(count, 50);
    QVERIFY(scheduler.nowMs() == 50);
}

QTEST_GUILESS_MAIN(VirtualSchedulerTest)
#include "virtual_scheduler_test.moc"
