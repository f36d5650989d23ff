/*
 * Runs QtScheduler on the real event loop and records which tasks fire, to check their order,
 * cancellation and the link to a context object. Each test waits for a final condition with a
 * generous limit of 10 s, so a slow machine delays the result but does not change it.
 */
#include "platform/time/qt_scheduler.h"

#include <QTest>

// Real time is used here only to see that tasks fire, in order and never
// before their deadline; durations are not measured.
class QtSchedulerTest : public QObject
{
    Q_OBJECT

private slots:
    void firesInOrderNotBeforeTheDeadline();
    void cancelWorksFromOutsideAndInsideTasks();
    void contextDestructionDropsItsTasks();
};

void QtSchedulerTest::firesInOrderNotBeforeTheDeadline()
{
    QtScheduler scheduler;
    QStringList log;
    QList<double> lateness;
    const auto task = [&](const QString &name, double delayMs) {
        // Taken before schedule() reads the clock itself, so this deadline is never later than the
        // scheduler's and the lateness cannot come out negative for a task that fires on time.
        const double deadline = scheduler.nowMs() + delayMs;
        scheduler.schedule(nullptr, delayMs, [&, name, deadline] {
            log << name;
            lateness << scheduler.nowMs() - deadline;
        });
    };
    // Booked out of order on purpose; a and a2 share a delay, so they must fire in the order of
    // booking.
    task("c", 7.6);
    task("a", 0);
    task("b", 2.5);
    task("a2", 0);

    QTRY_COMPARE_WITH_TIMEOUT(log.size(), 4, 10000);
    QCOMPARE(log, QStringList({"a", "a2", "b", "c"}));
    for (double late : lateness)
        QVERIFY(late >= 0);
    QCOMPARE(scheduler.pendingCount(), 0);
}

void QtSchedulerTest::cancelWorksFromOutsideAndInsideTasks()
{
    QtScheduler scheduler;
    QStringList log;
    Scheduler::TaskId b = 0;
    Scheduler::TaskId d = 0;
    Scheduler::TaskId self = 0;
    scheduler.schedule(nullptr, 1, [&] {
        log << "a";
        // b has the same delay as this task, so it may already be due when it is cancelled.
        scheduler.cancel(b);
        // d is due about 6 ms after the start, and c cancels it at about 2 ms.
        d = scheduler.schedule(nullptr, 5, [&] { log << "d"; });
    });
    b = scheduler.schedule(nullptr, 1, [&] { log << "b"; });
    scheduler.schedule(nullptr, 2, [&] {
        log << "c";
        scheduler.cancel(d);
    });
    self = scheduler.schedule(nullptr, 3, [&] {
        log << "self";
        // A running task has already left the table, so cancelling its own id finds nothing.
        scheduler.cancel(self);
    });
    const Scheduler::TaskId never = scheduler.schedule(nullptr, 4, [&] { log << "never"; });
    scheduler.cancel(never);
    bool done = false;
    // At 20 ms every other task would have been due, so one that wrongly survived shows in the
    // log.
    scheduler.schedule(nullptr, 20, [&] { done = true; });

    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QCOMPARE(log, QStringList({"a", "c", "self"}));
    QCOMPARE(scheduler.pendingCount(), 0);
}

void QtSchedulerTest::contextDestructionDropsItsTasks()
{
    QtScheduler scheduler;
    bool ran = false;
    bool done = false;
    auto context = std::make_unique<QObject>();
    scheduler.schedule(context.get(), 1, [&] { ran = true; });
    scheduler.schedule(nullptr, 5, [&] { done = true; });
    context.reset();
    // The count falls as soon as the context is destroyed, without a turn of the event loop; the
    // task left is the one without a context.
    QCOMPARE(scheduler.pendingCount(), 1);

    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QVERIFY(!ran);
}

QTEST_GUILESS_MAIN(QtSchedulerTest)
#include "qt_scheduler_test.moc"
