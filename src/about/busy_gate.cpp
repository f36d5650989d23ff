/*
 * Queues actions while the gate is held and drains the queue from a timed release.
 */
#include "about/busy_gate.h"

BusyGate::BusyGate(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_release(scheduler, this)
{
}

void BusyGate::run(std::function<void()> action)
{
    if (m_busy)
        m_waiting.push_back(std::move(action));
    else
        action();
}

void BusyGate::holdFor(double ms)
{
    if (ms <= 0)
        return;
    m_busy = true;
    m_release.schedule(ms, [this] { release(); });
}

void BusyGate::release()
{
    m_busy = false;
    while (!m_busy && !m_waiting.empty()) {
        // Taken out of the queue before it runs, since the action may itself add to the queue or
        // clear it.
        const std::function<void()> action = std::move(m_waiting.front());
        m_waiting.pop_front();
        action();
    }
}
