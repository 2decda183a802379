/*
 * Drives one non-blocking TCP connection with poll on the owner's thread, while an optional
 * watcher thread tells the owner when a Poll is worthwhile. Connect opens the socket; Poll then
 * finishes the connect or moves bytes between socket and buffers, and passes events to the handler
 * through Deliver. Rearm hands the watcher the descriptor and events the next Poll would wait for;
 * the watcher calls the waker once and rests until it is armed again. The two threads share the
 * watch fields under m_watchMutex, and an eventfd breaks the watcher's poll when those fields
 * change.
 */
#include "vendor/net/vqNetManager.h"

#include "base/vqTcpLiveness.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kScheme = "tcp://";
constexpr size_t kReadChunk = 65536;

bool splitAddress(const std::string& address, std::string* host, std::string* port) {
    if (address.rfind(kScheme, 0) != 0)
        return false;
    const std::string rest = address.substr(std::strlen(kScheme));
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size())
        return false;
    *host = rest.substr(0, colon);
    *port = rest.substr(colon + 1);
    return true;
}

// Returns a descriptor whose connect may still be under way, or -1. The name lookup blocks the
// calling thread; the first address found is the one tried.
int startConnect(const std::string& host, const std::string& port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return -1;
    int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // A peer or network gone without a close (a cable pulled, a machine gone) ends the connection within
    // about half a minute, and the connection reports its close.
    if (fd >= 0)
        vq_watch_tcp_liveness(fd);
    // EINPROGRESS is the normal answer of a non-blocking connect; the outcome shows later as
    // POLLOUT and is read by FinishConnect.
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        fd = -1;
    }
    ::freeaddrinfo(found);
    return fd;
}

}  // namespace

vqNetManager::~vqNetManager() {
    // The thread uses this object's members, so it has to be joined before they go.
    StopWatching();
    CloseSocket();
}

void vqNetManager::SetWaker(std::function<void()> wake) {
    // With the old thread joined, m_interrupt and m_wake can be replaced without the lock. An
    // empty function therefore just turns watching off.
    StopWatching();
    if (!wake)
        return;
    m_interrupt = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_interrupt < 0)
        return;
    m_wake = std::move(wake);
    m_bStopWatching = false;
    m_watcher = std::thread([this] { Watch(); });
    // Covers a connection that was opened before the waker was set.
    Rearm();
}

// The join waits for a wake call in progress, so this must not run on the watcher's own thread,
// that is, from inside the waker.
void vqNetManager::StopWatching() {
    if (!m_watcher.joinable())
        return;
    {
        // The watcher may be in either of two waits: the eventfd ends its poll, the notification
        // its condition wait.
        std::lock_guard<std::mutex> lock(m_watchMutex);
        m_bStopWatching = true;
        const uint64_t one = 1;
        (void)!::write(m_interrupt, &one, sizeof one);
    }
    m_watchChanged.notify_all();
    m_watcher.join();
    ::close(m_interrupt);
    m_interrupt = -1;
    m_wake = nullptr;
}

// UI side: what the next Poll waits for is what the watcher watches.
void vqNetManager::Rearm() {
    if (!m_watcher.joinable())
        return;
    std::lock_guard<std::mutex> lock(m_watchMutex);
    // POLLOUT is asked for only while something waits for it. An idle connected socket is nearly
    // always writable and would otherwise fire the waker after every Poll.
    const short events = POLLIN | ((m_bConnecting || (m_connection && !m_connection->m_output.empty())) ? POLLOUT : 0);
    const bool changed = m_watchFd != m_fd || m_watchEvents != events;
    m_watchFd = m_fd;
    m_watchEvents = events;
    m_bArmed = true;
    // Only a poll already running on old values needs the interrupt; a watcher outside poll reads
    // the new fields when it next takes the lock.
    if (m_bWatching && changed) {
        const uint64_t one = 1;
        (void)!::write(m_interrupt, &one, sizeof one);
    }
    m_watchChanged.notify_all();
}

void vqNetManager::Watch() {
    std::unique_lock<std::mutex> lock(m_watchMutex);
    while (!m_bStopWatching) {
        m_watchChanged.wait(lock, [this] { return m_bStopWatching || (m_bArmed && m_watchFd >= 0); });
        if (m_bStopWatching)
            break;
        pollfd fds[2] = {{m_watchFd, m_watchEvents, 0}, {m_interrupt, POLLIN, 0}};
        // Set before the lock is released, so CloseSocket can tell that the descriptor is in use.
        m_bWatching = true;
        lock.unlock();
        const int ready = ::poll(fds, 2, -1);
        lock.lock();
        m_bWatching = false;
        m_watchChanged.notify_all();
        // Reading resets the eventfd, which would otherwise end the next poll at once. Socket
        // events seen in the same round are not lost, since poll reports them again while they
        // last.
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            (void)!::read(m_interrupt, &count, sizeof count);
            continue;  // what to watch changed: look again
        }
        if (ready > 0 && fds[0].revents != 0 && m_bArmed) {
            // Disarming first keeps the watcher quiet until the owner's next Rearm. The waker runs
            // without the lock, so the owner can rearm or close the socket meanwhile.
            m_bArmed = false;
            std::function<void()> wake = m_wake;
            lock.unlock();
            wake();
            lock.lock();
        }
    }
}

