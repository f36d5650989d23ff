/*
 * Tracks the one waiting task by its scheduler id, where 0 means none.
 */
#include "platform/time/pending_step.h"

void PendingStep::schedule(double delayMs, std::function<void()> step)
{
    reset();
    m_task = m_scheduler.schedule(m_context, delayMs, [this, step = std::move(step)] {
        // Cleared before the call: clearing afterwards would lose the id of a successor that
        // step() schedules.
        m_task = 0;
        step();
    });
}

void PendingStep::reset()
{
    if (m_task)
        m_scheduler.cancel(m_task);
    m_task = 0;
}
