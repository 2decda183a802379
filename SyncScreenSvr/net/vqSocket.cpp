#include "SyncScreenSvr/net/vqSocket.h"

#include "SyncScreenSvr/net/vqRollReadiness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace vqSocketIo {

bool setNonBlocking(int handle) {
    int flags = fcntl(handle, F_GETFL, 0);
    return flags >= 0 && fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS; }

}  // namespace vqSocketIo

vqSocket::~vqSocket() {
    if (handle_ >= 0) {
        vqRollReadiness::forget(handle_);
        ::close(handle_);
    }
}

bool vqSocket::attach(int handle) {
    if (handle_ >= 0) {
        closeSocket();
    }
    handle_ = handle;
    return true;
}

bool vqSocket::create(int type, int protocol) {
    if (handle_ >= 0) {
        closeSocket();
    }
    handle_ = ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
    if (handle_ < 0) {
        return false;
    }
    setTimeout(timeout_, -1);
    return true;
}

bool vqSocket::resolve(const char* host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (!host || getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
        return false;
    }
    std::memcpy(&address_, found->ai_addr, sizeof(address_));
    address_.sin_port = htons(static_cast<uint16_t>(port));
    freeaddrinfo(found);
    return true;
}

bool vqSocket::bind(int port) {
    int yes = 1;
    setsockopt(handle_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    any.sin_port = htons(static_cast<uint16_t>(port));
    return ::bind(handle_, reinterpret_cast<sockaddr*>(&any), sizeof(any)) == 0;
}

bool vqSocket::connectTo(const sockaddr_in& address, int handle) {
    int target = handle < 0 ? handle_.load() : handle;
    if (target < 0) {
        return false;
    }
    if (::connect(target, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
        !vqSocketIo::wouldBlock(errno)) {
        if (target == handle_) {
            closeSocket();
        }
        return false;
    }
    int size = 65536;
    setsockopt(target, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
    setsockopt(target, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    return true;
}

bool vqSocket::listen(int backlog) { return handle_ >= 0 && ::listen(handle_, backlog) == 0; }

bool vqSocket::listenOn(int port, bool blocking) {
    if (!create(SOCK_STREAM, 0)) {
        return false;
    }
    if (!blocking && !vqSocketIo::setNonBlocking(handle_)) {
        return false;
    }
    // The kernel caps the backlog at its configured maximum; a short one drops bursts of connections,
    // which then wait out the peers' retry back-off.
    if (!bind(port) || !listen(INT_MAX)) {
        return false;
    }
    setTimeout(timeout_, -1);
    return true;
}

bool vqSocket::accept(int* handle, std::string* peer) {
    sockaddr_in from{};
    socklen_t length = sizeof(from);
    int accepted = ::accept4(handle_, reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (accepted < 0) {
        return false;
    }
    *handle = accepted;
    if (peer) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
        *peer = text;
    }
    return true;
}

int vqSocket::closeSocket() {
    int result = 0;
    if (handle_ >= 0) {
        vqRollReadiness::forget(handle_);
        result = ::close(handle_);
        handle_ = -1;
    }
    return result;
}

void vqSocket::setTimeout(int seconds, int handle) {
    timeout_ = seconds;
    int target = handle < 0 ? handle_.load() : handle;
    if (target < 0) {
        return;
    }
    timeval send{seconds / 2, 0};
    timeval receive{seconds, 0};
    if (setsockopt(target, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof(send)) == 0) {
        setsockopt(target, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof(receive));
    }
}

int vqSocket::poll(bool* readable, bool* writable, bool* error) {
    if (handle_ < 0) {
        return -1;
    }
    pollfd entry{handle_, 0, 0};
    if (readable) {
        entry.events |= POLLIN;
    }
    if (writable) {
        entry.events |= POLLOUT;
    }
    if (::poll(&entry, 1, 0) < 0) {
        return -1;
    }
    // A peer that closed or reset shows as readable: the receive tells which it was.
    bool failed = (entry.revents & (POLLERR | POLLNVAL)) != 0;
    if (readable) {
        *readable = (entry.revents & (POLLIN | POLLHUP)) != 0;
    }
    if (writable) {
        *writable = (entry.revents & POLLOUT) != 0;
    }
    if (error) {
        *error = failed;
    } else if (failed) {
        closeSocket();
        return -1;
    }
    return 0;
}

int vqSocket::localPort() const {
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (handle_ < 0 || getsockname(handle_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}
