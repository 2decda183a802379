#include "tools/demo-server/im/ImListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace demo {

ImListener::Connection::~Connection() {
    ::close(fd_);
}

bool ImListener::Connection::sendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> guard(writeLock_);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

void ImListener::Connection::close() {
    ::shutdown(fd_, SHUT_RDWR);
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
        for (const auto& connection : connections_)
            connection->close();
    }
    if (listenFd_ != -1)
        ::shutdown(listenFd_, SHUT_RDWR);
    if (acceptor_.joinable())
        acceptor_.join();
    std::vector<std::thread> readers;
    {
        std::lock_guard<std::mutex> guard(lock_);
        readers.swap(readers_);
    }
    for (std::thread& reader : readers)
        reader.join();
    if (listenFd_ != -1)
        ::close(listenFd_);
    listenFd_ = -1;
}

std::shared_ptr<ImListener::Connection> ImListener::latest() {
    std::lock_guard<std::mutex> guard(lock_);
    return connections_.empty() ? nullptr : connections_.back();
}

int ImListener::accepted() {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(connections_.size());
}

void ImListener::acceptLoop() {
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd == -1) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        auto connection = std::make_shared<Connection>(fd);
        std::lock_guard<std::mutex> guard(lock_);
        if (stopping_) {
            connection->close();
            return;
        }
        connections_.push_back(connection);
        readers_.emplace_back([this, connection] { serve(connection); });
    }
}

void ImListener::serve(std::shared_ptr<Connection> connection) {
    read(*connection);
    if (onEnd_)
        onEnd_(*connection);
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
