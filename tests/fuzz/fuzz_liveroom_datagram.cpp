// Datagrams from anywhere reach the live-room peer's decoder and its connection state machine: neither
// crashes, reads past the datagram or grows without bound, whatever the bytes.
#include "vendor/liveroom/Datagram.h"
#include "vendor/liveroom/PeerCore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vendor::liveroom::Datagram datagram;
    if (vendor::liveroom::decodeDatagram(data, size, &datagram)) {
        const std::string again = vendor::liveroom::encodeDatagram(datagram);
        if (again.size() != size)
            std::abort();
    }
    // The same bytes cut into datagrams at each 0xFF, fed to a server and to a client.
    vendor::liveroom::PeerSettings settings;
    settings.maxIncoming = 2;
    settings.maxQueuedPackets = 64;
    vendor::liveroom::PeerCore server(settings);
    vendor::liveroom::PeerCore client(vendor::liveroom::PeerSettings{});
    const vendor::liveroom::Address peer{0x7F000001, 4000};
    client.connect(peer, "", 1, 20, 0);
    size_t start = 0;
    int64_t now = 0;
    for (size_t at = 0; at <= size; ++at) {
        if (at < size && data[at] != 0xFF)
            continue;
        server.onDatagram(peer, data + start, at - start, now);
        client.onDatagram(peer, data + start, at - start, now);
        server.update(now);
        client.update(now);
        server.takeOutgoing();
        client.takeOutgoing();
        now += 7;
        start = at + 1;
    }
    while (server.receive() || client.receive()) {
    }
    return 0;
}
