/*
 * Runs the whole chat against two scripted loopback servers. Start logs in at the central server
 * (command 1) and asks for a room (21); the answer names the room server and its password, and the
 * chat then goes there and enters (63, 1, 55). pollUntil moves both sides by pumping the servers
 * and polling the chat, and the tests read the received packets and the texts handed out. Waits
 * follow g_now, so they run out only when a test moves that clock.
 */
#include "LiveRoomFixture.h"

using namespace liveroom_test;
using vendor::liveroom::BitStream;
using vqtest::FakeLiveRoomServer;

namespace {

// Reads count values starting at byte offset from. In the packets here byte 0 is 135 and byte 1
// the command, so 2 is where the values begin.
std::vector<uint32_t> readUInt32s(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    BitStream in(bytes.data(), bytes.size());
    in.skipBytes(from);
    std::vector<uint32_t> values(count);
    for (auto& value : values)
        in.readUInt32(&value);
    return values;
}

class LiveRoomFlow : public LiveRoomFixture {
protected:
    // The base class comes first because it loads the text tables and sets the clock. Both servers
    // must be in the list, as pollUntil pumps only those.
    void SetUp() override {
        LiveRoomFixture::SetUp();
        servers = {&central, &room};
        scriptCentral(central, room);
        scriptRoom(room);
        chat.SetServer(31, "127.0.0.1", central.port(), 8, 63);
        chat.SetUser("pupil01", 500, 1, 0);
        chat.SetSchedule(1000, 2000, 3, 4, 2500, 6);
    }
    // The chat stops while the clock and the text tables are still in place; the base class then
    // takes both away.
    void TearDown() override {
        chat.Stop();
        LiveRoomFixture::TearDown();
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test. Pass texts to keep the
    // notices handed out on the way into the room.
    void enterRoom(std::vector<std::string>* texts = nullptr) {
        ASSERT_TRUE(pollUntil(
            chat, [&] { return chat.IsInRoom(); }, texts));
    }

    FakeLiveRoomServer central{""};
    // The password must equal the one scriptCentral puts into the room record, or the room server
    // refuses the chat.
    FakeLiveRoomServer room{"room-secret"};
    LiveRoomChat chat;
};

}  // namespace

TEST_F(LiveRoomFlow, StartReachesTheRoomAndCarriesMessagesBothWays) {
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    std::vector<std::string> texts;
    enterRoom(&texts);
    EXPECT_TRUE(contains(texts, text("@lrc_entered")));

    EXPECT_EQ(central.commands(), (std::vector<uint8_t>{1, 21}));
    // No central password is set, so the login is just the command followed by a zero byte.
    EXPECT_EQ(central.received()[0], (std::vector<uint8_t>{135, 1, 0}));
    EXPECT_EQ(readUInt32s(central.received()[1], 2, 8),
              (std::vector<uint32_t>{31, 1000, 2000, 3, 4, 2500, 6, 8}));
    // The central connection is closed once the room has been handed over.
    EXPECT_FALSE(chat.GetCentClient().IsActive());

    EXPECT_EQ(room.commands(), (std::vector<uint8_t>{63, 1, 55}));
    EXPECT_EQ(readUInt32s(room.received()[0], 2, 1), (std::vector<uint32_t>{63}));
    BitStream enter(room.received()[2].data(), room.received()[2].size());
    uint32_t userId = 0, version = 0;
    // Starts as "x" so that the check for an empty string below proves the field was read.
    std::string name, empty = "x";
    enter.skipBytes(2);
    // The reads must follow the order of the fields in the packet, as each one moves the stream
    // on.
    ASSERT_TRUE(enter.readUInt32(&userId) && enter.readString(&name) && enter.readString(&empty) &&
                enter.readUInt32(&version));
    EXPECT_EQ(userId, 500u);
    EXPECT_EQ(name, "pupil01");
    EXPECT_EQ(empty, "");
    EXPECT_EQ(version, 170306u);

    BitStream incoming = FakeLiveRoomServer::packet(51);
    incoming.writeString("hello class");
    incoming.writeString("teacher.wang");
    incoming.writeUInt32(900);
    incoming.writeUInt32(1);
    incoming.writeUInt8(0);
    room.send(incoming);
    // last keeps the newest record that had a text, so polls that bring nothing do not overwrite
    // it.
    ASSERT_TRUE(pollUntil(chat, [&] { return last.command == 51; }));
    EXPECT_STREQ(last.text, "hello class");
    EXPECT_STREQ(last.secondText, "teacher.wang");
    EXPECT_EQ(int(last.valueA), 900);

    ASSERT_TRUE(chat.SendChat("good morning"));
    // Three packets came in while entering the room, so the chat message is the fourth.
    ASSERT_TRUE(pollUntil(chat, [&] { return room.received().size() == 4; }));
    BitStream sent(room.received()[3].data(), room.received()[3].size());
    uint8_t command = 0, privileged = 9;
    uint32_t kind = 0;
    std::string body;
    // Only the first byte is skipped here, because the command itself is read and checked.
    sent.skipBytes(1);
    ASSERT_TRUE(sent.readUInt8(&command) && sent.readString(&body) && sent.readString(&name) &&
                sent.readUInt32(&userId) && sent.readUInt32(&kind) && sent.readUInt8(&privileged));
    EXPECT_EQ(command, 51);
    EXPECT_EQ(body, "good morning");
    EXPECT_EQ(name, "pupil01");
    EXPECT_EQ(userId, 500u);
    EXPECT_EQ(kind, 1u);
    EXPECT_EQ(privileged, 0);
}

TEST_F(LiveRoomFlow, ALostRoomServerIsReconnectedAndTheRoomEnteredAgain) {
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    enterRoom();
    room.dropClient();
    std::vector<std::string> texts;
    // The wait ends with the first text, so texts[0] is the notice of the lost link and not one
    // from the reconnection.
    ASSERT_TRUE(pollUntil(
        chat, [&] { return !texts.empty(); }, &texts));
    std::string broken;
    FormatMsgString(&broken, "@lrc_link_broken", vendor::liveroom::kIdDisconnectionNotification);
    EXPECT_EQ(texts[0], broken);
    // Six packets alone are not enough: the last request may have arrived while its answer is
    // still on the way, so the state is awaited too.
    ASSERT_TRUE(pollUntil(chat, [&] {
        return room.received().size() == 6 && chat.GetChatClient().GetState() == ChatClient::kInRoom;
    }));
    EXPECT_EQ(room.connections(), 2);
    EXPECT_EQ(room.commands(), (std::vector<uint8_t>{63, 1, 55, 63, 1, 55}));
    // The central server is not asked again.
    EXPECT_EQ(central.connections(), 1);
}

TEST_F(LiveRoomFlow, AScheduleChangeFromTheCentralServerReachesTheRoom) {
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    enterRoom();
    // The next time the lesson asks, the central server answers with a new schedule instead of the room.
    central.on(21, [](FakeLiveRoomServer& server, BitStream&) {
        // This handler replaces the one from scriptCentral. It may be set only after enterRoom,
        // which needs the room answer.
        BitStream out = FakeLiveRoomServer::packet(130);
        out.writeUInt8(0);
        for (uint32_t value : {1100u, 2100u, 30u, 40u, 2600u, 60u})
            out.writeUInt32(value);
        server.send(out);
    });
    // The room server skips the room id and sends the six values back, so the text checked below
    // shows what the chat asked for.
    room.on(2, [](FakeLiveRoomServer& server, BitStream& in) {
        uint32_t roomId = 0;
        in.readUInt32(&roomId);
        BitStream out = FakeLiveRoomServer::packet(130);
        out.writeUInt8(0);
        for (int i = 0; i < 6; ++i) {
            uint32_t value = 0;
            in.readUInt32(&value);
            out.writeUInt32(value);
        }
        server.send(out);
    });
    // Start is accepted a second time because the central client closed after handing over the
    // room; with that connection still open it returns kAlreadyConnected.
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    ASSERT_TRUE(
        pollUntil(chat, [&] { return last.secondText && std::string(last.secondText) == "reset_schedule"; }));
    // Value 6 stays what the room had.
    EXPECT_STREQ(last.text, "1100,2100,30,40,2600,0");
    const auto& request = room.received().back();
    EXPECT_EQ(request[1], 2);
    // 77 is the room id that writeRoom gives by default, followed by the six values of the
    // schedule.
    EXPECT_EQ(readUInt32s(request, 2, 7), (std::vector<uint32_t>{77, 1100, 2100, 30, 40, 2600, 0}));
}

TEST_F(LiveRoomFlow, StartTwiceOnTheSameCentralServerChangesNothing) {
    room.on(1, nullptr);
    // Without an answer to 21 the central client keeps waiting on its open connection, which is
    // what the second Start must meet.
    central.on(21, nullptr);
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    ASSERT_TRUE(pollUntil(chat, [&] { return central.received().size() == 2; }));
    EXPECT_EQ(chat.Start(), LiveRoomChat::kAlreadyConnected);
    EXPECT_EQ(central.connections(), 1);
}

TEST_F(LiveRoomFlow, StopEndsEveryWaitAndReconnect) {
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    enterRoom();
    chat.Stop();
    EXPECT_FALSE(chat.IsActive());
    EXPECT_FALSE(chat.IsInRoom());
    // Sixty seconds exceed the ten-second waits, so a wait left running would show up as a text in
    // the next poll.
    g_now += 60;
    ChatPollRecord record{};
    int length = 0;
    EXPECT_TRUE(chat.Poll(&record, &length));
    EXPECT_EQ(length, 0);
    // The refused send returns false and also leaves a notice, which the next Poll hands out.
    EXPECT_FALSE(chat.SendChat("after the end"));
    EXPECT_FALSE(chat.IsActive());
    chat.Poll(&record, &length);
    EXPECT_EQ(std::string(record.text, static_cast<size_t>(length)), text("@lrc_send_not_in_room"));
}

TEST_F(LiveRoomFlow, StampedPacketsAreReadBehindTheirStampAndShortOnesDropped) {
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    enterRoom();
    // One stamp byte and four more are less than a full stamp. This packet goes first, so if it
    // produced a text, that would be texts[0] instead of the notice.
    BitStream tooShort;
    tooShort.writeUInt8(vendor::liveroom::kIdTimestamp);
    tooShort.writeUInt32(1);
    room.send(tooShort);
    // The stamp is its id byte and eight more bytes; the usual packet byte, command and body
    // follow.
    BitStream stamped;
    stamped.writeUInt8(vendor::liveroom::kIdTimestamp);
    stamped.writeUInt32(0x01020304);
    stamped.writeUInt32(0x05060708);
    stamped.writeUInt8(vendor::liveroom::kIdUserPacket);
    stamped.writeUInt8(53);
    stamped.writeString("stamped notice");
    room.send(stamped);
    std::vector<std::string> texts;
    ASSERT_TRUE(pollUntil(
        chat, [&] { return !texts.empty(); }, &texts));
    EXPECT_EQ(texts[0], "stamped notice");
    EXPECT_EQ(last.command, 53);
}

TEST_F(LiveRoomFlow, TheUserNameIsCutToItsFieldOnACharacterBoundary) {
    std::string name;
    // Each round adds one three-byte character, so the name ends at 81 bytes; the 63 bytes that
    // arrive are 21 whole characters.
    while (name.size() < 80)
        name += "\xE4\xB8\xAD";
    // The name travels in the request to enter the room, so it is replaced before Start.
    chat.SetUser(name.c_str(), 500, 1, 0);
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    enterRoom();
    BitStream enter(room.received()[2].data(), room.received()[2].size());
    uint32_t userId = 0;
    std::string sent;
    enter.skipBytes(2);
    ASSERT_TRUE(enter.readUInt32(&userId) && enter.readString(&sent));
    EXPECT_EQ(sent, name.substr(0, 63));
}

TEST_F(LiveRoomFlow, ACentralServerThatWantsAnotherPasswordGivesTheAuthenticationText) {
    // No central password is set: the server's refusal reaches the lesson.
    FakeLiveRoomServer guarded("central-secret");
    servers.push_back(&guarded);
    // Replaces the server from SetUp, so the chat meets the guarded one without a password.
    chat.SetServer(31, "127.0.0.1", guarded.port(), 8, 0);
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    std::vector<std::string> texts;
    ASSERT_TRUE(pollUntil(
        chat, [&] { return !texts.empty(); }, &texts));
    EXPECT_EQ(texts[0], text("@lrc_auth_failed"));
    EXPECT_FALSE(chat.IsActive());
    // A refused client does not count as a connection.
    EXPECT_EQ(guarded.connections(), 0);
}

TEST_F(LiveRoomFlow, TheCentralClientThatHandedOverItsRoomNeverTimesOutOrReconnects) {
    ASSERT_EQ(chat.Start(), LiveRoomChat::kStarted);
    enterRoom();
    std::vector<std::string> texts;
    // Each round moves the clock 30 seconds, well past a ten-second wait, and polls five times so
    // that a timeout and a following retry would both have room to show. pollUntil does not fit,
    // as there is no event to wait for.
    for (int round = 0; round < 4; ++round) {
        g_now += 30;
        for (int i = 0; i < 5; ++i) {
            ChatPollRecord record{};
            int length = 0;
            chat.Poll(&record, &length);
            const char* handed = record.text;
            if (length)
                texts.emplace_back(handed, static_cast<size_t>(length));
        }
    }
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // element.
    EXPECT_TRUE(texts.empty()) << texts.front();
    EXPECT_EQ(central.connections(), 1);
    EXPECT_EQ(central.commands(), (std::vector<uint8_t>{1, 21}));
    EXPECT_TRUE(chat.IsInRoom());
}
