/*
 * Collects tasks from any thread under a mutex and runs them, in posting order, on the thread that
 * calls drain().
 */
#include "engine/core/CrossThreadQueue.h"

namespace engine {

void CrossThreadQueue::post(Task task) {
    if (!task)
        return;
    Waker waker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // One wake per batch: a waiting loop drains everything posted meanwhile.
        if (m_tasks.empty())
            waker = m_waker;
        m_tasks.push_back(std::move(task));
    }
    m_posted.notify_all();
    // Called after the lock is released, so the waker may use this queue itself.
    if (waker)
        waker();
}

size_t CrossThreadQueue::drain() {
    std::vector<Task> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tasks run unlocked from a local list; one that posts another leaves it for the next
        // drain().
        tasks.swap(m_tasks);
    }
    for (Task& task : tasks)
        task();
    return tasks.size();
}

size_t CrossThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void CrossThreadQueue::clear() {
    // Declared before the lock, so the dropped tasks are destroyed after the mutex is free.
    std::vector<Task> tasks;
    std::lock_guard<std::mutex> lock(m_mutex);
    tasks.swap(m_tasks);
}

bool CrossThreadQueue::waitForTask(double seconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto hasTask = [this] { return !m_tasks.empty(); };
    // Beyond a day (or infinity) is a wait for the next task.
    if (!(seconds < 86400.0)) {
        m_posted.wait(lock, hasTask);
        return true;
    }
    auto timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    return m_posted.wait_for(lock, timeout, hasTask);
}

void CrossThreadQueue::setWaker(Waker waker) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waker = std::move(waker);
}

}  // namespace engine
