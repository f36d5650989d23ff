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
    }
    m_posted.notify_one();
    m_thread.join();
}

void ProgressWriter::post(Write write)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_failed)
            return;
        m_queue.push_back(std::move(write));
    }
    m_posted.notify_one();
}

void ProgressWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_queue.empty() && !m_running; });
}

void ProgressWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_posted.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            break; // stopping, and nothing left to write
        Write write = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        lock.unlock();
        const bool written = write(*m_database);
        if (!written && m_onFailure)
            m_onFailure(m_database->lastError());
        lock.lock();
        m_running = false;
        if (!written) {
            m_failed = true;
            m_queue.clear();
        }
        const bool idle = m_queue.empty();
        lock.unlock();
        if (idle)
            m_done.notify_all();
        lock.lock();
    }
    m_database.reset();
}
