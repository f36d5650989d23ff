#pragma once

#include "platform/time/scheduler.h"

#include <QObject>
#include <functional>

// A window timer on top of a Scheduler: while enabled it calls its callback
// every interval milliseconds, each tick delivered as a scheduled task (like
// a timer message). Ticks fall on exact multiples of the interval counted from
// the moment the timer was enabled; ticks missed while the program was busy
// are dropped, not caught up. Enabling again, or changing the interval while
// enabled, starts the count afresh. An interval of 0 never ticks.
// The scheduler must outlive the timer.
class RepeatingTimer : public QObject
{
    Q_OBJECT

public:
    explicit RepeatingTimer(Scheduler &scheduler, QObject *parent = nullptr);
    RepeatingTimer(Scheduler &scheduler, double intervalMs, std::function<void()> onTick,
                   QObject *parent = nullptr);
    ~RepeatingTimer() override;

    void setInterval(double ms);
    double interval() const { return m_intervalMs; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setCallback(std::function<void()> onTick) { m_onTick = std::move(onTick); }

private:
    void restart();
    void scheduleNextTick();
    void tick();

    Scheduler &m_scheduler;
    double m_intervalMs = 1000;
    bool m_enabled = false;
    std::function<void()> m_onTick;
    Scheduler::TaskId m_pending = 0;
    double m_startMs = 0;
    qint64 m_ticks = 0;
};
