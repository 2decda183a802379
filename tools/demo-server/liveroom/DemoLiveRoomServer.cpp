/*
 * Serves lesson chat through two network peers that a single thread polls. A client first asks the
 * central peer for a room and is given the room peer's port and the key from its ticket; it then
 * connects to the room peer with that key, enters and speaks. Each pass of run handles the waiting
 * packets of both peers, then drops late connections, and at most once a second looks for stopped
 * lessons. The peer maps, the send times and the refusals are touched only on that thread, so they
 * have no lock; lock_ guards stopping_ alone.
 */
#include "tools/demo-server/liveroom/DemoLiveRoomServer.h"

#include "base/vqJson.h"
#include "vendor/liveroom/MessageIdentifiers.h"

#include <chrono>
#include <cstdio>
#include <set>

namespace demo {

using vendor::liveroom::BitStream;
using vendor::liveroom::Packet;
using vendor::liveroom::PeerSettings;

namespace {

// The commands of the live-room protocol, as the client's central and chat clients speak them.
enum Command : uint8_t {
    kLogin = 1,
    kSchedule = 2,
    kAskRoom = 21,
    kChatLine = 51,
    kServerText = 53,
    kEnter = 55,
    kServerCommand = 57,
    kExtension = 60,
    kClassId = 63,
    kLoginAnswer = 129,
    kRoomAnswer = 149,
    kEnterAnswer = 183,
};
constexpr uint8_t kOk = 0;
constexpr uint8_t kRefused = 1;
constexpr const char* kExtensionPrefix = "<zo_chat_ext>";
constexpr int64_t kMinute = 60;
constexpr int kShutdownBudgetMs = 200;
constexpr auto kPumpInterval = std::chrono::milliseconds(10);
constexpr auto kStopCheckInterval = std::chrono::seconds(1);
// 127.0.0.1 as the room record carries it: the first octet in the lowest byte.
constexpr uint32_t kLoopbackImage = 127u | (1u << 24);

// Packets in both directions start with these two bytes, which is why the readers skip two before
// the first field.
BitStream begin(uint8_t command) {
    BitStream out;
    out.writeUInt8(vendor::liveroom::kIdUserPacket);
    out.writeUInt8(command);
    return out;
}

BitStream status(uint8_t command, uint8_t value) {
    BitStream out = begin(command);
    out.writeUInt8(value);
    return out;
}

void log(const std::string& line) {
    std::fprintf(stderr, "demo live rooms: %s\n", line.c_str());
}

// The "Type" of an extension's JSON; empty when it is none.
std::string extensionType(const std::string& text) {
    vqJson json;
    if (text.rfind(kExtensionPrefix, 0) != 0 ||
        !json.parse(text.c_str() + std::string(kExtensionPrefix).size()))
        return {};
    return json.getString("Type", "");
}

}  // namespace

DemoLiveRoomServer::DemoLiveRoomServer(DemoDatabase& db, DemoLiveRoomTickets& tickets, Limits limits,
                                       DemoSessions::Clock clock)
    : db_(db), tickets_(tickets), limits_(limits), now_(std::move(clock)) {}

DemoLiveRoomServer::~DemoLiveRoomServer() {
    stop();
}

// Call it only while no pump thread runs: run uses the peers that are replaced here, and assigning
// to a std::thread that is still joinable ends the process.
bool DemoLiveRoomServer::start(int port, std::string* error) {
    PeerSettings central;
    central.maxIncoming = limits_.connections;
    central.pings = true;
    central.maxQueuedBytes = 4 * 1024 * 1024;
    central_ = std::make_unique<vendor::liveroom::Peer>();
    central_->setSettings(central);
    // Copied before acceptPassword is set, so the central side asks for no key: clients come there
    // to get one.
    PeerSettings rooms = central;
    // Only a room key that a live ticket holds opens a connection; the key names the ticket.
    rooms.acceptPassword = [this](const std::string& key) { return tickets_.byKey(key).has_value(); };
    rooms_ = std::make_unique<vendor::liveroom::Peer>();
    rooms_->setSettings(rooms);
    // The range is checked before the cast, which would turn 65536 into 0 and so ask for a free
    // port.
    if (port < 0 || port > 65535 || !central_->startup(static_cast<uint16_t>(port), "127.0.0.1") ||
        !rooms_->startup(0, "127.0.0.1")) {
        *error = "cannot serve the live rooms' chat on 127.0.0.1:" + std::to_string(port);
        central_.reset();
        rooms_.reset();
        return false;
    }
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void DemoLiveRoomServer::stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread is joined before the peers shut down, because a pass may still be receiving or
    // sending on them.
    if (thread_.joinable())
        thread_.join();
    for (auto* peer : {central_.get(), rooms_.get()})
        if (peer)
            peer->shutdown(kShutdownBudgetMs);
}

void DemoLiveRoomServer::run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopping_) {
        // Released for the pass, so that stop can set the flag meanwhile; the wait below then sees
        // it at once instead of sleeping out its interval.
        hold.unlock();
        pumpCentral();
        pumpRoom();
        dropLate();
        if (std::chrono::steady_clock::now() - lastStopCheck_ >= kStopCheckInterval) {
            lastStopCheck_ = std::chrono::steady_clock::now();
            announceStops();
        }
        hold.lock();
        wake_.wait_for(hold, kPumpInterval, [this] { return stopping_; });
    }
}

