#pragma once

#include "features/media/public/SimplePing.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The network check's pings: runs go to a thread of their own, one after the other, and the check polls
// for the result. Asking for a ping never makes the caller wait, also while an earlier run is still in
// its echoes or its name look-up; only the newest run's result is handed over.
class SimplePingWrapper {
public:
    enum State { kIdle = 0, kRunning = 1, kReady = 2 };
    using NetworkFactory = std::function<SimplePing::Network()>;

    SimplePingWrapper(NetworkFactory network, SimplePing::LineSink log);
    // Waits for the run in progress: the last one is joined at program exit.
    ~SimplePingWrapper();
    SimplePingWrapper(const SimplePingWrapper&) = delete;
    SimplePingWrapper& operator=(const SimplePingWrapper&) = delete;

    bool Ping(int count, const std::string& host, const std::string& alias);
    int GetState() const { return m_state.load(); }
    // The newest run's JSON result once it is ready (the state goes back to idle); none before.
    std::optional<std::string> TakeResult();

private:
    struct Request {
        int count = 0;
        std::string host;
        std::string alias;
        uint64_t serial = 0;
    };
    void Work();

    NetworkFactory m_network;
    SimplePing::LineSink m_log;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_next;
    uint64_t m_lastSerial = 0;
    std::string m_result;
    bool m_stopping = false;
    std::atomic<int> m_state{kIdle};
    std::thread m_thread;
};

// The process's pings over the system's ICMP sockets and resolver, their lines in the report.
SimplePingWrapper& GetSimplePingWrapper();
