#pragma once

#include "runtime/websocket/vqWebSocketFrames.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vqtest {

// A loopback WebSocket server for tests: accepts one client at a time on 127.0.0.1, answers the upgrade,
// unmasks and records every message the client sends (pongs too, so that a test knows the client read
// everything up to a ping), and sends back the bytes the reply function
// gives for it (frames made with Frame, or anything else). Its own thread; the test reads what it saw.
class FakeWebSocketServer {
public:
    // The bytes to send after a client message; empty sends nothing.
    using Reply = std::function<std::string(const vqWebSocketMessage& received)>;

    FakeWebSocketServer();
    ~FakeWebSocketServer();
    FakeWebSocketServer(const FakeWebSocketServer&) = delete;
    FakeWebSocketServer& operator=(const FakeWebSocketServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    void onMessage(Reply reply);
    // The upgrade is answered with this status line's code (101 accepts).
    void answerUpgradeWith(int status);
    std::vector<vqWebSocketMessage> received() const;
    std::string lastRequestHead() const;
    bool waitForMessages(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForPong(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // An unmasked server frame.
    static std::string Frame(vqWebSocketMessage::Kind kind, const std::string& payload, bool fin = true);

private:
    void Serve();
    void Talk(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<vqWebSocketMessage> received_;
    std::string head_;
    Reply reply_;
    int upgradeStatus_ = 101;
    std::thread thread_;
};

}  // namespace vqtest
