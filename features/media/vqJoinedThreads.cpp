/*
 * Each thread sets a shared flag as its last act, and the next Start joins and removes those whose
 * flag is set. Lists made by JoinedAtExit are also joined by one common exit handler.
 */
#include "features/media/vqJoinedThreads.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex g_atExitMutex;
std::vector<vqJoinedThreads*> g_atExit;

}  // namespace

vqJoinedThreads& vqJoinedThreads::JoinedAtExit() {
    // Never destroyed: a thread may still end while the program exits.
    auto* made = new vqJoinedThreads();
    std::lock_guard<std::mutex> lock(g_atExitMutex);
    // The handler is registered with the first list only; it walks g_atExit, so later lists need
    // just to be added.
    if (g_atExit.empty())
        std::atexit([] {
            std::lock_guard<std::mutex> held(g_atExitMutex);
            for (vqJoinedThreads* threads : g_atExit)
                threads->JoinAll();
        });
    g_atExit.push_back(made);
    return *made;
}

void vqJoinedThreads::Start(std::function<void()> body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_running.begin(); it != m_running.end();) {
        // The body has returned once the flag is set, so this join hardly waits, though m_mutex is
        // held.
        if (*it->done) {
            it->thread.join();
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
    // Owned by both the thread and its record, so neither has to outlive the other.
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_running.push_back({std::thread([body = std::move(body), done] {
                             body();
                             *done = true;
                         }),
                         done});
}

void vqJoinedThreads::JoinAll() {
    std::list<Running> running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taken out under the lock but joined without it, so a body that calls Start on this list
        // cannot deadlock.
        running.swap(m_running);
    }
    for (Running& r : running)
        r.thread.join();
}
