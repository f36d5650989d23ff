#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// Every timer and timed wait of the program goes through a Scheduler, so
// tests can run them in virtual time. Times are milliseconds on a monotonic
// clock, fractions allowed (the frame delay is 849.7 ms).
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

class Scheduler : public Clock
{
public:
    using TaskId = quint64;

    // Runs task once, delayMs from now (0 = as soon as the event loop turns).
    // The task is dropped if context is destroyed first. Returns an id for cancel().
    virtual TaskId schedule(QObject *context, double delayMs, std::function<void()> task) = 0;
    // Cancels a pending task; unknown or already-run ids are ignored.
    virtual void cancel(TaskId id) = 0;
};
