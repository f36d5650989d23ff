#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class ProgressDatabase;

// Runs the record's writes in order on a thread of its own: a commit synced
// to the disk takes milliseconds, and a test's timing must never wait for
// it. The first write that fails ends the writing; the failure is handed to
// onFailure, on the writer's thread, and later writes are dropped.
class ProgressWriter
{
public:
    using Write = std::function<bool(ProgressDatabase &)>;
    using FailureHandler = std::function<void(const QString &error)>;

    ProgressWriter(std::unique_ptr<ProgressDatabase> database, FailureHandler onFailure);
    // Runs every write still queued, then closes the file.
    ~ProgressWriter();
    ProgressWriter(const ProgressWriter &) = delete;
    ProgressWriter &operator=(const ProgressWriter &) = delete;

    void post(Write write);
    // Returns once every write posted before has run.
    void flush();

private:
    void run();

    std::unique_ptr<ProgressDatabase> m_database;
    FailureHandler m_onFailure;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::condition_variable m_done;
    std::deque<Write> m_queue;
    bool m_running = false; // a write is under way
    bool m_stopping = false;
    bool m_failed = false;
    std::thread m_thread; // last: started once everything above exists
};
