#pragma once

#include "platform/time/scheduler.h"

#include <QObject>
#include <map>
#include <unordered_map>
#include <utility>

// A scheduler in virtual time for tests. Nothing runs by itself: the run
// functions fire the due tasks in time order (first scheduled first for equal
// times), setting the clock to each task's due time before it runs and
// delivering the posted Qt events (deferred deletes included) between
// firings. A five-minute scenario runs at once, and a task scheduled 849.7 ms
// ahead sees nowMs() advanced by exactly 849.7.
class VirtualScheduler : public Scheduler
{
public:
    VirtualScheduler() = default;
    ~VirtualScheduler() override;
    VirtualScheduler(const VirtualScheduler &) = delete;
    VirtualScheduler &operator=(const VirtualScheduler &) = delete;

    double nowMs() const override { return m_nowMs; }
    TaskId schedule(QObject *context, double delayMs, std::function<void()> task) override;
    void cancel(TaskId id) override;

    // Fires everything due within the next ms milliseconds; the clock ends at now + ms.
    void runFor(double ms);
    // Fires due tasks until predicate() holds, for at most maxMs. Returns
    // whether it holds; the clock stays at the firing that made it hold, or
    // ends at now + maxMs.
    bool runUntil(const std::function<bool()> &predicate, double maxMs);
    // Fires tasks, those they schedule included, until none is pending.
    // Returns false when maxTasks fired without the queue running dry (a
    // repeating timer never lets it).
    bool runUntilIdle(int maxTasks = 100000);

    int pendingCount() const { return int(m_queue.size()); }
    // The due time of the next pending task; a negative value when there is none.
    double nextDueMs() const;

private:
    using Key = std::pair<double, TaskId>; // due time, then order of scheduling
    struct Task
    {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> run;
        QMetaObject::Connection contextConnection;
    };

    // Fires the first task due at or before limitMs; false when there is none.
    bool fireNext(double limitMs);
    static void deliverPostedEvents();

    double m_nowMs = 0;
    TaskId m_lastId = 0;
    std::map<Key, Task> m_queue;
    std::unordered_map<TaskId, double> m_dueOf;
    QObject m_guard; // receiver of the contexts' destroyed connections
};
