/*
 * Turns incoming datagrams and clock values into connection state, packets for the caller and
 * encoded datagrams waiting in outgoing_. onDatagram routes by sender address: an existing
 * connection comes first, then a connect request if incoming connections are allowed, then a reply
 * from the server of the pending connect. update drives what depends on time: connect attempts,
 * time-outs, pings and each channel's sends. Packets pile up in queue_ until receive() takes them,
 * and queuedBytes_ must follow every push and removal. Nothing here locks, so the owner must not
 * let calls overlap.
 */
#include "vendor/liveroom/PeerCore.h"

#include "vendor/liveroom/MessageIdentifiers.h"

#include <algorithm>

namespace vendor::liveroom {

namespace {

bool isRefusalReason(uint8_t reason) {
    return reason == kIdNoFreeIncomingConnections || reason == kIdConnectionBanned ||
           reason == kIdInvalidPassword || reason == kIdIncompatibleProtocolVersion;
}

Datagram bare(DatagramKind kind) {
    Datagram datagram;
    datagram.kind = kind;
    return datagram;
}

}  // namespace

void PeerCore::connect(const Address& server, const std::string& password, int attempts, int intervalMs,
                       int64_t nowMs) {
    // Replaces an earlier pending connect without reporting it. Attempts and interval are raised
    // to at least 1, and nextAtMs is set to now so that updatePending sends the first request at
    // once.
    pending_ =
        PendingConnect{server, password, attempts < 1 ? 1 : attempts, intervalMs < 1 ? 1 : intervalMs, nowMs};
    updatePending(nowMs);
}

void PeerCore::failConnect(const Address& server) {
    pending_.reset();
    post(server, kIdConnectionAttemptFailed);
}

void PeerCore::onDatagram(const Address& from, const uint8_t* data, size_t size, int64_t nowMs) {
    Datagram datagram;
    if (!decodeDatagram(data, size, &datagram))
        return;
    // Looked up before anything else, so a repeated request from a connected address is answered
    // on its connection and does not create a second one or another new-connection packet.
    auto connection = connections_.find(from);
    if (connection != connections_.end()) {
        onConnectionDatagram(from, connection->second, datagram, nowMs);
        return;
    }
    if (datagram.kind == DatagramKind::ConnectRequest && settings_.maxIncoming > 0) {
        onConnectRequest(from, datagram, nowMs);
        return;
    }
    // Only the address being connected to may accept or refuse. With maxIncoming 0 a connect
    // request also gets this far, and is then ignored because of its kind.
    if (!pending_ || pending_->server != from)
        return;
    if (datagram.kind == DatagramKind::Accept) {
        pending_.reset();
        // Both clocks start now: the time-out counts from the acceptance and the first ping waits
        // a full interval.
        connections_[from] = Connection{{}, nowMs, nowMs};
        post(from, kIdConnectionRequestAccepted);
    } else if (datagram.kind == DatagramKind::Refuse) {
        onRefuse(from, datagram.reason);
    }
}

// Checks version, then password, then capacity, and the first failure gives the reason. A refused
// sender leaves no state behind, so its next request is judged afresh. Capacity counts the whole
// connection map: with maxIncoming 2, a request passes while the map holds 0 or 1 entries.
void PeerCore::onConnectRequest(const Address& from, const Datagram& request, int64_t nowMs) {
    Datagram refuse = bare(DatagramKind::Refuse);
    if (request.version != kProtocolVersion)
        refuse.reason = kIdIncompatibleProtocolVersion;
    else if (!passwordAccepted(request.bytes))
        refuse.reason = kIdInvalidPassword;
    else if (connections_.size() >= static_cast<size_t>(settings_.maxIncoming))
        refuse.reason = kIdNoFreeIncomingConnections;
    if (refuse.reason) {
        emit(from, refuse);
        return;
    }
    connections_[from] = Connection{{}, nowMs, nowMs};
    emit(from, bare(DatagramKind::Accept));
    post(from, kIdNewIncomingConnection, settings_.acceptPassword ? request.bytes : std::string());
}

bool PeerCore::passwordAccepted(const std::string& password) const {
    return settings_.acceptPassword ? settings_.acceptPassword(password)
                                    : password == settings_.incomingPassword;
}

void PeerCore::onRefuse(const Address& from, uint8_t reason) {
    pending_.reset();
    // A reason outside the known four becomes a plain failed attempt, so a byte from the wire
    // cannot pose as some other packet identifier.
    post(from, isRefusalReason(reason) ? reason : uint8_t{kIdConnectionAttemptFailed});
}

void PeerCore::onConnectionDatagram(const Address& from, Connection& connection, const Datagram& datagram,
                                    int64_t nowMs) {
    // Whatever decodes counts as a sign of life, even kinds that are ignored below.
    connection.lastHeardMs = nowMs;
    switch (datagram.kind) {
        case DatagramKind::ConnectRequest:
            // Our acceptance was lost on the way: accept again.
            if (settings_.maxIncoming > 0 && passwordAccepted(datagram.bytes))
                emit(from, bare(DatagramKind::Accept));
            return;
        case DatagramKind::Data: {
            // Has to run before onData, which would store the fragment and produce its
            // acknowledgement, after which the sender would not resend it.
            if (!roomForMore())
                return;
            std::vector<Datagram> acks;
            std::vector<std::string> messages;
            const auto receipt = connection.channel.onData(datagram, &acks, &messages);
            for (const auto& ack : acks)
                emit(from, ack);
            // Messages completed before an overflow are still delivered, ahead of the
            // connection-lost packet.
            for (auto& message : messages)
                postMessage(from, std::move(message));
            if (receipt == ReliableChannel::Receipt::Overflow) {
                log("liveroom: " + from.toString() + " sent a message over the size bound; disconnected");
                // This erases the map entry that connection refers to, so connection must not be
                // used afterwards.
                close(from);
                post(from, kIdConnectionLost);
            }
            return;
        }
        case DatagramKind::Ack:
            // This only frees room in the window; waiting fragments go out on the next update.
            connection.channel.onAck(datagram, nowMs);
            return;
        case DatagramKind::Ping: {
            Datagram pong = bare(DatagramKind::Pong);
            pong.value = datagram.value;
            emit(from, pong);
            return;
        }
        case DatagramKind::Disconnect:
            connections_.erase(from);
            post(from, kIdDisconnectionNotification);
            return;
        // Once connected, a late Accept or Refuse changes nothing, and a Pong has done its work by
        // refreshing lastHeardMs.
        case DatagramKind::Accept:
        case DatagramKind::Refuse:
        case DatagramKind::Pong:
            return;
    }
}

void PeerCore::update(int64_t nowMs) {
    updatePending(nowMs);
    for (auto it = connections_.begin(); it != connections_.end();) {
        Connection& connection = it->second;
        // The comparison is strict: with timeoutMs 10000, a silence of 10000 ms is kept and 10001
        // ms is lost. The packet is posted before the erase because it->first lives in the erased
        // entry. The other side gets no notice.
        if (nowMs - connection.lastHeardMs > settings_.timeoutMs) {
            post(it->first, kIdConnectionLost);
            it = connections_.erase(it);
            continue;
        }
        // Pings from one side serve both: the ping refreshes the receiver's lastHeardMs and the
        // pong refreshes the sender's.
        if (settings_.pings && nowMs - connection.lastPingMs >= settings_.pingIntervalMs) {
            connection.lastPingMs = nowMs;
            Datagram ping = bare(DatagramKind::Ping);
            ping.value = static_cast<uint32_t>(nowMs);
            emit(it->first, ping);
        }
        std::vector<Datagram> out;
        connection.channel.update(nowMs, &out);
        for (const auto& datagram : out)
            emit(it->first, datagram);
        ++it;
    }
}

void PeerCore::updatePending(int64_t nowMs) {
    if (!pending_ || nowMs < pending_->nextAtMs)
        return;
    // Reached one interval after the last request, which gives that request time to be answered.
    // With 3 attempts every 500 ms from time 0, requests leave at 0, 500 and 1000, and the failure
    // comes at 1500.
    if (pending_->attemptsLeft == 0) {
        failConnect(pending_->server);
        return;
    }
    --pending_->attemptsLeft;
    pending_->nextAtMs = nowMs + pending_->intervalMs;
    Datagram request = bare(DatagramKind::ConnectRequest);
    request.bytes = pending_->password;
    emit(pending_->server, request);
}

// Only queues: the bytes leave with a later update. False means an unknown address or a message
// the channel rejects as empty or too big.
bool PeerCore::send(const Address& to, std::string bytes) {
    auto connection = connections_.find(to);
    return connection != connections_.end() && connection->second.channel.queueMessage(std::move(bytes));
}

// Takes the address by value because closeAll passes a key of the map, which the erase destroys
// before emit needs it.
void PeerCore::close(Address to) {
    if (connections_.erase(to))
        emit(to, bare(DatagramKind::Disconnect));
}

// Drops whatever the channels still hold, so a caller that wants it delivered must wait for idle()
// first. A pending connect is abandoned without a packet.
void PeerCore::closeAll() {
    while (!connections_.empty())
        close(connections_.begin()->first);
    pending_.reset();
}

bool PeerCore::idle() const {
    for (const auto& [address, connection] : connections_)
        if (!connection.channel.idle())
            return false;
    return true;
}

void PeerCore::emit(const Address& to, const Datagram& datagram) {
    outgoing_.emplace_back(to, encodeDatagram(datagram));
}

// Builds a packet of the identifier byte followed by the tail, so a tail of 3 bytes gives 4. The
// queue bounds are not checked here, which lets connection events through even when the queue is
// full.
void PeerCore::post(const Address& from, uint8_t id, const std::string& tail) {
    auto packet = std::make_unique<Packet>();
    packet->from = from;
    packet->data.resize(1 + tail.size());
    packet->data[0] = id;
    std::copy(tail.begin(), tail.end(), packet->data.begin() + 1);
    queuedBytes_ += packet->data.size();
    queue_.push_back(std::move(packet));
}

void PeerCore::postMessage(const Address& from, std::string bytes) {
    auto packet = std::make_unique<Packet>();
    packet->from = from;
    // An empty message is a packet of no bytes.
    packet->data.assign(bytes.begin(), bytes.end());
    queuedBytes_ += packet->data.size();
    queue_.push_back(std::move(packet));
}

bool PeerCore::roomForMore() {
    auto full = [this] {
        return queue_.size() >= settings_.maxQueuedPackets || queuedBytes_ >= settings_.maxQueuedBytes;
    };
    if (!full()) {
        // The flag clears only below half the packet bound, 2048 of the default 4096, so a queue
        // hovering around its limit logs one line and not one per datagram.
        if (queue_.size() < settings_.maxQueuedPackets / 2)
            dropping_ = false;
        return true;
    }
    size_t dropped = 0;
    // full() is tested again at each step, so dropping stops as soon as both bounds are met.
    // Without a droppable callback nothing is removed.
    for (auto it = queue_.begin(); it != queue_.end() && full() && settings_.droppable;) {
        if (settings_.droppable((*it)->data)) {
            queuedBytes_ -= (*it)->data.size();
            it = queue_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    if (dropped && !dropping_) {
        dropping_ = true;
        log("liveroom: the caller falls behind; dropping the oldest waiting chat messages");
    }
    // Still full: leave the datagram unacknowledged, its sender resends it once the caller has caught up.
    return !full();
}

std::unique_ptr<Packet> PeerCore::receive() {
    if (queue_.empty())
        return nullptr;
    auto packet = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= packet->data.size();
    return packet;
}

void PeerCore::log(const std::string& line) const {
    // Calling an empty std::function would throw.
    if (settings_.log)
        settings_.log(line);
}

}  // namespace vendor::liveroom
