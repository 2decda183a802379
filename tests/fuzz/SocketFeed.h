#pragma once

// Feeds fuzz input to a socket reader of the sync library as if a peer had sent it and closed its end.
#include "SyncScreenSvr/net/vqSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

template <typename Reader>
void feedThroughSocket(const uint8_t* data, size_t size) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        return;
    }
    vqSocketIo::setNonBlocking(ends[0]);
    if (size > 0 && ::send(ends[1], data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    ::shutdown(ends[1], SHUT_WR);
    auto* reader = new Reader;
    reader->attach(ends[0]);
    reader->onConnectResult(true, 0);
    for (int step = 0; step < 64 && reader->isConnected(); ++step) {
        reader->onStep();
    }
    reader->release();
    ::close(ends[1]);
}
