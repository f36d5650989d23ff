/*
 * Feeds queued database writes to a single worker thread. post() and retry() change the shared
 * state under m_mutex and wake run(), which takes the front write, runs it unlocked and signals
 * flush() once the queue is empty or paused. The destructor sets the stop flag and joins, so it
 * blocks until the worker has left its loop.
 */
#include "progress/progress_writer.h"

#include "progress/progress_database.h"

#include <QString>

ProgressWriter::ProgressWriter(std::unique_ptr<ProgressDatabase> database, FailureHandler onFailure)
    : m_database(std::move(database)), m_onFailure(std::move(onFailure)),
      m_thread([this] { run(); })
{
}

ProgressWriter::~ProgressWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_paused = false; // one last try
    }
    m_posted.notify_one();
    m_thread.join();
}

void ProgressWriter::post(Write write)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(write));
    }
    m_posted.notify_one();
}

void ProgressWriter::retry()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_paused)
            return;
        m_paused = false;
    }
    m_posted.notify_one();
}

void ProgressWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return (m_queue.empty() || m_paused) && !m_running; });
}

int ProgressWriter::pending() const
{
    std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

void ProgressWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_posted.wait(lock, [this] { return m_stopping || (!m_paused && !m_queue.empty()); });
        if (m_queue.empty() || (m_stopping && m_paused))
            break; // stopping, and nothing left that can be written
        // The reference stays valid while unlocked: push_back on a deque moves no element, and the
        // front is popped by this thread alone. Until then pending() still counts the write.
        Write &write = m_queue.front();
        m_running = true;
        lock.unlock();
        const bool written = write(*m_database);
        if (!written && m_onFailure)
            m_onFailure(m_database->lastError());
        lock.lock();
        m_running = false;
        if (written)
            m_queue.pop_front();
        else
            m_paused = true;
        const bool idle = m_queue.empty() || m_paused;
        lock.unlock();
        if (idle)
            m_done.notify_all();
        lock.lock();
    }
    // Destroyed on the thread that ran the writes, before join() returns.
    m_database.reset();
}
