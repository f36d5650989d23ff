#include "about/busy_gate.h"

BusyGate::BusyGate(Scheduler &scheduler, QObject *parent) : QObject(parent), m_scheduler(scheduler)
{
}

BusyGate::~BusyGate()
{
    m_scheduler.cancel(m_release);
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
    m_scheduler.cancel(m_release);
    m_release = m_scheduler.schedule(this, ms, [this] { release(); });
}

void BusyGate::release()
{
    m_release = 0;
    m_busy = false;
    while (!m_busy && !m_waiting.empty()) {
        const std::function<void()> action = std::move(m_waiting.front());
        m_waiting.pop_front();
        action();
    }
}
