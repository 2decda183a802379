/*
 * Feeds hand-built packets straight into the chat and central clients, without a connection, and
 * checks what comes out. Results take two ways: HandleUserPacket fills a record at once, which
 * feed copies, while notices wait in the client until nextNotice polls them. Room membership, mute
 * flags and the permission word stay in the client from packet to packet, so the order of packets
 * within a test matters. Cases that need a clean state make a client of their own.
 */
#include "LiveRoomFixture.h"

#include "features/chat/liveroom/CentClient.h"
#include "features/chat/liveroom/ChatClient.h"

using namespace liveroom_test;
using vendor::liveroom::BitStream;
using vqtest::FakeLiveRoomServer;

namespace {

// Holds copies of the record's texts for comparing later. A null second text and an empty one
// would both read as "", so secondNull keeps them apart.
struct Handed {
    bool handled = false;
    ChatPollRecord record{};
    std::string text;
    std::string second;
    bool secondNull = true;
};

// The first text is taken by the returned length, the second up to its terminator. A null pointer
// leaves the copy empty.
Handed feed(UdpClient& client, const BitStream& stream) {
    Handed out;
    int length = 0;
    out.handled = client.HandleUserPacket(asPacket(stream), &out.record, &length);
    if (out.record.text)
        out.text.assign(out.record.text, static_cast<size_t>(length));
    out.secondNull = out.record.secondText == nullptr;
    if (out.record.secondText)
        out.second = out.record.secondText;
    return out;
}

// The notice a poll hands out next, or "".
std::string nextNotice(UdpClient& client) {
    ChatPollRecord record{};
    int length = 0;
    client.Poll(&record, &length);
    // Length 0 means that no notice was waiting, and the text pointer is not touched then.
    return length ? std::string(record.text, static_cast<size_t>(length)) : std::string();
}

// The fields follow wire order: the sender comes out as valueA, the fixed 9 as valueB and the
// fixed 3 as flag.
BitStream message(uint8_t command, const std::string& text, const std::string& name, uint32_t sender) {
    BitStream out = FakeLiveRoomServer::packet(command);
    out.writeString(text);
    out.writeString(name);
    out.writeUInt32(sender);
    out.writeUInt32(9);
    out.writeUInt8(3);
    return out;
}

// Status 0 means success in the entering answer: 183 with 0 puts the client in the room, while 183
// with 1 gives a failure text.
BitStream status(uint8_t command, uint8_t value) {
    BitStream out = FakeLiveRoomServer::packet(command);
    out.writeUInt8(value);
    return out;
}

// User 0 stands for everybody and goes without a name. For a single user the name belongs to the
// packet, which is dropped if it ends before it.
BitStream mute(uint8_t flag, uint32_t user, const char* name = nullptr) {
    BitStream out = FakeLiveRoomServer::packet(52);
    out.writeUInt8(flag);
    out.writeUInt32(user);
    if (name)
        out.writeString(name);
    return out;
}

// Key 255 replaces the whole permission word. Another key sets or clears the bit of that number:
// key 11 with value 1 adds 1 << 11 = 2048, and key 1 with value 0 turns 14 into 12.
BitStream setting(uint8_t key, uint32_t value) {
    BitStream out = FakeLiveRoomServer::packet(62);
    out.writeUInt8(key);
    out.writeUInt32(value);
    return out;
}

BitStream withText(uint8_t command, const std::string& text, bool withStatus = false) {
    BitStream out = FakeLiveRoomServer::packet(command);
    if (withStatus)
        out.writeUInt8(1);
    out.writeString(text);
    return out;
}

class ChatClientPackets : public LiveRoomFixture {
protected:
    void SetUp() override {
        LiveRoomFixture::SetUp();
        ChatUserInfo user;
        // Mute packets for user 500 concern this client itself, those for other ids somebody else.
        user.userId = 500;
        std::strcpy(user.name, "pupil");
        client.SetUser(user);
    }
    void enterRoom() { ASSERT_TRUE(feed(client, status(183, 0)).handled); }
    ChatClient client;
};

}  // namespace

