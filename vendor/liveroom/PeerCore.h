#pragma once

#include "vendor/liveroom/Address.h"
#include "vendor/liveroom/Datagram.h"
#include "vendor/liveroom/Packet.h"
#include "vendor/liveroom/ReliableChannel.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vendor::liveroom {

struct PeerSettings {
    // 0: one outgoing connection only; datagrams from any other address are dropped.
    int maxIncoming = 0;
    std::string incomingPassword;
    // When set, decides which passwords let a connection in instead of incomingPassword, and the new
    // connection's packet carries the password it came with after its identifier.
    std::function<bool(const std::string& password)> acceptPassword;
    bool pings = false;
    int pingIntervalMs = 5000;
    int timeoutMs = 10000;
    // Bounds of the packets waiting for the caller.
    size_t maxQueuedPackets = 4096;
    size_t maxQueuedBytes = 16 * 1024 * 1024;
    // User packets that may be dropped, oldest first, when the waiting packets reach their bounds.
    std::function<bool(const std::vector<uint8_t>&)> droppable;
    std::function<void(const std::string&)> log;
};

// The peer without sockets or threads: connections by address, their handshake, pings, time-outs and
// reliable channels. The owner passes datagrams in with the time and sends what takeOutgoing hands out.
class PeerCore {
public:
    explicit PeerCore(PeerSettings settings) : settings_(std::move(settings)) {}

    void connect(const Address& server, const std::string& password, int attempts, int intervalMs,
                 int64_t nowMs);
    // A connect that could not even start (the name did not resolve): reported as a failed attempt.
    void failConnect(const Address& server);
    bool connecting() const { return pending_.has_value(); }
    bool connectedTo(const Address& server) const { return connections_.count(server) > 0; }
    size_t connectionCount() const { return connections_.size(); }

    void onDatagram(const Address& from, const uint8_t* data, size_t size, int64_t nowMs);
    void update(int64_t nowMs);
    bool send(const Address& to, std::string bytes);
    // Sends the disconnection notice and forgets the connection.
    void close(Address to);
    void closeAll();
    // Nothing waits to be sent or acknowledged on any connection.
    bool idle() const;

    std::vector<std::pair<Address, std::string>> takeOutgoing() { return std::exchange(outgoing_, {}); }
    std::unique_ptr<Packet> receive();
    const PeerSettings& settings() const { return settings_; }
    PeerSettings& settings() { return settings_; }

private:
    struct Connection {
        ReliableChannel channel;
        int64_t lastHeardMs = 0;
        int64_t lastPingMs = 0;
    };
    struct PendingConnect {
        Address server;
        std::string password;
        int attemptsLeft = 0;
        int intervalMs = 0;
        int64_t nextAtMs = 0;
    };

    void onConnectRequest(const Address& from, const Datagram& request, int64_t nowMs);
    void onRefuse(const Address& from, uint8_t reason);
    void onConnectionDatagram(const Address& from, Connection& connection, const Datagram& datagram,
                              int64_t nowMs);
    void updatePending(int64_t nowMs);
    void emit(const Address& from, const Datagram& datagram);
    void post(const Address& from, uint8_t id, const std::string& tail = {});
    bool passwordAccepted(const std::string& password) const;
    void postMessage(const Address& from, std::string bytes);
    bool roomForMore();
    void log(const std::string& line) const;

    PeerSettings settings_;
    std::optional<PendingConnect> pending_;
    std::map<Address, Connection> connections_;
    std::vector<std::pair<Address, std::string>> outgoing_;
    std::deque<std::unique_ptr<Packet>> queue_;
    size_t queuedBytes_ = 0;
    bool dropping_ = false;
};

}  // namespace vendor::liveroom
