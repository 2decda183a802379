/*
 * Runs a TCP server in which an accept thread gives each connection a reading thread, and that
 * thread passes the decoded frames to the handler. lock_ guards the maps, the ended threads and
 * the stop flag; it is not held while the handler or onEnd_ runs, so both may call find or open. A
 * finished reading thread cannot join itself: it parks its handle in ended_, and a later accept or
 * stop joins it. Since stop joins the reading threads, it must not be called from a handler.
 */
#include "tools/demo-server/im/ImListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace demo {
namespace {

// After an accept failed for want of descriptors or memory, the next try waits this long (or for a stop).
constexpr std::chrono::milliseconds kAcceptRetry(50);
// A peer that takes nothing holds a sender no longer than this.
constexpr timeval kSendGuard{5, 0};

}  // namespace

ImListener::Connection::~Connection() {
    release();
}

bool ImListener::Connection::sendRaw(const std::string& bytes) {
    // Held for the whole message, so frames sent from several threads do not mix on the wire.
    std::lock_guard<std::mutex> guard(writeLock_);
    size_t done = 0;
    while (fd_ != -1 && done < bytes.size()) {
        ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return fd_ != -1;
}

void ImListener::Connection::close() {
    // Takes closeLock_ alone: a send blocked on a full socket holds writeLock_, and this shutdown
    // is what makes it fail. The descriptor stays open here, since the reading thread may still be
    // in recv on it.
    std::lock_guard<std::mutex> guard(closeLock_);
    if (fd_ != -1)
        ::shutdown(fd_, SHUT_RDWR);
}

void ImListener::Connection::release() {
    // Both locks are taken, so neither a send nor a shutdown can use the number while it is being
    // closed. With fd_ at -1 a second call does nothing, which lets the destructor repeat it.
    std::lock_guard<std::mutex> writing(writeLock_);
    std::lock_guard<std::mutex> closing(closeLock_);
    if (fd_ != -1)
        ::close(fd_);
    fd_ = -1;
}

ImListener::ImListener(Handler handler, EndHandler onEnd)
    : handler_(std::move(handler)), onEnd_(std::move(onEnd)) {}

ImListener::~ImListener() {
    stop();
}

bool ImListener::start(int port, std::string* error) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof(address);
    if (listenFd_ == -1 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        *error = "cannot listen for IM connections on 127.0.0.1:" + std::to_string(port);
        stop();
        return false;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
    return true;
}

void ImListener::stop() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        for (const auto& [id, connection] : open_)
            connection->close();
    }
    changed_.notify_all();
    if (listenFd_ != -1)
        ::shutdown(listenFd_, SHUT_RDWR);
    // The accept thread goes first: until it has ended it can still add to readers_, and a thread
    // added after the swap below would not be joined.
    if (acceptor_.joinable())
        acceptor_.join();
    std::map<uint64_t, std::thread> readers;
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> guard(lock_);
        readers.swap(readers_);
        ended.swap(ended_);
    }
    // Joined without lock_, because serve takes it once more before its thread ends.
    for (auto& [id, reader] : readers)
        reader.join();
    for (std::thread& reader : ended)
        reader.join();
    if (listenFd_ != -1)
        ::close(listenFd_);
    listenFd_ = -1;
}

std::shared_ptr<ImListener::Connection> ImListener::latest() {
    std::lock_guard<std::mutex> guard(lock_);
    std::shared_ptr<Connection> connection = latest_.lock();
    // A caller may still hold a connection that serve already took out of open_, so a live weak
    // pointer alone does not show that it is open.
    return connection && open_.count(connection->id()) ? connection : nullptr;
}

std::shared_ptr<ImListener::Connection> ImListener::find(uint64_t id) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = open_.find(id);
    return found == open_.end() ? nullptr : found->second;
}

int ImListener::accepted() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(accepted_);
}

int ImListener::open() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(open_.size());
}

void ImListener::acceptLoop() {
    while (acceptOne()) {
    }
}

// False once the listener stops. Any other failure (no descriptor left, no memory, a connection that
// went before it was taken) is tried again: IM must come back once the shortage ends.
bool ImListener::acceptOne() {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    // Saved at once, as the locking and joining below may change errno.
    const int failure = errno;
    std::unique_lock<std::mutex> lock(lock_);
    reapEnded(lock);
    // Tested after reapEnded, which lets go of the lock for a while. stop shuts down only what is
    // in open_, so a connection accepted too late for that is closed here.
    if (stopping_) {
        if (fd != -1)
            ::close(fd);
        return false;
    }
    if (fd == -1) {
        if (failure != EINTR && failure != ECONNABORTED)
            changed_.wait_for(lock, kAcceptRetry, [this] { return stopping_; });
        return !stopping_;
    }
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kSendGuard, sizeof(kSendGuard));
    auto connection = std::make_shared<Connection>(fd, ++accepted_);
    open_.emplace(connection->id(), connection);
    latest_ = connection;
    // lock_ is still held, so even a connection that ends at once finds its entry in readers_ when
    // serve looks for it.
    readers_.emplace(connection->id(), std::thread([this, connection] { serve(connection); }));
    return true;
}

void ImListener::reapEnded(std::unique_lock<std::mutex>& lock) {
    std::vector<std::thread> ended;
    ended.swap(ended_);
    lock.unlock();
    for (std::thread& reader : ended)
        reader.join();
    lock.lock();
}

void ImListener::serve(std::shared_ptr<Connection> connection) {
    read(*connection);
    {
        std::lock_guard<std::mutex> guard(lock_);
        open_.erase(connection->id());
    }
    connection->release();
    if (onEnd_)
        onEnd_(*connection);
    std::lock_guard<std::mutex> guard(lock_);
    // The entry is missing when stop has swapped readers_ out; stop then owns the handle and joins
    // it.
    auto reader = readers_.find(connection->id());
    if (reader != readers_.end()) {
        ended_.push_back(std::move(reader->second));
        readers_.erase(reader);
    }
}

void ImListener::read(Connection& connection) {
    ImFrameDecoder decoder;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::recv(connection.fd(), buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        decoder.feed(buffer, static_cast<size_t>(got));
        ImFrame frame;
        for (;;) {
            ImFrameDecoder::Status status = decoder.next(&frame);
            if (status == ImFrameDecoder::Status::NeedMore)
                break;
            if (status == ImFrameDecoder::Status::Error) {
                connection.close();
                return;
            }
            handler_(connection, frame);
        }
    }
}

}  // namespace demo
