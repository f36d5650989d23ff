#include "platform/time/qt_scheduler.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

QtScheduler::QtScheduler()
{
    m_clock.start();
}

QtScheduler::~QtScheduler()
{
    // Deleting the timers first ends the contexts' destroyed connections, so
    // a capture whose destruction destroys a context cannot call back in.
    for (auto &entry : m_tasks)
        delete entry.second.timer;
    m_tasks.clear();
}

double QtScheduler::nowMs() const
{
    return double(m_clock.nsecsElapsed()) / 1e6;
}

Scheduler::TaskId QtScheduler::schedule(QObject *context, double delayMs,
                                        std::function<void()> task)
{
    const TaskId id = ++m_lastId;
    Task &entry = m_tasks[id];
    entry.context = context;
    entry.hasContext = context != nullptr;
    entry.deadlineMs = nowMs() + std::max(0.0, delayMs);
    entry.run = std::move(task);
    entry.timer = new QTimer(&m_timerOwner);
    entry.timer->setSingleShot(true);
    entry.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(entry.timer, &QTimer::timeout, entry.timer, [this, id] { onTimeout(id); });
    if (context) {
        // The timer is the receiver, so the connection ends with the task.
        QObject::connect(context, &QObject::destroyed, entry.timer, [this, id] { cancel(id); });
    }
    startTimer(entry);
    return id;
}

void QtScheduler::cancel(TaskId id)
{
    const auto it = m_tasks.find(id);
    if (it == m_tasks.end())
        return;
    QTimer *timer = it->second.timer;
    // The captures die after the table is consistent again: destroying them
    // may destroy another task's context, which calls back into cancel().
    const std::function<void()> dropped = std::move(it->second.run);
    m_tasks.erase(it);
    timer->stop();
    // Cancel may be called from another task's timeout or from the context's
    // destroyed signal; deleting later keeps the signal emission safe.
    timer->deleteLater();
}

// The kernel's timers run long on some machines, virtual ones among them:
// by 1 ms a second on the one this was measured on, so a 10.2 s wait ended
// 10.6 ms late. A long wait is therefore armed short by half a per cent and
// finished with a short one (onTimeout arms the rest while it is early).
void QtScheduler::startTimer(Task &task)
{
    const double rest = std::max(0.0, task.deadlineMs - nowMs());
    const double margin = rest > kShortWaitMs ? rest / 200 : 0.0;
    task.timer->start(int(std::ceil(rest - margin)));
}

void QtScheduler::onTimeout(TaskId id)
{
    const auto it = m_tasks.find(id);
    if (it == m_tasks.end())
        return;
    Task &task = it->second;
    if (nowMs() < task.deadlineMs) {
        startTimer(task);
        return;
    }
    // The task leaves the table before it runs, so it may cancel itself or
    // schedule others freely.
    std::function<void()> run = std::move(task.run);
    const bool contextAlive = !task.hasContext || task.context;
    task.timer->deleteLater();
    m_tasks.erase(it);
    if (contextAlive && run)
        run();
}
