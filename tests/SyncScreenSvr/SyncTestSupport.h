#pragma once

#include "SyncScreenSvr/core/vqRollRegistry.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace syncTest {

// Connects `handle` to 127.0.0.1:port; true once connected (a non-blocking socket answers false while
// its connection is under way).
inline bool connectLoopback(int handle, int port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
    return ::connect(handle, reinterpret_cast<sockaddr*>(&where), sizeof(where)) == 0;
}

// A port of 127.0.0.1 that nothing listened on a moment ago.
inline int freePort() {
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(handle, reinterpret_cast<sockaddr*>(&where), sizeof(where));
    socklen_t length = sizeof(where);
    getsockname(handle, reinterpret_cast<sockaddr*>(&where), &length);
    ::close(handle);
    return ntohs(where.sin_port);
}

// Descriptors the process holds now.
inline size_t openDescriptors() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Waits until done() holds, for at most 10 s, looking again each millisecond; for states that other
// threads reach without an event to wait on (objects freed, descriptors closed).
inline bool waitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Steps the roll until done() holds, at most maxSteps times; no waiting on the clock.
inline bool rollUntil(const std::function<bool()>& done, int maxSteps = 20000) {
    for (int step = 0; step < maxSteps; ++step) {
        if (done()) {
            return true;
        }
        vqRollRegistry::step();
    }
    return done();
}

// Steps the roll until done() holds, looking again each millisecond, for at most 10 s; for what other
// threads bring about between roll steps (filters' threads ending, events they post).
inline bool rollWhileWaiting(const std::function<bool()>& done) {
    return waitUntil([&] {
        vqRollRegistry::step();
        return done();
    });
}

// One event as a message client or the relay reports it.
struct Event {
    int event;
    std::string sendId;
    std::string recvId;
    int msgId;
    std::string data;
};

// Records events from any thread; waits on them with a bounded wait.
class EventLog {
public:
    void add(int event, const char* sendId, const char* recvId, int msgId, const void* data, int size) {
        {
            std::lock_guard guard(lock_);
            events_.push_back({event, sendId ? sendId : "", recvId ? recvId : "", msgId,
                               data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : ""});
        }
        changed_.notify_all();
    }
    static void sink(int event, const char* sendId, const char* recvId, int msgId, void* data, int size, void* user) {
        static_cast<EventLog*>(user)->add(event, sendId, recvId, msgId, data, size);
    }
    std::vector<Event> events() {
        std::lock_guard guard(lock_);
        return events_;
    }
    std::vector<Event> ofKind(int event) {
        std::vector<Event> found;
        for (const Event& e : events()) {
            if (e.event == event) {
                found.push_back(e);
            }
        }
        return found;
    }
    size_t count(int event) { return ofKind(event).size(); }
    // Waits (at most 10 s) until predicate holds over the recorded events.
    bool waitFor(const std::function<bool(const std::vector<Event>&)>& predicate) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(10), [&] { return predicate(events_); });
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Event> events_;
};

inline size_t countKind(const std::vector<Event>& events, int event) {
    size_t n = 0;
    for (const Event& e : events) {
        n += e.event == event;
    }
    return n;
}

// A log sink that keeps the lines, so tests run quietly and can look at what was logged.
struct LogLines {
    std::mutex lock;
    std::vector<std::string> lines;
    static void sink(int, const char* text, void* user) {
        auto* self = static_cast<LogLines*>(user);
        std::lock_guard guard(self->lock);
        self->lines.emplace_back(text);
    }
    bool contains(const std::string& text) {
        std::lock_guard guard(lock);
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

}  // namespace syncTest
