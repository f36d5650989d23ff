// The pending step in virtual time: one step at a time, cancelled when it is
// reset, replaced or destroyed, free to schedule its successor.
#include "platform/time/pending_step.h"
#include "platform/time/virtual_scheduler.h"

#include <QObject>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>

class PendingStepTest : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void aStepSchedulesTheNext();
    void aDestroyedStepNeverRuns();
    void aDestroyedContextDropsTheStep();
};

// Each action at its time: "schedule <name> <delay>", "reset".
void PendingStepTest::steps_data()
{
    QTest::addColumn<QStringList>("actions"); // "<at ms> <action>"
    QTest::addColumn<QStringList>("ran");     // "<at ms> <name>"
    QTest::addColumn<bool>("pendingAtEnd");   // 4 s after the last action

    // The fraction shows that delays are not rounded to whole milliseconds.
    QTest::newRow("runs once, at its time")
        << QStringList{"0 schedule a 849.7"} << QStringList{"849.7 a"} << false;
    // The reset comes 1 ms before the step is due.
    QTest::newRow("a reset cancels it")
        << QStringList{"0 schedule a 500", "499 reset"} << QStringList{} << false;
    // b is due at 100 + 700 = 800. Had a survived, it would have logged at 500.
    QTest::newRow("a second step replaces the first")
        << QStringList{"0 schedule a 500", "100 schedule b 700"} << QStringList{"800 b"} << false;
    // Once a has run, its id is cleared, so the reset has nothing to cancel. Both actions at 400
    // happen without time moving between them.
    QTest::newRow("a reset after the run changes nothing")
        << QStringList{"0 schedule a 300", "400 reset", "400 schedule b 100"}
        << QStringList{"300 a", "500 b"} << false;
    // The run ends at 4000, before the step is due at 5000.
    QTest::newRow("still pending when the time has not come")
        << QStringList{"0 schedule a 5000"} << QStringList{} << true;
}

void PendingStepTest::steps()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, ran);
    QFETCH(bool, pendingAtEnd);

    VirtualScheduler scheduler;
    QObject context;
    // Declared after the scheduler and so destroyed before it, as the destructor may still cancel
    // a task there.
    PendingStep step(scheduler, &context);
    QStringList log;
    for (const QString &action : actions) {
        const QStringList w = action.split(u' ');
        // The times in the table are absolute, so only the difference from now is run: from 100 to
        // 400 that is 300 ms.
        scheduler.runFor(w.at(0).toDouble() - scheduler.nowMs());
        if (w.at(1) == QLatin1String("reset")) {
            step.reset();
            continue;
        }
        const QString name = w.at(2);
        // The name is captured by value because the local one is gone by the time the step runs.
        step.schedule(w.at(3).toDouble(), [&log, &scheduler, name] {
            log << QString::number(scheduler.nowMs()) + u' ' + name;
        });
    }
    scheduler.runFor(4000);
    QCOMPARE(log, ran);
    QCOMPARE(step.isPending(), pendingAtEnd);
}

void PendingStepTest::aStepSchedulesTheNext()
{
    VirtualScheduler scheduler;
    QObject context;
    PendingStep step(scheduler, &context);
    int runs = 0;
    // tick refers to itself by reference, so it must outlive the run; each schedule() call takes
    // its own copy of the function.
    std::function<void()> tick = [&] {
        // The id is cleared before the step is called, so inside it nothing is pending.
        QVERIFY(!step.isPending());
        if (++runs < 3)
            step.schedule(100, tick);
    };
    step.schedule(100, tick);
    // The steps run at 100, 200 and 300 ms. The third schedules nothing, which lets the scheduler
    // become idle.
    scheduler.runUntilIdle();
    QCOMPARE(runs, 3);
    QCOMPARE(scheduler.nowMs(), 300.0);
    QVERIFY(!step.isPending());
}

void PendingStepTest::aDestroyedStepNeverRuns()
{
    VirtualScheduler scheduler;
    QObject context;
    bool ran = false;
    {
        // The inner scope ends the PendingStep while its task is still waiting and the scheduler
        // lives on.
        PendingStep step(scheduler, &context);
        step.schedule(10, [&ran] { ran = true; });
        QCOMPARE(scheduler.pendingCount(), 1);
    }
    // The task is gone before time moves: destruction cancels it at once and does not leave it to
    // be skipped when due.
    QCOMPARE(scheduler.pendingCount(), 0);
    scheduler.runFor(100);
    QVERIFY(!ran);
}

void PendingStepTest::aDestroyedContextDropsTheStep()
{
    VirtualScheduler scheduler;
    auto context = std::make_unique<QObject>();
    PendingStep step(scheduler, context.get());
    bool ran = false;
    step.schedule(10, [&ran] { ran = true; });
    // Here the PendingStep itself survives; only the context given to the scheduler is destroyed,
    // before the 10 ms are over.
    context.reset();
    scheduler.runFor(100);
    QVERIFY(!ran);
}

QTEST_GUILESS_MAIN(PendingStepTest)
#include "pending_step_test.moc"