vqNetConnection* vqNetManager::Connect(const std::string& address, Handler handler) {
    CloseSocket();
    std::string host;
    std::string port;
    if (!splitAddress(address, &host, &port))
        return nullptr;
    m_fd = startConnect(host, port);
    if (m_fd < 0)
        return nullptr;
    // Handler and connection are replaced only once the attempt has started. From here on the
    // pointer returned by an earlier Connect is no longer valid.
    m_bConnecting = true;
    m_handler = std::move(handler);
    m_connection = std::make_unique<vqNetConnection>();
    Rearm();
    return m_connection.get();
}

void vqNetManager::Poll(int waitMs) {
    if (m_fd < 0)
        return;
    pollfd watched{m_fd, POLLIN, 0};
    if (m_bConnecting || !m_connection->m_output.empty())
        watched.events |= POLLOUT;
    const int ready = ::poll(&watched, 1, waitMs);
    // Delivered on a timeout as well, so the handler gets a regular turn even when the socket is
    // silent.
    Deliver(Event::Poll, 0);
    if (ready > 0 && m_fd >= 0) {
        if (m_bConnecting) {
            FinishConnect();
        } else {
            // Hang-ups and errors go to the read as well, where recv returns the remaining bytes
            // first and then the end or the error.
            if (watched.revents & (POLLIN | POLLHUP | POLLERR))
                ReadAvailable();
            if (m_fd >= 0 && (watched.revents & POLLOUT))
                WritePending();
        }
    }
    Rearm();
}

void vqNetManager::FinishConnect() {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    m_bConnecting = false;
    if (error != 0) {
        // Closed before the handler hears of it, so the handler can start a new Connect from
        // within the event.
        CloseSocket();
        Deliver(Event::Connect, error);
        return;
    }
    Deliver(Event::Connect, 0);
}

// Takes at most 64 KiB per Poll; the rest stays in the socket and makes the next poll return at
// once. Bytes are appended as they come, so one message may be spread over several Receive events.
void vqNetManager::ReadAvailable() {
    char buffer[kReadChunk];
    const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
    if (got > 0) {
        m_connection->m_input.append(buffer, static_cast<size_t>(got));
        Deliver(Event::Receive, static_cast<int>(got));
        return;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // Reached when the peer closed (0 bytes) or on a real error; the handler sees the same Close
    // event for both.
    CloseSocket();
    Deliver(Event::Close, 0);
}

void vqNetManager::WritePending() {
    std::string& output = m_connection->m_output;
    // May take only part of the buffer: if 4000 of 10000 bytes go out, 6000 stay and POLLOUT is
    // asked for again. MSG_NOSIGNAL turns a write to a closed peer into an error instead of a
    // SIGPIPE that would end the process.
    const ssize_t sent = ::send(m_fd, output.data(), output.size(), MSG_NOSIGNAL);
    if (sent > 0) {
        output.erase(0, static_cast<size_t>(sent));
        return;
    }
    if (sent < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    CloseSocket();
    Deliver(Event::Close, 0);
}

// The handler may close or replace the connection; the connection object lives until the next Connect or
// the manager's end, so the reference it is given stays good for the call.
void vqNetManager::Deliver(Event event, int status) {
    if (m_handler && m_connection) {
        // The copy keeps the running function alive if it calls Connect, which replaces m_handler.
        Handler handler = m_handler;
        handler(*m_connection, event, status);
    }
}

// Leaves m_connection in place, so input not yet consumed can still be read during the Close
// event.
void vqNetManager::CloseSocket() {
    if (m_fd >= 0) {
        // The watcher lets go of the descriptor before it closes: a number reused meanwhile is not watched.
        std::unique_lock<std::mutex> lock(m_watchMutex);
        if (m_watchFd == m_fd) {
            m_watchFd = -1;
            m_bArmed = false;
            if (m_bWatching) {
                const uint64_t one = 1;
                (void)!::write(m_interrupt, &one, sizeof one);
            }
            // Waiting releases the mutex, which the watcher needs to leave its poll and clear
            // m_bWatching.
            m_watchChanged.wait(lock, [this] { return !m_bWatching; });
        }
        ::close(m_fd);
    }
    m_fd = -1;
    m_bConnecting = false;
}