TEST_F(ChatClientPackets, MessagesFillTheRecordOnlyInsideTheRoom) {
    // The same kind of message is refused before the entering answer and taken after it, so only
    // room membership makes the difference.
    EXPECT_FALSE(feed(client, message(51, "early", "teacher", 7)).handled);
    enterRoom();
    EXPECT_TRUE(client.IsInRoom());
    for (uint8_t command : {51, 60}) {
        const Handed got = feed(client, message(command, "hi \xE4\xB8\xAD", "teacher", 7));
        ASSERT_TRUE(got.handled);
        EXPECT_EQ(got.record.command, command);
        EXPECT_EQ(got.text, "hi \xE4\xB8\xAD");
        EXPECT_EQ(got.second, "teacher");
        EXPECT_EQ(int(got.record.valueA), 7);
        EXPECT_EQ(int(got.record.valueB), 9);
        EXPECT_EQ(got.record.flag, 3);
    }
    // The longest string a packet can hold is handed out cut to the text buffer.
    const Handed longest = feed(client, message(51, std::string(65535, 'w'), std::string(300, 'n'), 7));
    // Both cuts are one short of a power of two, 4096 for the text and 64 for the name.
    EXPECT_EQ(longest.text, std::string(4095, 'w'));
    EXPECT_EQ(longest.second, std::string(63, 'n'));
    // A member typing the settings marker only sends chat: command 51 with the sender's name.
    const Handed forged = feed(client, message(51, "<zo_chat_cfg>{\"all\":0}", "", 8));
    EXPECT_EQ(forged.record.command, 51);
    // A real settings record has a null second text. A chat message has a non-null one even when
    // the sender's name is empty, which is how the two are told apart.
    EXPECT_FALSE(forged.secondNull);
    // 14 is the word a client starts with, 2 + 4 + 8, and the settings text inside a chat message
    // leaves it alone.
    EXPECT_EQ(client.GetPermissions(), 14u);
}

TEST_F(ChatClientPackets, TextCommandsHandOutTheirTexts) {
    struct Case {
        uint8_t command;
        bool withStatus;
        bool needsRoom;
    };
    const Case cases[] = {
        {53, false, false}, {58, false, true}, {59, false, true}, {179, true, false}, {188, true, false}};
    for (const auto& c : cases) {
        ChatClient outside;
        // For the commands without a status this means handled must be the opposite of needsRoom:
        // 53 is taken outside the room, 58 and 59 are not.
        EXPECT_EQ(feed(outside, withText(c.command, "note")).handled && !c.withStatus,
                  !c.needsRoom && !c.withStatus)
            << int(c.command);
        enterRoom();
        const Handed got = feed(client, withText(c.command, "note", c.withStatus));
        EXPECT_TRUE(got.handled) << int(c.command);
        EXPECT_EQ(got.text, "note") << int(c.command);
    }
}

TEST_F(ChatClientPackets, ServerOrdersEndReconnectingAndPostTheirNotices) {
    enterRoom();
    EXPECT_EQ(feed(client, withText(54, "go away")).text, "go away");
    EXPECT_TRUE(client.MustReenter());
    EXPECT_EQ(nextNotice(client), text("@lrc_reenter_notice"));
    // The second, empty poll shows that the order queued exactly one notice.
    EXPECT_EQ(nextNotice(client), "");
    // Having to reenter and being closed both stop Reconnect, so the client does not come back by
    // itself after such an order.
    EXPECT_FALSE(client.Reconnect(false));

    ChatClient ended;
    feed(ended, FakeLiveRoomServer::packet(56));
    EXPECT_TRUE(ended.IsClosed());
    EXPECT_FALSE(ended.Reconnect(false));

    struct Case {
        uint8_t command;
        std::string notice;
    };
    std::string unknown;
    // The notice for an unknown command carries the command's number, so the expected text is
    // formatted with 77.
    FormatMsgString(&unknown, "@lrc_unknown_command", 77);
    const Case cases[] = {{180, text("@lrc_no_right")}, {190, text("@lrc_no_set_right")}, {77, unknown}};
    for (const auto& c : cases) {
        ChatClient other;
        feed(other, FakeLiveRoomServer::packet(c.command));
        EXPECT_EQ(nextNotice(other), c.notice) << int(c.command);
        EXPECT_EQ(nextNotice(other), "") << int(c.command);
    }
}

