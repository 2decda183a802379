#include "engine/core/CrossThreadQueue.h"

namespace engine {

void CrossThreadQueue::post(Task task) {
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

size_t CrossThreadQueue::drain() {
    std::vector<Task> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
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
    std::vector<Task> tasks;
    std::lock_guard<std::mutex> lock(m_mutex);
    tasks.swap(m_tasks);
}

}  // namespace engine
