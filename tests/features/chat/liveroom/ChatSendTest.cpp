/*
 * Checks what SendChat lets out, cuts or refuses, with a real connection to a loopback room
 * server. A client first logs in and enters, then room orders are injected straight into it, so
 * they take effect without a round trip. What was sent is read back from the server's received
 * packets, while a refusal makes SendChat return false and its reason arrives through polling.
 */
#include "LiveRoomFixture.h"

#include "features/chat/liveroom/ChatClient.h"

using namespace liveroom_test;
using vendor::liveroom::BitStream;
using vqtest::FakeLiveRoomServer;

namespace {

class ChatSend : public LiveRoomFixture {
protected:
    void SetUp() override {
        LiveRoomFixture::SetUp();
        servers = {&room};
        scriptRoom(room);
    }
    // The user is set before connecting, and the helper returns only once the client is in the
    // room, since sending depends on that state.
    void enter(ChatClient& client, uint8_t privileged) {
        ChatUserInfo user;
        user.userId = 500;
        user.privileged = privileged;
        std::strcpy(user.name, "pupil");
        client.SetUser(user);
        ASSERT_TRUE(client.SetServer("127.0.0.1", room.port(), "pw"));
        ASSERT_TRUE(client.Connect(false));
        ASSERT_TRUE(pollUntil(client, [&] { return client.IsInRoom(); }));
    }
    // Injects what the room server would say.
    static void hear(ChatClient& client, BitStream packet) {
        // The record is thrown away: the tests want the changed state. Notices queued by the order
        // stay in the client and have to be polled off.
        ChatPollRecord record{};
        int length = 0;
        client.HandleUserPacket(asPacket(packet), &record, &length);
    }
    static BitStream muteAll() {
        BitStream out = FakeLiveRoomServer::packet(52);
        out.writeUInt8(1);
        out.writeUInt32(0);
        return out;
    }
    // Key 255 replaces the whole word, so a case does not depend on the starting value.
    static BitStream permissions(uint32_t word) {
        BitStream out = FakeLiveRoomServer::packet(62);
        out.writeUInt8(255);
        out.writeUInt32(word);
        return out;
    }
    // The text of the chat message the server received last and its command.
    std::pair<uint8_t, std::string> lastSent() {
        // Needs at least one received packet. The packet id is skipped, then command and text are
        // read in wire order.
        BitStream in(room.received().back().data(), room.received().back().size());
        uint8_t command = 0;
        std::string text;
        in.skipBytes(1);
        in.readUInt8(&command);
        in.readString(&text);
        return {command, text};
    }

    FakeLiveRoomServer room{"pw"};
};

}  // namespace

TEST_F(ChatSend, ChecksDecideWhatGoesOutAndWithWhichCommand) {
    const std::string ext = "<zo_chat_ext>";
    const std::string voice = "\"Type\":\"voice\"", gift = "\"Type\":\"gift\"", image = "\"Type\":\"image\"";
    struct Case {
        const char* what;
        bool allMuted;
        uint32_t permissions;
        uint8_t privileged;
        std::string text;
        uint8_t command;  // 0: refused
        const char* refusal;
    };
    // A set bit forbids: 2 pictures, 4 voice, 16 gifts. So 14 refuses pictures and voice but lets
    // a gift pass. Voice is looked at before gift whatever their order in the text: with 16 a text
    // naming both goes out, with 4 it is refused for voice. Privileged users pass both the mute
    // and the permissions.
    const Case cases[] = {
        {"plain text", false, 14, 0, "hi", 51, nullptr},
        {"plain text, everybody muted", true, 14, 0, "hi", 0, "@lrc_all_muted_send"},
        {"backquote while muted", true, 14, 0, "`cmd", 57, nullptr},
        {"privileged while muted", true, 14, 1, "hi", 51, nullptr},
        {"gift allowed", false, 14, 0, ext + "{" + gift + "}", 60, nullptr},
        {"gift refused", false, 16, 0, ext + "{" + gift + "}", 0, "@lrc_no_gift"},
        {"voice decides before gift", false, 16, 0, ext + "{" + voice + gift + "}", 60, nullptr},
        {"voice refused", false, 4, 0, ext + "{" + gift + voice + "}", 0, "@lrc_no_voice"},
        {"image refused", false, 14, 0, ext + image, 0, "@lrc_no_image"},
        {"privileged image", false, 14, 1, ext + image, 60, nullptr},
    };
    for (const auto& c : cases) {
        ChatClient client;
        enter(client, c.privileged);
        hear(client, permissions(c.permissions));
        if (c.allMuted)
            hear(client, muteAll());
        // Drain the notices those posted.
        for (int i = 0; i < 2; ++i) {
            // Left in the queue, these notices would come first and be mistaken for the refusal
            // text.
            ChatPollRecord record{};
            int length = 0;
            client.Poll(&record, &length);
        }
        // Login packets are already in the list, so a send is recognized by the count growing by
        // one.
        const size_t before = room.received().size();
        EXPECT_EQ(client.SendChat(c.text.c_str()), c.command != 0) << c.what;
        if (c.command) {
            ASSERT_TRUE(pollUntil(client, [&] { return room.received().size() == before + 1; })) << c.what;
            EXPECT_EQ(lastSent(), std::make_pair(c.command, c.text)) << c.what;
        } else {
            std::vector<std::string> texts;
            ASSERT_TRUE(pollUntil(
                client, [&] { return !texts.empty(); }, &texts))
                << c.what;
            EXPECT_EQ(texts[0], text(c.refusal)) << c.what;
        }
    }
}

