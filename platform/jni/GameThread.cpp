/*
 * Hands tasks from any calling thread to one worker. run() puts a pointer to the task in a single
 * slot and wakes loop(), which executes it with the lock released, empties the slot and wakes the
 * caller. m_callers is taken before m_mutex and held for the whole exchange, so the slot has one
 * user at a time.
 */
#include "platform/jni/GameThread.h"

namespace platform {

namespace {
// Set on the game thread itself, so that a task calling back in is run at once.
thread_local bool t_onGameThread = false;
} // namespace

GameThread::~GameThread() { stop(); }

void GameThread::start()
{
    std::lock_guard<std::recursive_mutex> caller(m_callers);
    if (running()) return;
    m_stop = false;
    m_thread = std::thread([this] { loop(); });
}

void GameThread::stop()
{
    // A thread cannot join itself, so a stop from inside a task does nothing.
    if (t_onGameThread) return;
    std::lock_guard<std::recursive_mutex> caller(m_callers);
    if (!running()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void GameThread::run(const std::function<void()>& task)
{
    if (t_onGameThread) {
        task();
        return;
    }
    std::lock_guard<std::recursive_mutex> caller(m_callers);
    if (!running()) {
        task();
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_task = &task;
    m_wake.notify_all();
    m_wake.wait(lock, [this] { return m_task == nullptr; });
}

void GameThread::loop()
{
    t_onGameThread = true;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_task != nullptr || m_stop; });
        if (m_task) {
            const std::function<void()>* task = m_task;
            lock.unlock();
            (*task)();
            lock.lock();
            // Emptied only after the task has returned: run() waits for this, and the task belongs
            // to its caller.
            m_task = nullptr;
            m_wake.notify_all();
            continue;
        }
        if (m_stop) return;
    }
}

} // namespace platform
