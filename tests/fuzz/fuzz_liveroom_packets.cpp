// User packets from the central and room servers, fed to both clients' handlers: no crash, no read past
// the packet, no unbounded text, whatever the lengths and counts claim.
#include "features/chat/liveroom/CentClient.h"
#include "features/chat/liveroom/ChatClient.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vendor::liveroom::Packet packet;
    packet.data.assign(data, data + size);
    CentClient central;
    ChatClient chat;
    // Inside the room, so every command is handled.
    vendor::liveroom::Packet entered;
    entered.data = {135, 183, 0};
    ChatPollRecord record{};
    int length = 0;
    chat.HandleUserPacket(entered, &record, &length);
    for (UdpClient* client : {static_cast<UdpClient*>(&central), static_cast<UdpClient*>(&chat)}) {
        record = ChatPollRecord{};
        length = 0;
        client->HandleUserPacket(packet, &record, &length);
        if (length < 0 || length > 64 * 1024 || (length && std::strlen(record.text) < static_cast<size_t>(length)))
            std::abort();
    }
    return 0;
}
