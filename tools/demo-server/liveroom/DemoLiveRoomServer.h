#pragma once

#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/liveroom/DemoLiveRoomTickets.h"
#include "vendor/liveroom/Address.h"
#include "vendor/liveroom/BitStream.h"
#include "vendor/liveroom/Peer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace demo {

// The live lessons' chat server on 127.0.0.1: a central side, which trades a lesson's ticket for its room,
// and the rooms, which carry the lines, extensions (gifts, attachments, questions) and the viewer count of
// each lesson's room. Only a ticket's user gets in, as that user; every packet is bounded, peers that do not
// enter in time or fall silent are dropped, each user's sends are throttled and each room holds a bounded
// number of peers; a lesson its host stops is announced to its room. One thread pumps both sides.
class DemoLiveRoomServer {
public:
    struct Limits {
        size_t lineBytes = 4095;
        size_t packetBytes = 8192;
        // From connecting until the room was entered (or, on the central side, until the room was handed
        // over).
        int64_t enterSeconds = 15;
        // A viewer asks for the count every ten seconds; one that says nothing for this long is gone.
        int64_t idleSeconds = 60;
        int sendsPerWindow = 20;
        int64_t windowSeconds = 10;
        size_t peersPerRoom = 200;
        int connections = 256;
        // Refused room asks from one address within a minute before it is not listened to any more.
        int refusalsPerMinute = 20;
    };
    static constexpr const char* kTooFast = "You are sending too fast. Please wait a moment.";

    DemoLiveRoomServer(DemoDatabase& db, DemoLiveRoomTickets& tickets, Limits limits,
                       DemoSessions::Clock clock);
    ~DemoLiveRoomServer();
    DemoLiveRoomServer(const DemoLiveRoomServer&) = delete;
    DemoLiveRoomServer& operator=(const DemoLiveRoomServer&) = delete;

    // The central side on the port (0: a free one), the rooms on a free port.
    bool start(int port, std::string* error);
    void stop();
    // The central side's, which lessons name as "chat_port".
    int port() const { return central_ ? central_->localPort() : 0; }

private:
    struct CentralPeer {
        int64_t since = 0;
    };
    struct RoomPeer {
        DemoLiveRoomTickets::Ticket ticket;
        std::string name;
        int64_t since = 0;
        int64_t lastHeard = 0;
        bool entered = false;
        bool toldStop = false;
    };
    using Address = vendor::liveroom::Address;

    void run();
    void pumpCentral();
    void pumpRoom();
    void dropLate();
    // Tells the rooms of lessons no longer on air (their host stopped them) that they stopped.
    void announceStops();
    void askRoom(const Address& from, vendor::liveroom::BitStream& in);
    void onRoomPacket(const Address& from, RoomPeer& peer, const std::vector<uint8_t>& data);
    void enter(const Address& from, RoomPeer& peer, vendor::liveroom::BitStream& in);
    void speak(const Address& from, RoomPeer& peer, uint8_t command, vendor::liveroom::BitStream& in);
    void answerCommand(const Address& from, const RoomPeer& peer, const std::string& text);
    bool throttled(int64_t userId);
    bool refusedTooOften(const Address& from);
    void sendText(const Address& to, const std::string& text);
    void dropRoomPeer(const Address& address);
    size_t peersIn(const std::string& liveId) const;

    DemoDatabase& db_;
    DemoLiveRoomTickets& tickets_;
    Limits limits_;
    DemoSessions::Clock now_;
    std::unique_ptr<vendor::liveroom::Peer> central_;
    std::unique_ptr<vendor::liveroom::Peer> rooms_;
    std::map<Address, CentralPeer> centralPeers_;
    std::map<Address, RoomPeer> roomPeers_;
    std::map<int64_t, std::deque<int64_t>> sends_;      // user -> the times of the sends in the window
    std::map<uint32_t, std::deque<int64_t>> refusals_;  // address -> the times of refused asks
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point lastStopCheck_;
    std::thread thread_;
};

}  // namespace demo
