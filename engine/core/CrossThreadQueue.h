#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads hand to the UI thread. Any thread may post; the UI thread drains it at
// the start of each frame. Tasks run outside the lock, so a task may post again (it then runs in
// the next frame).
class CrossThreadQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);
    // Runs the tasks posted before the call; returns how many ran.
    size_t drain();
    size_t pending() const;
    // Drops queued tasks without running them (shut-down).
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Task> m_tasks;
};

}  // namespace engine
