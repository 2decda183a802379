#pragma once

#include "vendor/liveroom/Address.h"
#include "vendor/liveroom/BitStream.h"
#include "vendor/liveroom/MessageIdentifiers.h"
#include "vendor/liveroom/Packet.h"
#include "vendor/liveroom/PeerCore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vendor::liveroom {

struct PeerWorker;

// A peer on one IPv4 UDP socket with its own worker thread, which resolves names, runs the handshake,
// resends and pings. Every call returns at once; packets wait for receive(). Destroying the peer or
// shutting it down never waits for the worker: it sends what is still pending within the budget, then the
// disconnection notice, and ends on its own (the program's exit waits for it, at most the budget).
class Peer {
public:
    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Before startup.
    void setSettings(PeerSettings settings);
    // Opens the socket: bindIp empty for any local address, port 0 for any port.
    bool startup(uint16_t port = 0, const std::string& bindIp = {});
    uint16_t localPort() const;

    // Starts connecting to the server; the outcome arrives as a packet (16, or 17, 20, 23, 24, 25).
    ConnectResult connect(const std::string& host, uint16_t port, const std::string& password, int attempts,
                          int intervalMs);
    // Reliable, ordered, to the connected server (client) or to the given connection (server).
    bool send(const BitStream& stream);
    bool send(const BitStream& stream, const Address& to);
    std::unique_ptr<Packet> receive();
    // Drops one incoming connection with the disconnection notice.
    void closeConnection(const Address& to);
    void shutdown(int budgetMs);

private:
    std::shared_ptr<PeerWorker> worker_;
};

}  // namespace vendor::liveroom
