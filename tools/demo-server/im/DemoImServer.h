#pragma once

#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/im/ImListener.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace demo {

// The demo platform's IM server: logs a client in with the token of a live session, answers pings and
// acknowledges chat messages. Loopback only.
class DemoImServer {
public:
    explicit DemoImServer(DemoSessions& sessions);

    bool start(int port, std::string* error);
    void stop() { listener_.stop(); }
    int port() const { return listener_.port(); }
    // Connections whose peer has not left yet.
    int openConnections() { return listener_.open(); }

    // The login refusal for a token without a live session.
    static constexpr int kBadToken = 10101;

private:
    void handle(ImListener::Connection& connection, const ImFrame& frame);
    void login(ImListener::Connection& connection, const ImFrame& frame);
    void ended(ImListener::Connection& connection);

    DemoSessions& sessions_;
    std::mutex lock_;
    std::map<uint64_t, int64_t> users_;  // connection id -> logged-in user
    ImListener listener_;
};

}  // namespace demo
