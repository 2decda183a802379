#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// Threads that run to their end on their own, owned by a list instead of being detached: finished ones are
// joined as new ones start, and JoinAll waits for the rest (at program exit, and in tests).
class vqJoinedThreads {
public:
    // A list that lives to the end of the run and is joined at exit.
    static vqJoinedThreads& JoinedAtExit();

    void Start(std::function<void()> body);
    void JoinAll();

private:
    struct Running {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    std::mutex m_mutex;
    std::list<Running> m_running;
};
