#pragma once

#include "vendor/liveroom/BitStream.h"
#include "vendor/liveroom/Packet.h"
#include "vendor/liveroom/Peer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vqtest {

// A live-room server (central or room) on 127.0.0.1 built on the server mode of our own peer. The test
// pumps it from its own loop; every user packet it receives is recorded, and each command is answered by
// the script the test set for it (no script: no answer).
class FakeLiveRoomServer {
public:
    using Handler = std::function<void(FakeLiveRoomServer&, vendor::liveroom::BitStream&)>;

    explicit FakeLiveRoomServer(const std::string& password, int maxIncoming = 4);

    uint16_t port() const { return peer_.localPort(); }
    // A null handler leaves the command unanswered.
    void on(uint8_t command, Handler handler) { handlers_[command] = std::move(handler); }
    // Answers with the command and a status byte.
    void answerStatus(uint8_t command, uint8_t answer, uint8_t status);

    // Takes every packet waiting on the peer.
    void pump();
    void send(const vendor::liveroom::BitStream& stream);
    // Drops the last client with the disconnection notice.
    void dropClient();

    // The user packets received, in order; each starts with 135 and its command.
    const std::vector<std::vector<uint8_t>>& received() const { return received_; }
    std::vector<uint8_t> commands() const;
    int connections() const { return connections_; }

    static vendor::liveroom::BitStream packet(uint8_t command);

private:
    vendor::liveroom::Peer peer_;
    vendor::liveroom::Address client_;
    std::map<uint8_t, Handler> handlers_;
    std::vector<std::vector<uint8_t>> received_;
    int connections_ = 0;
};

}  // namespace vqtest
