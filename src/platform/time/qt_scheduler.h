#pragma once

#include "platform/time/scheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <unordered_map>

class QTimer;

// The production scheduler: one precise single-shot QTimer per task, timed
// on a monotonic clock. QTimer counts whole milliseconds, so a task is due at
// its exact deadline (849.7 ms after scheduling, not 849 or 850); a timer
// that wakes before the deadline is started again for the rest.
class QtScheduler : public Scheduler
{
public:
    QtScheduler();
    ~QtScheduler() override;
    QtScheduler(const QtScheduler &) = delete;
    QtScheduler &operator=(const QtScheduler &) = delete;

    double nowMs() const override;
    TaskId schedule(QObject *context, double delayMs, std::function<void()> task) override;
    void cancel(TaskId id) override;

    int pendingCount() const { return int(m_tasks.size()); }

private:
    // Waits up to this long are armed whole; longer ones a little short.
    static constexpr double kShortWaitMs = 50;
    struct Task
    {
        QPointer<QObject> context;
        bool hasContext = false;
        double deadlineMs = 0;
        std::function<void()> run;
        QTimer *timer = nullptr;
    };

    void startTimer(Task &task);
    void onTimeout(TaskId id);

    QElapsedTimer m_clock;
    QObject m_timerOwner; // parent of every task's timer
    std::unordered_map<TaskId, Task> m_tasks;
    TaskId m_lastId = 0;
};
