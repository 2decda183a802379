#pragma once

#include "tools/demo-server/im/ImFrames.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace demo {

// A loopback TCP listener speaking the IM framing: one thread accepts, one thread per connection reads
// frames and hands each to the handler on that thread. A connection is ended by shutting it down; only
// its reading thread closes the descriptor.
class ImListener {
public:
    class Connection {
    public:
        explicit Connection(int fd) : fd_(fd) {}
        ~Connection();
        bool send(const std::string& name, const std::string& body) {
            return sendRaw(EncodeImFrame(name, body));
        }
        bool sendRaw(const std::string& bytes);
        // Ends the connection; the peer sees an orderly close.
        void close();
        int fd() const { return fd_; }

    private:
        std::mutex writeLock_;
        int fd_;
    };
    using Handler = std::function<void(Connection&, const ImFrame&)>;
    using EndHandler = std::function<void(Connection&)>;

    // onEnd, when given, hears of each connection whose reading ended (closed by either side).
    explicit ImListener(Handler handler, EndHandler onEnd = nullptr);
    ~ImListener();
    ImListener(const ImListener&) = delete;
    ImListener& operator=(const ImListener&) = delete;

    // Listens on 127.0.0.1 at the port (0: a free one).
    bool start(int port, std::string* error);
    void stop();
    int port() const { return port_; }
    // The newest connection, null before the first.
    std::shared_ptr<Connection> latest();
    int accepted();

private:
    void acceptLoop();
    void serve(std::shared_ptr<Connection> connection);
    void read(Connection& connection);

    Handler handler_;
    EndHandler onEnd_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex lock_;
    std::vector<std::shared_ptr<Connection>> connections_;
    std::vector<std::thread> readers_;
    bool stopping_ = false;
};

}  // namespace demo