void DemoLiveRoomServer::pumpCentral() {
    while (std::unique_ptr<Packet> packet = central_->receive()) {
        const std::vector<uint8_t>& data = packet->data;
        if (data.empty())
            continue;
        if (data[0] == vendor::liveroom::kIdNewIncomingConnection) {
            centralPeers_[packet->from] = CentralPeer{now_()};
            continue;
        }
        if (data[0] != vendor::liveroom::kIdUserPacket) {
            centralPeers_.erase(packet->from);
            continue;
        }
        if (data.size() < 2 || data.size() > limits_.packetBytes || !centralPeers_.count(packet->from)) {
            central_->closeConnection(packet->from);
            centralPeers_.erase(packet->from);
            continue;
        }
        BitStream in(data.data(), data.size());
        in.skipBytes(2);
        if (data[1] == kLogin)
            central_->send(status(kLoginAnswer, kOk), packet->from);
        else if (data[1] == kAskRoom)
            askRoom(packet->from, in);
    }
}

void DemoLiveRoomServer::askRoom(const Address& from, BitStream& in) {
    uint32_t cid = 0;
    uint32_t schedule[6] = {};
    bool read = in.readUInt32(&cid);
    for (uint32_t& value : schedule)
        read = read && in.readUInt32(&value);
    // An address that keeps guessing tickets is not listened to for a while; its refusals stop counting.
    const bool muted = refusedTooOften(from);
    std::optional<DemoLiveRoomTickets::Ticket> ticket;
    if (read && !muted)
        ticket = tickets_.byCid(cid);
    if (!ticket) {
        // Refusals while muted are not recorded, otherwise a client that keeps asking would extend
        // its own mute without end.
        if (!muted)
            refusals_[from.ip].push_back(now_());
        central_->send(status(kRoomAnswer, kRefused), from);
        return;
    }
    BitStream out = status(kRoomAnswer, kOk);
    out.writeString(ticket->liveId);
    out.writeString(ticket->roomKey);
    out.writeUInt32(cid);
    // The number is 127 + 16777216 = 16777343, whose bytes from the lowest up are 127, 0, 0, 1.
    out.writeUInt32(kLoopbackImage);
    out.writeUInt16(rooms_->localPort());
    out.writeUInt32(0);
    for (uint32_t value : schedule)
        out.writeUInt32(value);
    out.writeUInt32(static_cast<uint32_t>(limits_.peersPerRoom));
    central_->send(out, from);
}

bool DemoLiveRoomServer::refusedTooOften(const Address& from) {
    std::deque<int64_t>& times = refusals_[from.ip];
    // A refusal at second 100 counts through second 159 and goes at 160. With the default limit of
    // 20, the twentieth refusal in that span mutes the next ask. The key is the IP without the
    // port, so a new connection does not reset the count.
    while (!times.empty() && times.front() <= now_() - kMinute)
        times.pop_front();
    return static_cast<int>(times.size()) >= limits_.refusalsPerMinute;
}

