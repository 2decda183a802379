#pragma once

#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/im/DemoChatService.h"
#include "tools/demo-server/im/ImListener.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace demo {

// The demo platform's IM server: logs a client in with the token of a live session, answers pings, serves
// the school's chat (sessions, message pages, speaking, read times; see DemoChatService) and hands
// signed-in users what the platform pushes to them. A
// session that someone else ended (a password reset on another device) gets "Net.Close" and its
// connection closes. Loopback only.
class DemoImServer {
public:
    DemoImServer(DemoSessions& sessions, DemoDatabase& db);
    ~DemoImServer();

    bool start(int port, std::string* error);
    void stop() { listener_.stop(); }
    int port() const { return listener_.port(); }
    // Connections whose peer has not left yet.
    int openConnections() { return listener_.open(); }
    // Connections logged in as the user.
    int loginsOf(int64_t user);

    // Sends the frame to every connection logged in as one of the users; the others hear nothing.
    void push(const std::set<int64_t>& users, const std::string& name, const std::string& body);

    // The login refusal for a token without a live session.
    static constexpr int kBadToken = 10101;

private:
    void handle(ImListener::Connection& connection, const ImFrame& frame);
    void login(ImListener::Connection& connection, const ImFrame& frame);
    void ended(ImListener::Connection& connection);
    void sessionsEnded(const std::vector<std::string>& tokens);

    struct Login {
        int64_t user;
        std::string token;
    };
    DemoSessions& sessions_;
    DemoChatService chat_;
    std::mutex lock_;
    std::map<uint64_t, Login> logins_;  // connection id -> its login
    ImListener listener_;
};

}  // namespace demo