TEST_F(ChatClientPackets, MuteNoticesForEverybodyTheUserAndOthers) {
    struct Case {
        BitStream packet;
        std::string text;
        uint32_t muteFlags;
    };
    std::string other;
    FormatMsgString(&other, "@lrc_other_muted", "li");
    // The rows build on each other in one client. Bit 1 is the mute of everybody and bit 2 the
    // user's own, so the flags run 1, 3, 2, 2, 2, 0; packets about user 600 leave them unchanged.
    const Case cases[] = {
        {mute(1, 0), text("@lrc_all_muted"), 1},
        {mute(1, 500, "pupil"), text("@lrc_self_muted"), 3},
        {mute(0, 0), text("@lrc_all_unmuted"), 2},
        {mute(1, 600, "li"), other, 2},
        {mute(0, 600, "li"), "", 2},
        {mute(0, 500, "pupil"), text("@lrc_self_unmuted"), 0},
    };
    for (const auto& c : cases) {
        const Handed got = feed(client, c.packet);
        EXPECT_TRUE(got.handled);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(client.GetMuteFlags(), c.muteFlags) << c.text;
    }
    // Lifting another user's mute gives no text, but the record still tells who it was and the new
    // state.
    const Handed lifted = feed(client, mute(0, 600, "li"));
    EXPECT_EQ(int(lifted.record.valueA), 600);
    EXPECT_EQ(lifted.record.flag, 0);
}

TEST_F(ChatClientPackets, RoomSettingsChangeThePermissionWordAndPostTheirNotices) {
    std::string closedPictures, hiddenTexts, unknownKey;
    FormatMsgString(&closedPictures, "@lrc_cfg_image", text("@lrc_word_off").c_str());
    FormatMsgString(&hiddenTexts, "@lrc_cfg_hide_text", text("@lrc_word_set").c_str());
    FormatMsgString(&unknownKey, "@lrc_cfg_unknown", 5);
    // The summary holds a line for each set bit that has one: a word without bit 2 lists pictures
    // as allowed.
    const std::string summary = text("@lrc_sum_image") + text("@lrc_sum_hide_text");
    struct Case {
        uint8_t key;
        uint32_t value;
        uint32_t word;
        std::string notice;
    };
    // The word carries over from row to row: 14 loses 2 and becomes 12, gains 2048, then gains 32
    // from the unknown key 5, until key 255 replaces it all.
    const Case cases[] = {
        {1, 0, 12, closedPictures},
        {11, 1, 12 | 2048, hiddenTexts},
        {5, 1, 12 | 2048 | 32, unknownKey},
        // Pictures allowed, voice and documents not, texts hidden: the lines end without a line break.
        {255, 4 | 8 | 2048, 4 | 8 | 2048, summary.substr(0, summary.size() - 2)},
    };
    for (const auto& c : cases) {
        const Handed got = feed(client, setting(c.key, c.value));
        EXPECT_EQ(got.record.command, 62);
        EXPECT_EQ(client.GetPermissions(), c.word) << int(c.key);
        // The record's text gives the whole resulting word, not just the changed key, so whoever
        // reads it needs no earlier state.
        EXPECT_EQ(got.text, "<zo_chat_cfg>{\"all\":" + std::to_string(c.word) + "}");
        EXPECT_TRUE(got.secondNull);
        EXPECT_EQ(nextNotice(client), c.notice) << int(c.key);
    }
}

TEST_F(ChatClientPackets, AnswersWithAFailureStatusGiveTheirTexts) {
    struct Case {
        uint8_t command;
        const char* key;
    };
    const Case cases[] = {{129, "@lrc_login_failed"},
                          {130, "@lrc_chat_schedule_failed"},
                          {183, "@lrc_enter_failed"},
                          {191, "@lrc_class_failed"}};
    // A new client for each answer keeps one failure from influencing the next.
    for (const auto& c : cases) {
        ChatClient fresh;
        EXPECT_EQ(feed(fresh, status(c.command, 1)).text, text(c.key)) << int(c.command);
        EXPECT_FALSE(fresh.IsInRoom());
    }
    BitStream schedule = status(130, 0);
    // After a success status the six numbers come out joined by commas, with "reset_schedule" as
    // second text to mark what they are.
    for (uint32_t value : {1u, 2u, 3u, 4u, 5u, 6u})
        schedule.writeUInt32(value);
    const Handed got = feed(client, schedule);
    EXPECT_EQ(got.text, "1,2,3,4,5,6");
    EXPECT_EQ(got.second, "reset_schedule");
}

