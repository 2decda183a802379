/*
 * Runs a scripted live-room server without a thread of its own: nothing is received or answered
 * until the test calls pump(). That call records each user packet, remembers its sender and runs
 * the handler set for its command, which replies through send() to that same sender.
 */
#include "testing/FakeLiveRoomServer.h"

#include "vendor/liveroom/MessageIdentifiers.h"

namespace vqtest {

using namespace vendor::liveroom;

FakeLiveRoomServer::FakeLiveRoomServer(const std::string& password, int maxIncoming) {
    PeerSettings settings;
    settings.maxIncoming = maxIncoming;
    settings.incomingPassword = password;
    settings.pings = true;
    peer_.setSettings(settings);
    peer_.startup(0, "127.0.0.1");
}

BitStream FakeLiveRoomServer::packet(uint8_t command) {
    BitStream stream;
    stream.writeUInt8(kIdUserPacket);
    stream.writeUInt8(command);
    return stream;
}

// The lambda copies both bytes, as it runs later, from pump(). It replaces a handler set earlier
// for the command.
void FakeLiveRoomServer::answerStatus(uint8_t command, uint8_t answer, uint8_t status) {
    on(command, [answer, status](FakeLiveRoomServer& server, BitStream&) {
        BitStream out = packet(answer);
        out.writeUInt8(status);
        server.send(out);
    });
}

void FakeLiveRoomServer::pump() {
    while (auto received = peer_.receive()) {
        if (received->data.empty())
            continue;
        if (received->data[0] == kIdNewIncomingConnection) {
            client_ = received->from;
            ++connections_;
            continue;
        }
        // Other packet kinds and user packets without a command byte are not recorded, so
        // commands() can read the second byte of each entry.
        if (received->data[0] != kIdUserPacket || received->data.size() < 2)
            continue;
        client_ = received->from;
        received_.push_back(received->data);
        auto handler = handlers_.find(received->data[1]);
        if (handler == handlers_.end() || !handler->second)
            continue;
        BitStream in(received->data.data(), received->data.size());
        // Skips the packet id and the command, so a handler starts reading at the first argument.
        in.skipBytes(2);
        handler->second(*this, in);
    }
}

// Goes to whoever connected or sent a user packet last; with several clients, a reply belongs
// inside the handler.
void FakeLiveRoomServer::send(const BitStream& stream) {
    peer_.send(stream, client_);
}

void FakeLiveRoomServer::dropClient() {
    peer_.closeConnection(client_);
}

std::vector<uint8_t> FakeLiveRoomServer::commands() const {
    std::vector<uint8_t> commands;
    for (const auto& bytes : received_)
        commands.push_back(bytes[1]);
    return commands;
}

}  // namespace vqtest
