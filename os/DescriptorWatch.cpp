#include "os/DescriptorWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace os {

DescriptorWatch::DescriptorWatch(std::function<void()> wake) : m_wake(std::move(wake)) {
    if (pipe2(m_interrupt, O_CLOEXEC | O_NONBLOCK) != 0)
        m_interrupt[0] = m_interrupt[1] = -1;
    m_thread = std::thread([this] { run(); });
}

DescriptorWatch::~DescriptorWatch() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    interrupt();
    m_changed.notify_all();
    m_thread.join();
    for (int fd : m_interrupt)
        if (fd >= 0)
            close(fd);
}

void DescriptorWatch::arm(std::vector<Descriptor> descriptors) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_descriptors = std::move(descriptors);
        m_armed = true;
        ++m_generation;
    }
    // A poll under way looks again at the new set.
    interrupt();
    m_changed.notify_all();
}

void DescriptorWatch::interrupt() {
    const char byte = 0;
    if (m_interrupt[1] >= 0 && write(m_interrupt[1], &byte, 1) < 0 && errno != EAGAIN)
        return;
}

void DescriptorWatch::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        m_changed.wait(lock, [this] { return m_stop || m_armed; });
        if (m_stop)
            break;
        std::vector<pollfd> fds;
        for (const Descriptor& d : m_descriptors)
            fds.push_back({d.fd, d.events, 0});
        fds.push_back({m_interrupt[0], POLLIN, 0});
        const unsigned generation = m_generation;
        lock.unlock();
        const int ready = poll(fds.data(), fds.size(), -1);
        char drained[64];
        while (m_interrupt[0] >= 0 && read(m_interrupt[0], drained, sizeof drained) > 0) {
        }
        lock.lock();
        if (m_stop || generation != m_generation || ready <= 0)
            continue;
        bool woken = false;
        for (size_t i = 0; i + 1 < fds.size(); ++i)
            woken = woken || fds[i].revents != 0;
        if (!woken)
            continue;
        m_armed = false;
        lock.unlock();
        m_wake();
        lock.lock();
    }
}

}  // namespace os
