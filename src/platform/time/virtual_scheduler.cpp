/*
 * Keeps pending tasks in a map ordered by due time and then id, with a second table from id to due
 * time so that cancel() can rebuild a task's key. The run functions all fire through fireNext(),
 * which sets the clock, takes one task out of both tables, runs it and delivers the posted events.
 * A task with a context is also cancelled by that object's destroyed signal.
 */
#include "platform/time/virtual_scheduler.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <limits>

VirtualScheduler::~VirtualScheduler()
{
    // Cut first: clearing the queue destroys the captures, and a context dying with them would
    // otherwise call cancel() in the middle of it.
    for (auto &entry : m_queue)
        QObject::disconnect(entry.second.contextConnection);
    m_dueOf.clear();
    m_queue.clear();
}

Scheduler::TaskId VirtualScheduler::schedule(QObject *context, double delayMs,
                                             std::function<void()> task)
{
    const TaskId id = ++m_lastId;
    const double due = m_nowMs + std::max(0.0, delayMs);
    Task &entry = m_queue[Key(due, id)];
    entry.context = context;
    entry.hasContext = context != nullptr;
    entry.run = std::move(task);
    if (context) {
        entry.contextConnection =
            QObject::connect(context, &QObject::destroyed, &m_guard, [this, id] { cancel(id); });
    }
    m_dueOf.emplace(id, due);
    return id;
}

void VirtualScheduler::cancel(TaskId id)
{
    const auto due = m_dueOf.find(id);
    if (due == m_dueOf.end())
        return;
    const auto it = m_queue.find(Key(due->second, id));
    m_dueOf.erase(due);
    QObject::disconnect(it->second.contextConnection);
    // The captures die once the tables are consistent: destroying them may
    // destroy another task's context, which calls back into cancel().
    const std::function<void()> dropped = std::move(it->second.run);
    m_queue.erase(it);
}

double VirtualScheduler::nextDueMs() const
{
    return m_queue.empty() ? -1.0 : m_queue.begin()->first.first;
}

bool VirtualScheduler::fireNext(double limitMs)
{
    if (m_queue.empty() || m_queue.begin()->first.first > limitMs)
        return false;
    const auto it = m_queue.begin();
    // A task run from inside another task's run may have moved the clock on.
    m_nowMs = std::max(m_nowMs, it->first.first);
    m_dueOf.erase(it->first.second);
    QObject::disconnect(it->second.contextConnection);
    // The QPointer turns null when its object dies, so the flag is what tells a dead context from
    // a task scheduled without one.
    const bool contextAlive = !it->second.hasContext || it->second.context;
    const std::function<void()> run = std::move(it->second.run);
    // Gone from both tables before it runs, so a task that cancels itself finds nothing, and one
    // that schedules or runs others meets a consistent queue.
    m_queue.erase(it);
    if (contextAlive && run)
        run();
    deliverPostedEvents();
    return true;
}

void VirtualScheduler::deliverPostedEvents()
{
    // Deferred deletes are only delivered when asked for by name.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The destructors just run may have posted events of their own.
    QCoreApplication::sendPostedEvents();
}

void VirtualScheduler::runFor(double ms)
{
    const double end = m_nowMs + std::max(0.0, ms);
    deliverPostedEvents();
    while (fireNext(end)) {
    }
    m_nowMs = std::max(m_nowMs, end);
}

bool VirtualScheduler::runUntil(const std::function<bool()> &predicate, double maxMs)
{
    const double end = m_nowMs + std::max(0.0, maxMs);
    deliverPostedEvents();
    while (!predicate()) {
        if (!fireNext(end)) {
            m_nowMs = std::max(m_nowMs, end);
            // Asked once more because the predicate may depend on the clock, which has just moved
            // to the limit.
            return predicate();
        }
    }
    return true;
}

bool VirtualScheduler::runUntilIdle(int maxTasks)
{
    deliverPostedEvents();
    for (int fired = 0; fired < maxTasks; ++fired) {
        if (!fireNext(std::numeric_limits<double>::infinity()))
            return true;
    }
    return m_queue.empty();
}
