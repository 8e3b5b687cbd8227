#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// The library's own game thread, for a host that wants the game off its Java threads: every task
// handed to run() executes there, one at a time, while the caller waits. Without a running thread
// the task runs on the caller's thread. A task that calls run() again (a host method calling back
// into the library) runs at once.
class GameThread {
public:
    ~GameThread();
    void start();
    // Finishes the task in hand and ends the thread (which detaches it from the JVM if it was attached).
    void stop();
    bool running() const { return m_thread.joinable(); }
    void run(const std::function<void()>& task);

private:
    void loop();
    std::thread m_thread;
    std::recursive_mutex m_callers; // one task at a time, from any number of calling threads
    std::mutex m_mutex;
    std::condition_variable m_wake;
    const std::function<void()>* m_task = nullptr;
    bool m_stop = false;
};

} // namespace platform
