#pragma once

#include "platform/time/scheduler.h"

#include <functional>

class QObject;

// One step waiting for its time, owned by whoever must not let it outlive
// what it belongs to (a run, an opening, an animation): scheduling another
// replaces it, reset() cancels it, and so does destroying the owner's
// PendingStep. A step that has run is no longer pending, so it may schedule
// the next one. The scheduler must outlive it.
class PendingStep
{
public:
    // context: the step is dropped if it is destroyed first (as Scheduler::schedule).
    PendingStep(Scheduler &scheduler, QObject *context) : m_scheduler(scheduler), m_context(context)
    {
    }
    ~PendingStep() { reset(); }
    PendingStep(const PendingStep &) = delete;
    PendingStep &operator=(const PendingStep &) = delete;

    // Runs step delayMs from now, in place of any step still pending.
    void schedule(double delayMs, std::function<void()> step);
    // Cancels the step pending, if any.
    void reset();
    bool isPending() const { return m_task != 0; }

private:
    Scheduler &m_scheduler;
    QObject *m_context;
    Scheduler::TaskId m_task = 0;
};
