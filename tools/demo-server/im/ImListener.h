#pragma once

#include "tools/demo-server/im/ImFrames.h"

#include <cstdint>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace demo {

// A loopback TCP listener speaking the IM framing: one thread accepts, one thread per connection reads
// frames and hands each to the handler on that thread. When the peer leaves (or the connection is shut
// down) the reading thread closes the descriptor and the connection and its thread are let go; only that
// thread closes it, so a descriptor number never names a connection after it ended.
class ImListener {
public:
    class Connection {
    public:
        Connection(int fd, uint64_t id) : fd_(fd), id_(id) {}
        ~Connection();
        bool send(const std::string& name, const std::string& body) {
            return sendRaw(EncodeImFrame(name, body));
        }
        bool sendRaw(const std::string& bytes);
        // Ends the connection; the peer sees an orderly close.
        void close();
        // Unique for the listener's life, unlike the descriptor, which the system hands out again.
        uint64_t id() const { return id_; }

    private:
        friend class ImListener;
        int fd() const { return fd_; }
        // The reading thread's end: no send or shutdown reaches the descriptor after this.
        void release();

        std::mutex writeLock_;  // held by a send; the descriptor is released only under it
        std::mutex closeLock_;  // held by a shutdown, which never waits for a send
        int fd_;
        const uint64_t id_;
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
    // The newest connection while it is open, else null.
    std::shared_ptr<Connection> latest();
    // The connection of that id while it is open, else null.
    std::shared_ptr<Connection> find(uint64_t id);
    // Connections accepted since the start, and those still open.
    int accepted();
    int open();

private:
    void acceptLoop();
    bool acceptOne();
    void serve(std::shared_ptr<Connection> connection);
    void read(Connection& connection);
    // Joins the threads of connections that ended; the caller holds lock_.
    void reapEnded(std::unique_lock<std::mutex>& lock);

    Handler handler_;
    EndHandler onEnd_;
    int listenFd_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::map<uint64_t, std::shared_ptr<Connection>> open_;
    std::map<uint64_t, std::thread> readers_;
    std::vector<std::thread> ended_;
    std::weak_ptr<Connection> latest_;
    uint64_t accepted_ = 0;
    bool stopping_ = false;
};

}  // namespace demo
