#pragma once

#include "platform/time/scheduler.h"

#include <QObject>
#include <deque>
#include <functional>

// A window that plays a sound to its end before it does anything else: while
// the gate is held, what the window is asked to do (clicks, timer ticks, the
// next animation frame) waits, and runs in the order asked once the gate is
// free again. An action may hold the gate again; the rest then waits on.
class BusyGate : public QObject
{
    Q_OBJECT
public:
    explicit BusyGate(Scheduler &scheduler, QObject *parent = nullptr);
    ~BusyGate() override;

    // Runs the action now, or once the gate is free.
    void run(std::function<void()> action);
    // Holds the gate for ms from now (nothing for ms ≤ 0).
    void holdFor(double ms);
    bool isBusy() const { return m_busy; }
    int waitingCount() const { return int(m_waiting.size()); }

private:
    void release();

    Scheduler &m_scheduler;
    Scheduler::TaskId m_release = 0;
    bool m_busy = false;
    std::deque<std::function<void()>> m_waiting;
};
