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
// it. A write that fails (a full disk, the file locked by another program)
// is kept, with every write posted after it, and the writing pauses until
// retry() is called; the failure is handed to onFailure, on the writer's
// thread. Each write is one transaction, so running it again is safe.
class ProgressWriter
{
public:
    using Write = std::function<bool(ProgressDatabase &)>;
    using FailureHandler = std::function<void(const QString &error)>;

    ProgressWriter(std::unique_ptr<ProgressDatabase> database, FailureHandler onFailure);
    // Runs every write still queued, then closes the file; a write that
    // still fails then is given up with the ones after it.
    ~ProgressWriter();
    ProgressWriter(const ProgressWriter &) = delete;
    ProgressWriter &operator=(const ProgressWriter &) = delete;

    void post(Write write);
    // Tries again the write that failed, and the ones queued after it.
    void retry();
    // Returns once every write posted before has run, or the writing has
    // paused on a failure.
    void flush();
    // Writes waiting to be run, the one that failed among them.
    int pending() const;

private:
    void run();

    std::unique_ptr<ProgressDatabase> m_database;
    FailureHandler m_onFailure;
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::condition_variable m_done;
    std::deque<Write> m_queue;
    bool m_running = false; // a write is under way
    bool m_stopping = false;
    bool m_paused = false; // the front write failed; waits for retry()
    std::thread m_thread;  // last: started once everything above exists
};