TEST_F(ChatClientPackets, MalformedPacketsAreDroppedWithoutReadingPastThem) {
    enterRoom();
    BitStream claimsMore = FakeLiveRoomServer::packet(51);
    // This claims 65535 bytes of text where only a few follow, so reading must stop at the
    // packet's end and not at the claimed length.
    claimsMore.writeUInt16(0xFFFF);
    claimsMore.writeString("short");
    // Ends before the name that a single user's mute needs.
    BitStream cutMute = FakeLiveRoomServer::packet(52);
    cutMute.writeUInt8(1);
    cutMute.writeUInt32(9);
    // Has the key but not its value.
    BitStream cutSetting = FakeLiveRoomServer::packet(62);
    cutSetting.writeUInt8(1);
    // Holds the packet id alone, without even a command byte.
    BitStream bare;
    bare.writeUInt8(vendor::liveroom::kIdUserPacket);
    for (const auto* packet : {&claimsMore, &cutMute, &cutSetting, &bare}) {
        const Handed got = feed(client, *packet);
        EXPECT_FALSE(got.handled);
        EXPECT_TRUE(got.text.empty());
    }
    // The dropped mute and setting packets must not have changed anything halfway.
    EXPECT_EQ(client.GetPermissions(), 14u);
    EXPECT_EQ(client.GetMuteFlags(), 0u);
}

TEST_F(ChatClientPackets, CentralRoomListIsBoundedByThePacketNotItsCount) {
    CentClient central;
    BitStream list = FakeLiveRoomServer::packet(152);
    // The count claims five million rooms but only one complete entry follows. The list ends where
    // the bytes do, and the total names the rooms actually read.
    list.writeUInt32(5000000);
    writeRoom(list, 9000, "pw");
    for (uint32_t value : {3u, 40u, 50u, 600u})
        list.writeUInt32(value);
    // The time text is cut to 23 characters, so the rest of the tail must not appear.
    list.writeString("2026-12-31 10:00:00 and a long tail");
    // Too few bytes for a second room, so this remainder is not counted.
    list.writeUInt32(2);
    const Handed got = feed(central, list);
    EXPECT_NE(got.text.find("[room-one]\t127.0.0.1:9000  pid=4242"), std::string::npos) << got.text;
    EXPECT_NE(got.text.find("[rectm] : 2026-12-31 10:00:00 and\n"), std::string::npos) << got.text;
    EXPECT_NE(got.text.find("\n1 rooms running.\n"), std::string::npos) << got.text;
}

TEST_F(ChatClientPackets, CentralAnswersGiveTheirTexts) {
    struct Case {
        uint8_t command;
        uint8_t status;
        const char* key;  // null: no text
    };
    const Case cases[] = {
        {129, 1, "@lrc_login_failed"},
        {130, 1, "@lrc_cent_schedule_failed"},
        {149, 1, "@lrc_no_room"},
        {150, 1, "@lrc_get_room_failed"},
        {151, 0, "@lrc_admin_ok"},
        {151, 1, "@lrc_admin_fail"},
        {153, 0, "@lrc_close_room_ok"},
        {153, 1, "@lrc_close_room_fail"},
        {153, 2, "@lrc_room_not_exist"},
        {153, 3, nullptr},
        {99, 0, nullptr},
    };
    for (const auto& c : cases) {
        CentClient central;
        // Unlike the chat client, the central client gives no text for an unknown command, here
        // 99, nor for the unlisted status 3 of 153.
        const Handed got = feed(central, status(c.command, c.status));
        EXPECT_EQ(got.text, c.key ? text(c.key) : "") << int(c.command) << "/" << int(c.status);
        EXPECT_FALSE(central.TakeGotRoom());
    }
    CentClient central;
    BitStream schedule = status(130, 0);
    for (uint32_t value : {11u, 12u, 13u, 14u, 15u, 16u})
        schedule.writeUInt32(value);
    // A successful schedule is stored without a text; the fifth number, 15, becomes closeTime.
    EXPECT_EQ(feed(central, schedule).text, "");
    EXPECT_EQ(central.GetSchedule().closeTime, 15u);
    BitStream room = status(149, 0);
    writeRoom(room, 9100, "pw");
    feed(central, room);
    EXPECT_TRUE(central.TakeGotRoom());
    // Taking the room clears the mark, so one answer is reported once.
    EXPECT_FALSE(central.TakeGotRoom());
    EXPECT_STREQ(central.GetRoom().roomPassword, "pw");
    EXPECT_EQ(central.GetRoom().serverPort, 9100);
    // The room answer replaces closeTime, 15 becoming 300, but leaves value6 from the earlier
    // schedule at 16.
    EXPECT_EQ(central.GetSchedule().closeTime, 300u);
    EXPECT_EQ(central.GetSchedule().value6, 16u);
}
