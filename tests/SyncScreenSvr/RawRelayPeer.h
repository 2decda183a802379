#pragma once

#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <sys/socket.h>
#include <unistd.h>

namespace syncTest {

// A peer on a plain socket, so a test can make it say hello and then stop reading, or say nothing.
class RawRelayPeer {
public:
    RawRelayPeer(int port, int receiveBuffer) {
        handle_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) {
            setsockopt(handle_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        }
        timeval wait{5, 0};
        setsockopt(handle_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        connectLoopback(handle_, port);
    }
    ~RawRelayPeer() { ::close(handle_); }
    bool sayHello(const char* id) {
        vqRef<vqSyncMsgInfo> info(new vqSyncMsgInfo);
        info->build(vqSyncMsgInfo::kHello, id, vqSyncMsgInfo::kServerId, 0, 0, nullptr);
        vqRef<vqMsgSocket::vqBaseMsg> frame(vqSyncMsgInfo::toFrame(info.get()));
        int length = 0;
        const uint8_t* bytes = frame->getFrame(&length);
        return ::send(handle_, bytes, static_cast<size_t>(length), MSG_NOSIGNAL) == length;
    }
    // True when the relay closed the connection within the receive time-out, reading what it sent first.
    bool closedByRelay() {
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::recv(handle_, chunk, sizeof(chunk), 0)) > 0) {
        }
        return n == 0;
    }

private:
    int handle_ = -1;
};

}  // namespace syncTest
