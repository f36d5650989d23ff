/*
 * Drives the gate with a virtual clock, so a hold of several seconds ends without a real wait and
 * the logged times can be compared exactly. Each test has its own scheduler and gate, so no hold
 * carries over to the next.
 */
#include "about/busy_gate.h"
#include "platform/time/virtual_scheduler.h"

#include <QTest>

class BusyGateTest : public QObject
{
    Q_OBJECT

private slots:
    void freeGateRunsAtOnce();
    void waitingActionsRunInOrderOnceFree();
    void anActionThatHoldsAgainKeepsTheRestWaiting();
};

void BusyGateTest::freeGateRunsAtOnce()
{
    VirtualScheduler scheduler;
    BusyGate gate(scheduler);
    int runs = 0;
    gate.run([&] { ++runs; });
    QCOMPARE(runs, 1);
    gate.holdFor(0); // a sound of no length holds nothing
    QVERIFY(!gate.isBusy());
    gate.run([&] { ++runs; });
    QCOMPARE(runs, 2);
}

void BusyGateTest::waitingActionsRunInOrderOnceFree()
{
    VirtualScheduler scheduler;
    BusyGate gate(scheduler);
    QStringList log;
    // The hold ends at 3374.1. A is asked for at 1000 and B at 2000, yet both log 3374.1, in the
    // order asked.
    gate.holdFor(3374.1);
    scheduler.runFor(1000);
    gate.run([&] { log << QStringLiteral("A %1").arg(scheduler.nowMs()); });
    scheduler.runFor(1000);
    gate.run([&] { log << QStringLiteral("B %1").arg(scheduler.nowMs()); });
    QVERIFY(gate.isBusy());
    QCOMPARE(gate.waitingCount(), 2);
    QVERIFY(log.isEmpty());
    scheduler.runUntilIdle();
    QCOMPARE(log, QStringList({"A 3374.1", "B 3374.1"}));
    QVERIFY(!gate.isBusy());
}

void BusyGateTest::anActionThatHoldsAgainKeepsTheRestWaiting()
{
    VirtualScheduler scheduler;
    BusyGate gate(scheduler);
    QStringList log;
    // The first action runs at 100 and holds for 200 more, so the second waits until 100 + 200 =
    // 300.
    gate.holdFor(100);
    gate.run([&] {
        log << QStringLiteral("hold %1").arg(scheduler.nowMs());
        gate.holdFor(200);
    });
    gate.run([&] { log << QStringLiteral("after %1").arg(scheduler.nowMs()); });
    scheduler.runUntilIdle();
    QCOMPARE(log, QStringList({"hold 100", "after 300"}));
}

QTEST_GUILESS_MAIN(BusyGateTest)
#include "busy_gate_test.moc"
