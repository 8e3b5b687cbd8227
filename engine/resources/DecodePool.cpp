/*
 * Runs jobs from a first-in, first-out queue on worker threads, or on the thread that waits for
 * one still queued. One mutex guards the queue, the running count and the jobs' states, and is
 * released while a job's work runs. Submitting wakes a worker; a worker that finishes wakes the
 * threads waiting on the pool.
 */
#include "engine/resources/DecodePool.h"

#include <algorithm>

#include <sched.h>

namespace engine {

int DecodePool::defaultThreads()
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // WebAssembly without threads: no pool, pictures decode when first asked for.
    return 0;
#endif
    // The cores this process may use (taskset, cgroups), not the machine's count.
    int cores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cores = CPU_COUNT(&set);
    if (cores <= 0)
        cores = static_cast<int>(std::thread::hardware_concurrency());
    // 4 cores give 3 workers, 1 gives 1 and 16 give 8; if neither query knows the count, 0 - 1
    // also ends at 1.
    return std::clamp(cores - 1, 1, kMaxThreads);
}

DecodePool::DecodePool(int threads)
{
    threads = std::max(1, threads);
    m_workers.reserve(static_cast<size_t>(threads));
    // Started in the body because work() reads m_running and m_stopping, which are initialised
    // after m_workers.
    for (int i = 0; i < threads; ++i)
        m_workers.emplace_back([this] { work(); });
}

DecodePool::~DecodePool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (auto& job : m_queue)
            job->m_state = Job::State::Done;
        m_queue.clear();
    }
    m_wake.notify_all();
    // Joined with the mutex released, as a worker needs it to finish its job and see m_stopping.
    for (std::thread& worker : m_workers)
        worker.join();
}

void DecodePool::submit(std::shared_ptr<Job> job)
{
    {
        std::lock_guard lock(m_mutex);
        job->m_state = Job::State::Queued;
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

// The caller must hold m_mutex.
bool DecodePool::removeQueued(const std::shared_ptr<Job>& job)
{
    if (job->m_state != Job::State::Queued)
        return false;
    auto it = std::find(m_queue.begin(), m_queue.end(), job);
    if (it != m_queue.end())
        m_queue.erase(it);
    return true;
}

void DecodePool::wait(const std::shared_ptr<Job>& job)
{
    std::unique_lock lock(m_mutex);
    if (removeQueued(job)) {
        job->m_state = Job::State::Running;
        lock.unlock();
        job->m_work();
        lock.lock();
        job->m_state = Job::State::Done;
        job->m_work = nullptr;
        return;
    }
    m_done.wait(lock, [&] { return job->m_state == Job::State::Done; });
}

bool DecodePool::withdraw(const std::shared_ptr<Job>& job)
{
    std::lock_guard lock(m_mutex);
    if (!removeQueued(job))
        return false;
    job->m_state = Job::State::Done;
    job->m_work = nullptr;
    return true;
}

bool DecodePool::isDone(const Job& job)
{
    std::lock_guard lock(m_mutex);
    return job.m_state == Job::State::Done;
}

void DecodePool::waitIdle()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_queue.empty() && m_running == 0; });
}

void DecodePool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        std::shared_ptr<Job> job = std::move(m_queue.front());
        m_queue.pop_front();
        job->m_state = Job::State::Running;
        // Counted under the lock that took the job off the queue, so waitIdle() cannot see an
        // empty queue and a zero count in between.
        ++m_running;
        lock.unlock();
        job->m_work();
        lock.lock();
        job->m_work = nullptr;
        job->m_state = Job::State::Done;
        --m_running;
        // wait() and waitIdle() share this condition with different tests, so waking a single
        // thread could pick the wrong one.
        m_done.notify_all();
    }
}

} // namespace engine
