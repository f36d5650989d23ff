#pragma once

#include "platform/time/pending_step.h"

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

    // Runs the action now, or once the gate is free.
    void run(std::function<void()> action);
    // Holds the gate for ms from now (nothing for ms ≤ 0).
    void holdFor(double ms);
    // Drops the actions waiting; the gate stays held as long as it was.
    void dropWaiting() { m_waiting.clear(); }
    bool isBusy() const { return m_busy; }
    int waitingCount() const { return int(m_waiting.size()); }

private:
    void release();

    PendingStep m_release;
    bool m_busy = false;
    std::deque<std::function<void()>> m_waiting;
};
