// The demo platform's live-room chat server, spoken to over its own protocol by a bare peer.

#include "tools/demo-server/liveroom/DemoLiveRoomServer.h"

#include "testing/DemoPlatform.h"
#include "vendor/liveroom/BitStream.h"
#include "vendor/liveroom/MessageIdentifiers.h"
#include "vendor/liveroom/Peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using vendor::liveroom::BitStream;
using namespace std::chrono_literals;

constexpr int64_t kTeacher = 1002;  // teacher.li, who owns lesson L101 on air
constexpr int64_t kPupil = 2001;    // pupil01
constexpr int64_t kOtherPupil = 2002;

BitStream packet(uint8_t command) {
    BitStream out;
    out.writeUInt8(vendor::liveroom::kIdUserPacket);
    out.writeUInt8(command);
    return out;
}

// One side of a client: a peer that connects and waits for what the server answers.
class Side {
public:
    bool connect(uint16_t port, const std::string& password) {
        peer_.startup(0, "127.0.0.1");
        peer_.connect("127.0.0.1", port, password, 4, 100);
        const auto first = next([](const std::vector<uint8_t>& data) { return data[0] < 135; });
        return first && (*first)[0] == vendor::liveroom::kIdConnectionRequestAccepted;
    }
    void send(const BitStream& out) { peer_.send(out); }
    // The next packet the test looks for; none within a few seconds (the server's thread answers in
    // milliseconds, so the wait only bounds a fault).
    std::optional<std::vector<uint8_t>> next(const std::function<bool(const std::vector<uint8_t>&)>& wanted) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            while (auto received = peer_.receive())
                if (!received->data.empty() && wanted(received->data))
                    return received->data;
            std::this_thread::yield();
        }
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> answer(uint8_t command) {
        return next([command](const std::vector<uint8_t>& data) {
            return data.size() >= 2 && data[0] == vendor::liveroom::kIdUserPacket && data[1] == command;
        });
    }
    bool dropped() {
        return next([](const std::vector<uint8_t>& data) {
                   return data[0] == vendor::liveroom::kIdDisconnectionNotification ||
                          data[0] == vendor::liveroom::kIdConnectionLost;
               })
            .has_value();
    }

private:
    vendor::liveroom::Peer peer_;
};

// A user's way in: the central side trades the ticket for the room's key, the room lets the key in and the
// user enters.
struct Visitor {
    Side central;
    Side room;
    std::string key;
    uint16_t roomPort = 0;

    // The central side's answer status: 0 with the key and the room's port.
    int askRoom(uint16_t port, int32_t cid) {
        if (!central.connect(port, ""))
            return -1;
        central.send(packet(1));
        BitStream ask = packet(21);
        ask.writeUInt32(static_cast<uint32_t>(cid));
        for (int i = 0; i < 7; ++i)
            ask.writeUInt32(0);
        central.send(ask);
        auto answer = central.answer(149);
        if (!answer)
            return -1;
        BitStream in(answer->data(), answer->size());
        in.skipBytes(2);
        uint8_t status = 0;
        std::string name;
        uint32_t ignored = 0;
        if (!in.readUInt8(&status) || status != 0)
            return status;
        in.readString(&name);
        in.readString(&key);
        in.readUInt32(&ignored);
        in.readUInt32(&ignored);
        in.readUInt16(&roomPort);
        return 0;
    }
    // The enter answer's status, or -1 when the room did not even let the connection in.
    int enterAs(int64_t userId) {
        if (!room.connect(roomPort, key))
            return -1;
        room.send(packet(1));
        BitStream enter = packet(55);
        enter.writeUInt32(static_cast<uint32_t>(userId));
        enter.writeString("anyone");
        enter.writeString("");
        enter.writeUInt32(170306);
        room.send(enter);
        auto answer = room.answer(183);
        return answer && answer->size() > 2 ? (*answer)[2] : -1;
    }
    void say(uint8_t command, const std::string& text) {
        BitStream line = packet(command);
        line.writeString(text);
        line.writeString("Somebody Else");
        line.writeUInt32(1);
        line.writeUInt32(1);
        line.writeUInt8(1);
        room.send(line);
    }
    // The next line of the command, as text, sender name and id.
    std::optional<std::tuple<std::string, std::string, uint32_t>> hear(uint8_t command) {
        auto heard = room.answer(command);
        if (!heard)
            return std::nullopt;
        BitStream in(heard->data(), heard->size());
        in.skipBytes(2);
        std::string text, name;
        uint32_t id = 0;
        in.readString(&text);
        in.readString(&name);
        in.readUInt32(&id);
        return std::make_tuple(text, name, id);
    }
};

