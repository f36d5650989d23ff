#include "platform/time/repeating_timer.h"

#include <cmath>

RepeatingTimer::RepeatingTimer(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_scheduler(scheduler)
{
}

RepeatingTimer::RepeatingTimer(Scheduler &scheduler, double intervalMs,
                               std::function<void()> onTick, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_intervalMs(intervalMs), m_onTick(std::move(onTick))
{
}

RepeatingTimer::~RepeatingTimer()
{
    m_scheduler.cancel(m_pending);
}

void RepeatingTimer::setInterval(double ms)
{
    if (ms == m_intervalMs)
        return;
    m_intervalMs = ms;
    restart();
}

void RepeatingTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void RepeatingTimer::restart()
{
    m_scheduler.cancel(m_pending);
    m_pending = 0;
    if (!m_enabled || m_intervalMs <= 0)
        return;
    m_startMs = m_scheduler.nowMs();
    m_ticks = 0;
    // The first tick is one interval from now, counted exactly.
    m_pending = m_scheduler.schedule(this, m_intervalMs, [this] { tick(); });
}

void RepeatingTimer::scheduleNextTick()
{
    const double now = m_scheduler.nowMs();
    double next = m_startMs + double(m_ticks + 1) * m_intervalMs;
    if (next <= now) {
        // The program was busy past one or more ticks: drop them.
        m_ticks = qint64(std::floor((now - m_startMs) / m_intervalMs));
        next = m_startMs + double(m_ticks + 1) * m_intervalMs;
    }
    m_pending = m_scheduler.schedule(this, next - now, [this] { tick(); });
}

void RepeatingTimer::tick()
{
    m_pending = 0;
    ++m_ticks;
    // The next tick is booked before the callback, which may disable the
    // timer, change its interval or enable it afresh.
    scheduleNextTick();
    // A copy, because the callback may delete this timer.
    const std::function<void()> onTick = m_onTick;
    if (onTick)
        onTick();
}