void DemoLiveRoomServer::pumpRoom() {
    while (std::unique_ptr<Packet> packet = rooms_->receive()) {
        const std::vector<uint8_t>& data = packet->data;
        if (data.empty())
            continue;
        if (data[0] == vendor::liveroom::kIdNewIncomingConnection) {
            const std::string key(data.begin() + 1, data.end());
            // Looked up again although the key was checked on connecting: the ticket may have
            // ended before this packet was taken.
            std::optional<DemoLiveRoomTickets::Ticket> ticket = tickets_.byKey(key);
            if (!ticket) {
                rooms_->closeConnection(packet->from);
                continue;
            }
            RoomPeer peer;
            peer.name = db_.selectOne("SELECT name FROM users WHERE id = ?", {ticket->userId});
            peer.ticket = std::move(*ticket);
            peer.since = peer.lastHeard = now_();
            roomPeers_[packet->from] = std::move(peer);
            continue;
        }
        auto peer = roomPeers_.find(packet->from);
        if (peer == roomPeers_.end())
            continue;
        if (data[0] != vendor::liveroom::kIdUserPacket) {
            roomPeers_.erase(peer);
            continue;
        }
        onRoomPacket(packet->from, peer->second, data);
    }
}

// peer refers into roomPeers_, and dropRoomPeer erases that entry, so nothing may touch peer after
// a drop, here or in speak.
void DemoLiveRoomServer::onRoomPacket(const Address& from, RoomPeer& peer, const std::vector<uint8_t>& data) {
    if (data.size() < 2 || data.size() > limits_.packetBytes) {
        log(from.toString() + " sent a packet out of bounds; dropped");
        dropRoomPeer(from);
        return;
    }
    // A packet within bounds counts as a sign of life even if its command is ignored below.
    peer.lastHeard = now_();
    BitStream in(data.data(), data.size());
    in.skipBytes(2);
    switch (data[1]) {
        case kLogin:
            rooms_->send(status(kLoginAnswer, kOk), from);
            return;
        case kEnter:
            enter(from, peer, in);
            return;
        case kChatLine:
        case kExtension:
        case kServerCommand:
            if (peer.entered)
                speak(from, peer, data[1], in);
            return;
        case kClassId:
        case kSchedule:
        default:
            return;
    }
}

void DemoLiveRoomServer::enter(const Address& from, RoomPeer& peer, BitStream& in) {
    // Peers that already entered skip the space test, since peersIn counts them and a full room
    // would refuse their repeat. With the default of 200, a newcomer is let in when 199 are inside
    // and refused at 200. A refused peer stays connected and may try again until dropLate takes
    // it.
    uint32_t userId = 0;
    // A user enters as the ticket's user and no one else, and only while the room has space.
    const bool allowed = in.readUInt32(&userId) && userId == peer.ticket.userId &&
                         (peer.entered || peersIn(peer.ticket.liveId) < limits_.peersPerRoom);
    rooms_->send(status(kEnterAnswer, allowed ? kOk : kRefused), from);
    if (allowed)
        peer.entered = true;
}

void DemoLiveRoomServer::speak(const Address& from, RoomPeer& peer, uint8_t command, BitStream& in) {
    std::string text;
    if (!in.readString(&text))
        return;
    if (text.size() > limits_.lineBytes) {
        log(from.toString() + " sent a line over the size bound; dropped");
        dropRoomPeer(from);
        return;
    }
    // A session that ended or a lesson gone off air takes its room's peers with it.
    if (!tickets_.byKey(peer.ticket.roomKey)) {
        dropRoomPeer(from);
        return;
    }
    // Every kind of send counts here, also an extension that is turned down further on. A
    // throttled command gets no reply at all, while other sends are answered with kTooFast.
    if (throttled(peer.ticket.userId)) {
        if (command != kServerCommand)
            sendText(from, kTooFast);
        return;
    }
    if (command == kServerCommand) {
        answerCommand(from, peer, text);
        return;
    }
    // Only the lesson's host puts questions to the room.
    if (command == kExtension &&
        (extensionType(text).empty() ||
         (extensionType(text) == "practise" &&
          !DemoLiveRoomTickets::IsHost(db_, peer.ticket.userId, peer.ticket.liveId))))
        return;
    // The line goes out under the ticket's user, whatever name and id the sender wrote beside it, to the
    // room's other peers: the sender's client shows its own line as it sends it.
    BitStream out = begin(command);
    out.writeString(text);
    out.writeString(peer.name);
    out.writeUInt32(static_cast<uint32_t>(peer.ticket.userId));
    out.writeUInt32(0);
    out.writeUInt8(0);
    // roomPeers_ holds the peers of all lessons, so the lesson is compared. The sender is left out
    // by address, not by user: the same user on a second connection does get the line.
    for (const auto& [address, other] : roomPeers_)
        if (other.entered && other.ticket.liveId == peer.ticket.liveId && address != from)
            rooms_->send(out, address);
}

