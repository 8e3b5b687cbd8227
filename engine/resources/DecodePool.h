#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Worker threads for work the main thread wants done before it needs it (decoding pictures). A job
// runs once, on a worker or, when the main thread needs it before a worker has taken it, on the
// main thread itself, so waiting for a job never waits behind the queue.
class DecodePool {
public:
    class Job {
    public:
        explicit Job(std::function<void()> work) : m_work(std::move(work)) {}

    private:
        friend class DecodePool;
        enum class State { Queued, Running, Done };
        std::function<void()> m_work;
        State m_state = State::Queued;
    };

    // The threads a pool should have on this machine: the cores this process may run on, less one
    // for the main thread, at least one and at most kMaxThreads; 0 where threads cannot start
    // (WebAssembly without threads).
    static constexpr int kMaxThreads = 8;
    static int defaultThreads();

    // `threads` workers (at least one).
    explicit DecodePool(int threads);
    // Jobs still queued are dropped; the ones running finish first.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    int threads() const { return static_cast<int>(m_workers.size()); }
    void submit(std::shared_ptr<Job> job);
    // Returns once the job has run: runs it here if no worker has taken it, else waits for it.
    void wait(const std::shared_ptr<Job>& job);
    // Takes a job off the queue unrun; false if it already runs or ran.
    bool withdraw(const std::shared_ptr<Job>& job);
    bool isDone(const Job& job);
    // Returns once nothing is queued or running.
    void waitIdle();

private:
    void work();
    bool removeQueued(const std::shared_ptr<Job>& job);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<Job>> m_queue;
    std::vector<std::thread> m_workers;
    int m_running = 0;
    bool m_stopping = false;
};

} // namespace engine
