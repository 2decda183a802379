// Frames from three clients of the media relay, through each connection's message hook: hellos, formats and
// packets in any order and shape. The connections have no sockets, so only the relay's own state is driven.
// Input: repeated [client 0..2][frame type][payload length, 2 bytes little-endian][payload].
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqSyncMediaSvr.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* server = new vqSyncMediaSvr;
    vqSyncMediaSvrClient* clients[3];
    for (auto*& client : clients) {
        client = static_cast<vqSyncMediaSvrClient*>(server->createClient());
        client->setServer(server);
        server->addClient(client);
    }
    size_t at = 0;
    while (at + 4 <= size) {
        vqSyncMediaSvrClient* from = clients[data[at] % 3];
        int type = data[at + 1];
        size_t length = size_t(data[at + 2]) | (size_t(data[at + 3]) << 8);
        at += 4;
        if (length > size - at) {
            length = size - at;
        }
        auto* message = new vqMsgSocket::vqBaseMsg;
        if (message->build(type, data + at, static_cast<int>(length))) {
            from->handleMessage(message);
        }
        message->release();
        at += length;
    }
    server->closeAll();
    for (vqSyncMediaSvrClient* client : clients) {
        client->closeConnection();
        client->release();
    }
    server->release();
    vqRollRegistry::step();
    return 0;
}
