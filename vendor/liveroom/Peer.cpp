#include "vendor/liveroom/Peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace vendor::liveroom {

namespace {

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Workers still running; the program's exit waits for them, each at most its budget.
class LiveWorkers {
public:
    void add() {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    void remove() {
        std::lock_guard lock(mutex_);
        --count_;
        done_.notify_all();
    }
    ~LiveWorkers() {
        std::unique_lock lock(mutex_);
        done_.wait_for(lock, std::chrono::seconds(2), [this] { return count_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int count_ = 0;
};

LiveWorkers& liveWorkers() {
    static LiveWorkers workers;
    return workers;
}

std::optional<uint32_t> resolveIPv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    const uint32_t ip = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return ip;
}

}  // namespace

struct PendingResolve {
    std::string host;
    uint16_t port = 0;
    std::string password;
    int attempts = 0;
    int intervalMs = 0;
};

struct PeerWorker {
    std::mutex mutex;
    std::optional<PeerCore> core;
    int socket = -1;
    int wake = -1;
    std::optional<PendingResolve> resolve;
    // The server as the caller named it, for "already connected to that server".
    std::string host;
    uint16_t hostPort = 0;
    Address server;
    bool stopping = false;
    int64_t stopDeadlineMs = 0;

    ~PeerWorker() {
        if (socket >= 0)
            ::close(socket);
        if (wake >= 0)
            ::close(wake);
    }
    void poke() const {
        const uint64_t one = 1;
        if (wake >= 0 && ::write(wake, &one, sizeof one) < 0) {
            // A full counter already wakes the worker.
        }
    }
    void run();
    void resolvePending();
    void flush(std::vector<std::pair<Address, std::string>> out) const;
    void readDatagrams();
};

void PeerWorker::flush(std::vector<std::pair<Address, std::string>> out) const {
    for (const auto& [to, bytes] : out) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(to.ip);
        address.sin_port = htons(to.port);
        ::sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address),
                 sizeof address);
    }
}

void PeerWorker::resolvePending() {
    std::unique_lock lock(mutex);
    if (!resolve)
        return;
    PendingResolve job = *resolve;
    lock.unlock();
    const auto ip = resolveIPv4(job.host);
    lock.lock();
    resolve.reset();
    if (stopping)
        return;
    server = Address{ip.value_or(0), job.port};
    if (ip)
        core->connect(server, job.password, job.attempts, job.intervalMs, steadyMs());
    else
        core->failConnect(server);
}

void PeerWorker::readDatagrams() {
    uint8_t buffer[2048];
    for (int i = 0; i < 256; ++i) {
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = ::recvfrom(socket, buffer, sizeof buffer, MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0)
            return;
        const Address sender{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
        std::lock_guard lock(mutex);
        core->onDatagram(sender, buffer, static_cast<size_t>(got), steadyMs());
    }
}

void PeerWorker::run() {
    for (;;) {
        resolvePending();
        std::vector<std::pair<Address, std::string>> out;
        bool last = false;
        {
            std::lock_guard lock(mutex);
            const int64_t now = steadyMs();
            core->update(now);
            if (stopping && (core->idle() || now >= stopDeadlineMs)) {
                core->closeAll();
                last = true;
            }
            out = core->takeOutgoing();
        }
        flush(std::move(out));
        if (last)
            return;
        pollfd fds[2] = {{socket, POLLIN, 0}, {wake, POLLIN, 0}};
        ::poll(fds, 2, 5);
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            if (::read(wake, &count, sizeof count) < 0) {
                // Nothing to drain.
            }
        }
        readDatagrams();
    }
}

Peer::Peer() : worker_(std::make_shared<PeerWorker>()) {
    worker_->core.emplace(PeerSettings{});
}

Peer::~Peer() {
    shutdown(300);
}

void Peer::setSettings(PeerSettings settings) {
    std::lock_guard lock(worker_->mutex);
    worker_->core.emplace(std::move(settings));
}

bool Peer::startup(uint16_t port, const std::string& bindIp) {
    if (worker_->socket >= 0)
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const int buffer = 4 * 1024 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if ((!bindIp.empty() && inet_pton(AF_INET, bindIp.c_str(), &address.sin_addr) != 1) ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    worker_->socket = fd;
    worker_->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    liveWorkers().add();
    std::thread([worker = worker_] {
        worker->run();
        liveWorkers().remove();
    }).detach();
    return true;
}

uint16_t Peer::localPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (worker_->socket < 0 ||
        getsockname(worker_->socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}

ConnectResult Peer::connect(const std::string& host, uint16_t port, const std::string& password, int attempts,
                            int intervalMs) {
    if (host.empty() || port == 0 || password.size() > kMaxPasswordBytes)
        return ConnectResult::InvalidParameter;
    std::lock_guard lock(worker_->mutex);
    if (worker_->socket < 0 || worker_->stopping)
        return ConnectResult::NotStarted;
    if (worker_->resolve || worker_->core->connecting())
        return ConnectResult::InProgress;
    if (worker_->host == host && worker_->hostPort == port && worker_->core->connectedTo(worker_->server))
        return ConnectResult::AlreadyConnected;
    worker_->host = host;
    worker_->hostPort = port;
    worker_->resolve = PendingResolve{host, port, password, attempts, intervalMs};
    worker_->poke();
    return ConnectResult::Started;
}

bool Peer::send(const BitStream& stream) {
    std::lock_guard lock(worker_->mutex);
    if (!worker_->core->send(worker_->server,
                             std::string(reinterpret_cast<const char*>(stream.data()), stream.size())))
        return false;
    worker_->poke();
    return true;
}

bool Peer::send(const BitStream& stream, const Address& to) {
    std::lock_guard lock(worker_->mutex);
    if (!worker_->core->send(to, std::string(reinterpret_cast<const char*>(stream.data()), stream.size())))
        return false;
    worker_->poke();
    return true;
}

std::unique_ptr<Packet> Peer::receive() {
    std::lock_guard lock(worker_->mutex);
    return worker_->core->receive();
}

void Peer::closeConnection(const Address& to) {
    std::lock_guard lock(worker_->mutex);
    worker_->core->close(to);
    worker_->poke();
}

void Peer::shutdown(int budgetMs) {
    std::lock_guard lock(worker_->mutex);
    if (worker_->stopping)
        return;
    worker_->stopping = true;
    worker_->stopDeadlineMs = steadyMs() + std::max(budgetMs, 0);
    worker_->poke();
}

}  // namespace vendor::liveroom
