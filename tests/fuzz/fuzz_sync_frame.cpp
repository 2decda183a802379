// Bytes from a peer through the framed socket's receive path: length-prefixed frames cut from the
// stream, each payload read as a sync message and, for file parts, as a file-part record.
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"
#include "tests/fuzz/SocketFeed.h"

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
    feedThroughSocket<Reader>(data, size);
    return 0;
}