// The platform with the ways to its live rooms.
struct RoomPlatform {
    int32_t ticketOf(int64_t userId, const std::string& liveId = "L101") {
        auto ticket = platform.server().liveRoomTickets().issue(platform.server().sessions().open(userId),
                                                                userId, liveId);
        return ticket ? ticket->cid : 0;
    }
    uint16_t centralPort() { return static_cast<uint16_t>(platform.server().liveRooms().port()); }
    // A user of lesson L101 in its room.
    bool entered(Visitor& visitor, int64_t userId) {
        return visitor.askRoom(centralPort(), ticketOf(userId)) == 0 && visitor.enterAs(userId) == 0;
    }

    vqtest::DemoPlatform platform;
};

class DemoLiveRoomServerTest : public testing::Test, public RoomPlatform {};

TEST(DemoLiveRoomServer, TheRoomLetsInOnlyATicketsUserAndBoundsWhatPeersDo) {
    enum class Outcome { RoomRefused, KeyRefused, EnterRefused, Dropped, TooFast };
    struct Case {
        const char* name;
        std::function<Outcome(RoomPlatform&, Visitor&)> act;
        Outcome expected;
    };
    const Case cases[] = {
        {"a ticket no detail handed out",
         [](RoomPlatform& t, Visitor& v) {
             return v.askRoom(t.centralPort(), 12345) == 1 ? Outcome::RoomRefused : Outcome::Dropped;
         },
         Outcome::RoomRefused},
        {"the session ended",
         [](RoomPlatform& t, Visitor& v) {
             const int32_t cid = t.ticketOf(kPupil);
             t.platform.db().run("DELETE FROM sessions WHERE user_id = ?", {kPupil});
             return v.askRoom(t.centralPort(), cid) == 1 ? Outcome::RoomRefused : Outcome::Dropped;
         },
         Outcome::RoomRefused},
        {"a lesson the user may no longer enter",
         [](RoomPlatform& t, Visitor& v) {
             const int32_t cid = t.ticketOf(kPupil);
             t.platform.db().run("UPDATE live_lessons SET live_price = 5 WHERE id = 'L101'");
             return v.askRoom(t.centralPort(), cid) == 1 ? Outcome::RoomRefused : Outcome::Dropped;
         },
         Outcome::RoomRefused},
        {"a room key the central side never gave",
         [](RoomPlatform& t, Visitor& v) {
             v.askRoom(t.centralPort(), t.ticketOf(kPupil));
             v.key = std::string(v.key.size(), 'a');
             return v.enterAs(kPupil) == -1 ? Outcome::KeyRefused : Outcome::Dropped;
         },
         Outcome::KeyRefused},
        {"entering as another user",
         [](RoomPlatform& t, Visitor& v) {
             v.askRoom(t.centralPort(), t.ticketOf(kPupil));
             return v.enterAs(kTeacher) == 1 ? Outcome::EnterRefused : Outcome::Dropped;
         },
         Outcome::EnterRefused},
        {"too long a line",
         [](RoomPlatform& t, Visitor& v) {
             t.entered(v, kPupil);
             v.say(51, std::string(5000, 'x'));
             return v.room.dropped() ? Outcome::Dropped : Outcome::TooFast;
         },
         Outcome::Dropped},
        {"too many sends",
         [](RoomPlatform& t, Visitor& v) {
             t.entered(v, kPupil);
             for (int i = 0; i <= demo::DemoLiveRoomServer::Limits{}.sendsPerWindow; ++i)
                 v.say(51, "line " + std::to_string(i));
             auto refusal = v.hear(53);
             return refusal && std::get<0>(*refusal) == demo::DemoLiveRoomServer::kTooFast ? Outcome::TooFast
                                                                                           : Outcome::Dropped;
         },
         Outcome::TooFast},
        {"a slow peer that never enters",
         [](RoomPlatform& t, Visitor& v) {
             v.askRoom(t.centralPort(), t.ticketOf(kPupil));
             if (!v.room.connect(v.roomPort, v.key))
                 return Outcome::KeyRefused;
             // Logged in (so the server has seen the connection) but never entering.
             v.room.send(packet(1));
             if (!v.room.answer(129))
                 return Outcome::KeyRefused;
             t.platform.advanceClock(demo::DemoLiveRoomServer::Limits{}.enterSeconds + 1);
             return v.room.dropped() ? Outcome::Dropped : Outcome::TooFast;
         },
         Outcome::Dropped},
        {"a peer in the room fallen silent",
         [](RoomPlatform& t, Visitor& v) {
             t.entered(v, kPupil);
             t.platform.advanceClock(demo::DemoLiveRoomServer::Limits{}.idleSeconds + 1);
             return v.room.dropped() ? Outcome::Dropped : Outcome::TooFast;
         },
         Outcome::Dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a platform of its own, so that no refusal or clock of one counts for the next.
        RoomPlatform fresh;
        ASSERT_TRUE(fresh.platform.started());
        Visitor visitor;
        EXPECT_EQ(c.expected, c.act(fresh, visitor));
    }
}

// Lines go out to the rest of the room under the account's own name and id, whatever the sender wrote
// beside them, and not back to the sender; the count is of the users in the room, and only the lesson's
// host puts a question to it.
TEST_F(DemoLiveRoomServerTest, LinesReachTheRoomUnderTheSendersAccount) {
    Visitor pupil, other, teacher;
    ASSERT_TRUE(entered(pupil, kPupil));
    ASSERT_TRUE(entered(other, kOtherPupil));
    ASSERT_TRUE(entered(teacher, kTeacher));

    pupil.say(51, "hello");
    for (Visitor* listener : {&other, &teacher}) {
        auto heard = listener->hear(51);
        ASSERT_TRUE(heard);
        EXPECT_EQ("hello", std::get<0>(*heard));
        EXPECT_EQ("Ada Pupil", std::get<1>(*heard));
        EXPECT_EQ(static_cast<uint32_t>(kPupil), std::get<2>(*heard));
    }
    other.say(51, "hi");
    auto first = pupil.hear(51);
    ASSERT_TRUE(first);
    EXPECT_EQ("hi", std::get<0>(*first)) << "the sender's own line does not come back";

    pupil.say(57, "`user_count()");
    auto count = pupil.hear(53);
    ASSERT_TRUE(count);
    EXPECT_EQ("`user_count=3", std::get<0>(*count));

    pupil.say(60, "<zo_chat_ext>{\"Type\":\"practise\",\"ID\":1,\"Working\":1}");
    teacher.say(60, "<zo_chat_ext>{\"Type\":\"practise\",\"ID\":2,\"Working\":1}");
    auto question = other.hear(60);
    ASSERT_TRUE(question);
    EXPECT_EQ("<zo_chat_ext>{\"Type\":\"practise\",\"ID\":2,\"Working\":1}", std::get<0>(*question));
}

}  // namespace

TEST_F(DemoLiveRoomServerTest, ALessonItsHostStopsIsAnnouncedToItsRoom) {
    Visitor pupil;
    ASSERT_TRUE(entered(pupil, kPupil));
    ASSERT_TRUE(platform.db().run("UPDATE live_lessons SET live_state = 3 WHERE id = 'L101'"));
    auto told = pupil.hear(53);
    ASSERT_TRUE(told);
    EXPECT_EQ("`stop", std::get<0>(*told));
}
