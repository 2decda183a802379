#include "testing/StallingTcpRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace vqtest {
namespace {

bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void wake(int fd) {
    const uint64_t one = 1;
    (void)!::write(fd, &one, sizeof one);
}

}  // namespace

struct StallingTcpRelay::Link {
    int client = -1;
    int server = -1;
    int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::mutex lock;
    bool stalled = false;
    std::string lastBytes;  // still to hand the client once stalled
    std::thread thread;
};

StallingTcpRelay::StallingTcpRelay(int serverPort) : serverPort_(serverPort) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

StallingTcpRelay::~StallingTcpRelay() {
    stopping_ = true;
    if (acceptor_.joinable()) {
        wake(wakeFd_);
        acceptor_.join();
    }
    for (const std::shared_ptr<Link>& link : links_) {
        wake(link->wakeFd);
        link->thread.join();
        ::close(link->wakeFd);
    }
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

void StallingTcpRelay::stall(const std::string& lastBytes) {
    std::lock_guard<std::mutex> guard(lock_);
    for (const std::shared_ptr<Link>& link : links_) {
        {
            std::lock_guard<std::mutex> linkGuard(link->lock);
            if (link->stalled)
                continue;
            link->stalled = true;
            link->lastBytes = lastBytes;
        }
        wake(link->wakeFd);
    }
}

void StallingTcpRelay::acceptLoop() {
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            continue;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        auto link = std::make_shared<Link>();
        link->client = client;
        link->server = connectTo(serverPort_);
        ++accepted_;
        std::lock_guard<std::mutex> guard(lock_);
        links_.push_back(link);
        link->thread = std::thread([this, raw = link.get()] { pass(*raw); });
    }
}

// Both ways until either side closes or the relay ends; the link's thread alone closes its sockets.
void StallingTcpRelay::pass(Link& link) {
    char buffer[65536];
    bool open = link.server >= 0;
    while (open && !stopping_) {
        pollfd fds[3] = {{link.client, POLLIN, 0}, {link.server, POLLIN, 0}, {link.wakeFd, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR)
            break;
        if (fds[2].revents & POLLIN) {
            uint64_t count = 0;
            (void)!::read(link.wakeFd, &count, sizeof count);
            std::string last;
            {
                std::lock_guard<std::mutex> guard(link.lock);
                last.swap(link.lastBytes);
            }
            if (!last.empty())
                open = sendAll(link.client, last.data(), last.size());
        }
        if (open && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t got = ::recv(link.client, buffer, sizeof buffer, 0);
            open = got > 0 && sendAll(link.server, buffer, static_cast<size_t>(got));
        }
        if (open && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t got = ::recv(link.server, buffer, sizeof buffer, 0);
            bool stalled = false;
            {
                std::lock_guard<std::mutex> guard(link.lock);
                stalled = link.stalled;
            }
            open = got > 0 && (stalled || sendAll(link.client, buffer, static_cast<size_t>(got)));
        }
    }
    ::close(link.client);
    if (link.server >= 0)
        ::close(link.server);
}

}  // namespace vqtest
