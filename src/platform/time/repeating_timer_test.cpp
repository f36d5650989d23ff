/*
 * Drives RepeatingTimer with virtual time and compares the moments of its ticks exactly. The tests
 * move the clock by hand, change the timer between or within ticks, and then check both the
 * recorded times and what is left in the scheduler. Nothing waits in real time, so the times do
 * not depend on the machine.
 */
#include "platform/time/repeating_timer.h"
#include "platform/time/virtual_scheduler.h"

#include <QTest>

class RepeatingTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void ticksAtExactMultiplesOfTheInterval_data();
    void ticksAtExactMultiplesOfTheInterval();
    void ticksArriveAsScheduledTasks();
    void disablingStopsAndEnablingRestartsTheInterval();
    void callbackMayDisableOrRestartTheTimer();
    void changingTheIntervalWhileEnabledRestarts();
    void zeroIntervalNeverTicks();
    void destroyingTheTimerCancelsItsTick();
};

void RepeatingTimerTest::ticksAtExactMultiplesOfTheInterval_data()
{
    QTest::addColumn<double>("enableAtMs");
    QTest::addColumn<double>("intervalMs");
    QTest::newRow("100 ms from 0") << 0.0 << 100.0;
    QTest::newRow("55 ms from 12.5") << 12.5 << 55.0;
    // Neither 3.3 nor 849.7 is exact in binary, so adding up intervals one by one could drift from
    // the expected products.
    QTest::newRow("849.7 ms from 3.3") << 3.3 << 849.7;
}

void RepeatingTimerTest::ticksAtExactMultiplesOfTheInterval()
{
    QFETCH(double, enableAtMs);
    QFETCH(double, intervalMs);
    VirtualScheduler scheduler;
    QList<double> ticks;
    RepeatingTimer timer(scheduler, intervalMs, [&] { ticks.append(scheduler.nowMs()); });
    scheduler.runFor(enableAtMs);
    timer.setEnabled(true);
    QVERIFY(timer.isEnabled());

    // The extra half interval stops the clock midway between tick 200 and tick 201, so rounding
    // cannot change the count.
    scheduler.runFor(intervalMs * 200 + intervalMs / 2);
    QCOMPARE(ticks.size(), 200);
    // Compared with == because each tick is computed from the start, not from the tick before:
    // with 55 ms from 12.5, the second falls at 12.5 + 2 * 55 = 122.5.
    for (int k = 1; k <= ticks.size(); ++k)
        QVERIFY2(ticks[k - 1] == enableAtMs + k * intervalMs, qPrintable(QString::number(k)));
}

void RepeatingTimerTest::ticksArriveAsScheduledTasks()
{
    VirtualScheduler scheduler;
    QStringList log;
    RepeatingTimer timer(scheduler, 100, [&] { log << "tick"; });
    timer.setEnabled(true);
    scheduler.schedule(nullptr, 100, [&] { log << "task"; });
    // Enabling only books the first tick; it does not call the callback.
    QVERIFY(log.isEmpty());

    scheduler.runFor(100);
    // The tick was booked first, so it comes first at the same time.
    QCOMPARE(log, QStringList({"tick", "task"}));
}

void RepeatingTimerTest::disablingStopsAndEnablingRestartsTheInterval()
{
    VirtualScheduler scheduler;
    QList<double> ticks;
    RepeatingTimer timer(scheduler, 100, [&] { ticks.append(scheduler.nowMs()); });
    timer.setEnabled(true);
    scheduler.runFor(250);
    // Ticks came at 100 and 200; the one booked for 300 is cancelled here.
    timer.setEnabled(false);
    QVERIFY(!timer.isEnabled());
    scheduler.runFor(500);
    QCOMPARE(scheduler.pendingCount(), 0);
    // It is now 750, so the new count gives 850 and 950, and the run ends at 980. The old count
    // would have given 800 and 900.
    timer.setEnabled(true);
    scheduler.runFor(230);

    QCOMPARE(ticks, QList<double>({100, 200, 850, 950}));
}

void RepeatingTimerTest::callbackMayDisableOrRestartTheTimer()
{
    VirtualScheduler scheduler;
    QList<double> ticks;
    RepeatingTimer timer(scheduler);
    // The timer is still disabled, so this stores the interval without booking a tick.
    timer.setInterval(100);
    timer.setCallback([&] {
        ticks.append(scheduler.nowMs());
        if (ticks.size() == 2) {
            // Off and on again within a tick starts a new interval from now.
            timer.setEnabled(false);
            // The tick for 300 was booked before this callback ran. Disabling cancels it and
            // enabling books it anew from 200, so 300 appears once; a leftover booking would add a
            // second tick.
            timer.setEnabled(true);
        } else if (ticks.size() == 4) {
            // Cancels the tick already booked for 500; without this the scheduler would never
            // become idle.
            timer.setEnabled(false);
        }
    });
    timer.setEnabled(true);

    QVERIFY(scheduler.runUntilIdle());
    QCOMPARE(ticks, QList<double>({100, 200, 300, 400}));
    QVERIFY(!timer.isEnabled());
}

void RepeatingTimerTest::changingTheIntervalWhileEnabledRestarts()
{
    VirtualScheduler scheduler;
    QList<double> ticks;
    RepeatingTimer timer(scheduler, 100, [&] { ticks.append(scheduler.nowMs()); });
    timer.setEnabled(true);
    scheduler.runFor(150);
    // At 150 the tick due at 200 is dropped and the count starts again: 190 and 230, with the next
    // at 270, after the run ends at 250.
    timer.setInterval(40);
    QCOMPARE(timer.interval(), 40.0);
    scheduler.runFor(100);

    QCOMPARE(ticks, QList<double>({100, 190, 230}));
}

void RepeatingTimerTest::zeroIntervalNeverTicks()
{
    VirtualScheduler scheduler;
    int ticks = 0;
    RepeatingTimer timer(scheduler, 0, [&] { ++ticks; });
    timer.setEnabled(true);
    // With an interval of 0 no task is booked, so the scheduler is idle at once, although the
    // timer still reports itself enabled.
    QVERIFY(scheduler.runUntilIdle());
    QCOMPARE(ticks, 0);
    QVERIFY(timer.isEnabled());
}

void RepeatingTimerTest::destroyingTheTimerCancelsItsTick()
{
    VirtualScheduler scheduler;
    int ticks = 0;
    auto timer = std::make_unique<RepeatingTimer>(scheduler, 100, [&] { ++ticks; });
    timer->setEnabled(true);
    QCOMPARE(scheduler.pendingCount(), 1);
    timer.reset();
    // The destructor cancels the booked tick, so no task is left that would call into the deleted
    // timer.
    QCOMPARE(scheduler.pendingCount(), 0);
    scheduler.runFor(1000);
    QCOMPARE(ticks, 0);
}

QTEST_GUILESS_MAIN(RepeatingTimerTest)
#include "repeating_timer_test.moc"
