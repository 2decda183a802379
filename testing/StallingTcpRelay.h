#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vqtest {

// A loopback TCP relay (127.0.0.1, port 0) in front of a server's port: it passes bytes both ways until
// the test stalls it. Then each connection open at that moment hands its client the given bytes (a frame
// begun, say) and nothing more of the server's, which it swallows, while the client's bytes still reach the
// server: a line that went quiet one way without closing. Connections made later pass normally.
class StallingTcpRelay {
public:
    explicit StallingTcpRelay(int serverPort);
    ~StallingTcpRelay();
    StallingTcpRelay(const StallingTcpRelay&) = delete;
    StallingTcpRelay& operator=(const StallingTcpRelay&) = delete;

    int port() const { return port_; }
    void stall(const std::string& lastBytes);
    // Connections accepted since the start.
    int accepted() const { return accepted_; }

private:
    struct Link;
    void acceptLoop();
    void pass(Link& link);

    int serverPort_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::mutex lock_;
    std::vector<std::shared_ptr<Link>> links_;
    std::thread acceptor_;
};

}  // namespace vqtest
