#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace os {

// Waits on a set of descriptors for an owner whose loop would otherwise look at them on a schedule: once
// any of them is ready (or goes away), `wake` runs on the watch's own thread, and not again until the
// owner, having handled what was ready, arms the watch anew. Owner and watch may be on any threads.
class DescriptorWatch {
public:
    struct Descriptor {
        int fd = -1;
        short events = 0;  // poll(2) events
    };

    explicit DescriptorWatch(std::function<void()> wake);
    // Stops watching and waits for the thread; `wake` is not called after it returns.
    ~DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    // Watches these, in place of what it watched, until one is ready.
    void arm(std::vector<Descriptor> descriptors);

private:
    void run();
    void interrupt();

    std::function<void()> m_wake;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Descriptor> m_descriptors;
    unsigned m_generation = 0;
    bool m_armed = false;
    bool m_stop = false;
    int m_interrupt[2] = {-1, -1};
    std::thread m_thread;
};

}  // namespace os
