// Bytes from a peer through the framed socket's receive path: length-prefixed frames cut from the
// stream, each payload read as a sync message and, for file parts, as a file-part record.
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace {

class Reader : public vqMsgSocket {
public:
    Reader() { setCallbacks(onFrame, nullptr, nullptr); }

private:
    static void onFrame(vqBaseMsg* message, void*) {
        auto* info = new vqSyncMsgInfo;
        if (info->parse(message->getPayload(), static_cast<size_t>(message->getPayloadLength())) &&
            info->kind() == vqSyncMsgInfo::kFilePart) {
            vqSyncFilePart part;
            part.parse(info->data(), static_cast<size_t>(info->dataLength()));
        }
        info->release();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        return 0;
    }
    vqSocketIo::setNonBlocking(ends[0]);
    if (size > 0 && ::send(ends[1], data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) {
        ::close(ends[0]);
        ::close(ends[1]);
        return 0;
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
    return 0;
}