TEST_F(ChatSend, LongTextsAreCutOnACharacterBoundary) {
    ChatClient client;
    enter(client, 0);
    // The leading single byte puts the three-byte characters off the limit of 4095: 1 + 3 * 1364 =
    // 4093, and the next character would end at 4096, so it is left out whole.
    std::string text = "a";
    while (text.size() < 5000)
        text += "\xE4\xB8\xAD";
    ASSERT_TRUE(client.SendChat(text.c_str()));
    // Byte 1 of a packet is its command; waiting for 51 passes over the login packets.
    ASSERT_TRUE(pollUntil(client, [&] { return room.received().back()[1] == 51; }));
    EXPECT_EQ(lastSent().second, text.substr(0, 4093));
}

TEST_F(ChatSend, ADroppedConnectionInsideTheRoomReconnectsAndAsksToWait) {
    ChatClient client;
    enter(client, 0);
    room.on(1, nullptr);
    room.dropClient();
    // The first connection came from entering, so the second is the client's own reconnect, caught
    // while still logging in.
    ASSERT_TRUE(pollUntil(
        client, [&] { return room.connections() == 2 && client.GetState() == ChatClient::kLoggingIn; }));
    client.Disconnect();
    // The text is refused, not kept for later, yet polling brings a third connection.
    EXPECT_FALSE(client.SendChat("anyone?"));
    std::vector<std::string> texts;
    ASSERT_TRUE(pollUntil(
        client, [&] { return !texts.empty(); }, &texts));
    EXPECT_EQ(texts[0], text("@lrc_send_reconnecting"));
    ASSERT_TRUE(pollUntil(client, [&] { return room.connections() == 3; }));
    EXPECT_TRUE(client.IsActive());
}

TEST_F(ChatSend, ClosedAndMustReenterRoomsRefuseEverything) {
    struct Case {
        uint8_t command;
        const char* refusal;
    };
    const Case cases[] = {{56, "@lrc_send_closed"}, {54, "@lrc_send_reenter"}};
    for (const auto& c : cases) {
        ChatClient client;
        // A privileged user passes mutes and permissions, so the refusal can come only from the
        // state of the room.
        enter(client, 1);
        BitStream order = FakeLiveRoomServer::packet(c.command);
        // Command 54 carries a text, 56 has no content after its command.
        if (c.command == 54)
            order.writeString("leave");
        hear(client, order);
        for (int i = 0; i < 2; ++i) {
            ChatPollRecord record{};
            int length = 0;
            client.Poll(&record, &length);
        }
        EXPECT_FALSE(client.SendChat("hi"));
        std::vector<std::string> texts;
        ASSERT_TRUE(pollUntil(
            client, [&] { return !texts.empty(); }, &texts));
        EXPECT_EQ(texts[0], text(c.refusal));
    }
}
