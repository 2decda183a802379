#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads hand to the UI thread. Any thread may post; the UI thread drains it at
// the start of each frame. Tasks run outside the lock, so a task may post again (it then runs in
// the next frame). A post also ends the UI thread's wait between frames: waitForTask returns, and the
// waker (a window's event loop, say) is called when the queue was empty.
class CrossThreadQueue {
public:
    using Task = std::function<void()>;
    using Waker = std::function<void()>;

    void post(Task task);
    // Runs the tasks posted before the call; returns how many ran.
    size_t drain();
    size_t pending() const;
    // Drops queued tasks without running them (shut-down).
    void clear();

    // Blocks until a task is pending or `seconds` have passed (infinity: until a task comes); true
    // when a task is pending.
    bool waitForTask(double seconds);
    // Called from the posting thread, outside the lock; null removes it.
    void setWaker(Waker waker);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<Task> m_tasks;
    Waker m_waker;
};

}  // namespace engine
