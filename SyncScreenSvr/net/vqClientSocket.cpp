#include "SyncScreenSvr/net/vqClientSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

void vqClientSocket::close() {
    if (connected_ || connecting_) {
        disconnect(false);
    }
}

bool vqClientSocket::connect(const char* host, int port) {
    if (connected_ || connecting_) {
        return false;
    }
    {
        std::lock_guard guard(lock_);
        if (!resolve(host, port) || !create(SOCK_STREAM, 0)) {
            return false;
        }
        if (!vqSocketIo::setNonBlocking(handle_)) {
            closeSocket();
            return false;
        }
        setTimeout(timeout_, -1);
        connecting_ = true;
        int own = handle_;
        // A connection refused at once has closed the handle; the step reports the failed attempt.
        bool started = connectTo(address_, -1);
        candidates_.clear();
        if (started) {
            candidates_.push_back({own, false});
        }
        if (isStarted()) {
            return started;
        }
    }
    return startThread();
}

bool vqClientSocket::connectAny(const std::vector<std::string>& addresses, int port, bool roll) {
    if (addresses.empty() || connected_ || connecting_) {
        return false;
    }
    {
        std::lock_guard guard(lock_);
        candidates_.clear();
        for (const std::string& text : addresses) {
            int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (handle < 0) {
                continue;
            }
            setTimeout(timeout_, handle);
            vqSocketIo::setNonBlocking(handle);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port));
            bool valid = inet_pton(AF_INET, text.c_str(), &address.sin_addr) == 1;
            bool started = valid && connectTo(address, handle);
            candidates_.push_back({handle, !started});
        }
        connecting_ = true;
    }
    return roll ? startInRoll() : startThread();
}