void DemoLiveRoomServer::answerCommand(const Address& from, const RoomPeer& peer, const std::string& text) {
    // A set, so a user with two connections counts once. If user 7 is in twice and user 9 once,
    // the answers are `user_count=2 and `user_list=[7,9], in ascending order. Other texts get no
    // answer.
    std::set<int64_t> users;
    for (const auto& [address, other] : roomPeers_)
        if (other.entered && other.ticket.liveId == peer.ticket.liveId)
            users.insert(other.ticket.userId);
    if (text == "`user_count()") {
        sendText(from, "`user_count=" + std::to_string(users.size()));
    } else if (text == "`user_list()") {
        std::string list;
        for (int64_t user : users)
            list += (list.empty() ? "" : ",") + std::to_string(user);
        sendText(from, "`user_list=[" + list + "]");
    }
}

bool DemoLiveRoomServer::throttled(int64_t userId) {
    std::deque<int64_t>& times = sends_[userId];
    const int64_t now = now_();
    // With the defaults, a send at second 100 leaves the window at 110, and a twenty-first send
    // before that is refused. Refused sends are not recorded, so someone who keeps trying gets
    // through as soon as the oldest entry expires.
    while (!times.empty() && times.front() <= now - limits_.windowSeconds)
        times.pop_front();
    if (static_cast<int>(times.size()) >= limits_.sendsPerWindow)
        return true;
    times.push_back(now);
    return false;
}

void DemoLiveRoomServer::sendText(const Address& to, const std::string& text) {
    BitStream out = begin(kServerText);
    out.writeString(text);
    rooms_->send(out, to);
}

void DemoLiveRoomServer::dropRoomPeer(const Address& address) {
    rooms_->closeConnection(address);
    roomPeers_.erase(address);
}

size_t DemoLiveRoomServer::peersIn(const std::string& liveId) const {
    size_t count = 0;
    // Counts connections, not users, unlike the answer to user_count: two connections of one user
    // take two places.
    for (const auto& [address, peer] : roomPeers_)
        count += peer.entered && peer.ticket.liveId == liveId;
    return count;
}

void DemoLiveRoomServer::announceStops() {
    // Remembers the result for this pass, so a lesson is looked up once however many peers it has.
    std::map<std::string, bool> onAir;
    for (auto& [address, peer] : roomPeers_) {
        if (!peer.entered || peer.toldStop)
            continue;
        auto known = onAir.find(peer.ticket.liveId);
        if (known == onAir.end())
            known = onAir.emplace(peer.ticket.liveId, DemoLiveRoomTickets::IsOnAir(db_, peer.ticket.liveId))
                        .first;
        if (known->second)
            continue;
        sendText(address, "`stop");
        // Keeps the notice from repeating on later checks. The peer stays connected, and someone
        // who enters after the stop is told on a later pass.
        peer.toldStop = true;
    }
}

void DemoLiveRoomServer::dropLate() {
    const int64_t now = now_();
    for (auto it = centralPeers_.begin(); it != centralPeers_.end();) {
        // A central connection ends by age alone, even after its room was handed over: with the
        // default of 15 it is kept at a difference of 15 seconds and closed at 16.
        if (now - it->second.since <= limits_.enterSeconds) {
            ++it;
            continue;
        }
        central_->closeConnection(it->first);
        it = centralPeers_.erase(it);
    }
    // Gathered first, because dropRoomPeer erases from the map that this loop walks.
    std::vector<Address> late;
    for (const auto& [address, peer] : roomPeers_)
        if ((!peer.entered && now - peer.since > limits_.enterSeconds) ||
            now - peer.lastHeard > limits_.idleSeconds)
            late.push_back(address);
    for (const Address& address : late) {
        log(address.toString() + " did not enter or fell silent; dropped");
        dropRoomPeer(address);
    }
}

}  // namespace demo
