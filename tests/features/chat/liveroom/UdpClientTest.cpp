/*
 * Drives the central and the room client directly, without the chat object around them. A test
 * sets a server, connects and polls; refusals, timeouts and lost links come out of Poll as texts,
 * next to the client's state and retry count. Moving g_now triggers the ten-second waits, while
 * pollUntil lets the loopback servers answer. A client makes at most three retries before it gives
 * up.
 */
#include "LiveRoomFixture.h"

#include "features/chat/liveroom/CentClient.h"
#include "features/chat/liveroom/ChatClient.h"

using namespace liveroom_test;
using vendor::liveroom::BitStream;
using vqtest::FakeLiveRoomServer;

namespace {

class UdpClientBehaviour : public LiveRoomFixture {
protected:
    // Polls once; the text handed out, or "".
    static std::string pollOnce(UdpClient& client) {
        // Unlike pollUntil, this pumps no server and returns at once, so a test can pin the text
        // of the very next poll after moving the clock.
        ChatPollRecord record{};
        int length = 0;
        client.Poll(&record, &length);
        const char* handed = record.text;
        return length ? std::string(handed, static_cast<size_t>(length)) : std::string();
    }
};

}  // namespace

TEST_F(UdpClientBehaviour, AShortHostMeansTheLessonHasNoChatAnyMore) {
    ChatClient client;
    ASSERT_TRUE(client.SetServer("abc", 9000, "pw"));
    // Connect still returns true for the three-character host, but the client stays inactive and
    // the reason comes with the next poll, once.
    EXPECT_TRUE(client.Connect(false));
    EXPECT_FALSE(client.IsActive());
    EXPECT_EQ(pollOnce(client), text("@lrc_lesson_closed"));
    EXPECT_EQ(pollOnce(client), "");
}

TEST_F(UdpClientBehaviour, SetServerRefusesAChangeWhileConnectedToTheSameServer) {
    FakeLiveRoomServer room("pw");
    servers = {&room};
    ChatClient client;
    ASSERT_TRUE(client.SetServer("127.0.0.1", room.port(), "pw"));
    ASSERT_TRUE(client.Connect(false));
    // Host and port are the same, so the call is refused although the password differs. The login
    // arriving below shows that the running connection was left alone.
    EXPECT_FALSE(client.SetServer("127.0.0.1", room.port(), "other"));
    ASSERT_TRUE(pollUntil(client, [&] { return room.received().size() == 1; }));
    // Another server: the old connection goes first.
    EXPECT_TRUE(client.SetServer("127.0.0.2", room.port(), "pw"));
    EXPECT_FALSE(client.IsActive());
}

TEST_F(UdpClientBehaviour, AServerThatAcceptsAndDropsEndsInTheRetryFailedNoticeOnce) {
    FakeLiveRoomServer room("pw");
    servers = {&room};
    // The server accepts the connection and drops it at the login. Reaching the server must
    // therefore not reset the retry count, or the client would reconnect without end.
    room.on(1, [](FakeLiveRoomServer& server, BitStream&) { server.dropClient(); });
    ChatClient client;
    ASSERT_TRUE(client.SetServer("127.0.0.1", room.port(), "pw"));
    ASSERT_TRUE(client.Connect(false));
    std::vector<std::string> texts;
    ASSERT_TRUE(pollUntil(
        client, [&] { return !client.IsActive(); }, &texts));
    // The first connection and three reconnects, no fourth.
    EXPECT_EQ(room.connections(), 4);
    int retryFailed = 0;
    // Three more polls after the end would bring out a repeated notice; an empty result matches
    // nothing in the count below.
    for (int i = 0; i < 3; ++i)
        texts.push_back(pollOnce(client));
    for (const auto& t : texts)
        retryFailed += t == text("@lrc_retry_failed");
    EXPECT_EQ(retryFailed, 1);
    EXPECT_EQ(room.connections(), 4);
}

TEST_F(UdpClientBehaviour, RefusedConnectionsGiveTheirTexts) {
    // The second argument leaves this server a single place.
    FakeLiveRoomServer full("pw", 1);
    FakeLiveRoomServer guarded("secret");
    servers = {&full, &guarded};
    // Somebody takes the full server's only place.
    ChatClient first;
    // This client must be connected before the cases run and stay alive through them, so that the
    // place remains taken.
    ASSERT_TRUE(first.SetServer("127.0.0.1", full.port(), "pw"));
    ASSERT_TRUE(first.Connect(false));
    ASSERT_TRUE(pollUntil(first, [&] { return full.connections() == 1; }));

    struct Case {
        FakeLiveRoomServer* server;
        const char* password;
        const char* key;
    };
    // The full server gets the right password, so only the missing place can cause its refusal;
    // the guarded one gets a wrong password.
    const Case cases[] = {{&full, "pw", "@lrc_room_full"}, {&guarded, "guess", "@lrc_auth_failed"}};
    for (const auto& c : cases) {
        ChatClient client;
        ASSERT_TRUE(client.SetServer("127.0.0.1", c.server->port(), c.password));
        ASSERT_TRUE(client.Connect(false));
        std::vector<std::string> texts;
        ASSERT_TRUE(pollUntil(
            client, [&] { return !texts.empty(); }, &texts))
            << c.key;
        EXPECT_EQ(texts[0], text(c.key));
        // A refusal ends the client at once instead of starting a retry.
        EXPECT_FALSE(client.IsActive());
    }
}

TEST_F(UdpClientBehaviour, WaitsWithoutAnAnswerTimeOutByState) {
    std::string central7 = text("@lrc_room_timeout"), login = text("@lrc_login_timeout");
    struct Case {
        const char* what;
        bool central;
        uint8_t answeredUpTo;  // commands the server answers
        int state;
        std::string text;
    };
    // With 0 the server stays silent and the client hangs in its login; with 1 the login is
    // answered and the client hangs in the request after it. Entering the room reports the login
    // text, while the central room request has a text of its own.
    const Case cases[] = {
        {"central logging in", true, 0, CentClient::kLoggingIn, login},
        {"central requesting the room", true, 1, CentClient::kRequestingRoom, central7},
        {"room logging in", false, 0, ChatClient::kLoggingIn, login},
        {"room entering", false, 1, ChatClient::kEntering, login},
    };
    for (const auto& c : cases) {
        FakeLiveRoomServer server("pw");
        // The server lives for one round only, so the list is set anew before pollUntil uses it.
        servers = {&server};
        if (c.answeredUpTo)
            server.answerStatus(1, 129, 0);
        CentClient central;
        ChatClient room;
        // The cast gives both branches the type UdpClient, so the reference binds to the chosen
        // object itself.
        UdpClient& client = c.central ? static_cast<UdpClient&>(central) : room;
        ASSERT_TRUE(client.SetServer("127.0.0.1", server.port(), "pw"));
        ASSERT_TRUE(client.Connect(false));
        ASSERT_TRUE(pollUntil(client, [&] { return client.GetState() == c.state; })) << c.what;
        // Nine seconds must bring nothing and the tenth the timeout, which pins the limit at
        // exactly ten.
        g_now += 9;
        EXPECT_EQ(pollOnce(client), "") << c.what;
        g_now += 1;
        EXPECT_EQ(pollOnce(client), c.text) << c.what;
        EXPECT_EQ(client.GetRetryCount(), 1) << c.what;
        // The retry logs in afresh.
        ASSERT_TRUE(pollUntil(client, [&] {
            return server.connections() == 2 && client.GetState() == c.state;
        })) << c.what;
    }
}

TEST_F(UdpClientBehaviour, UnansweredSchedulesAreResentThreeTimesThenGiveUp) {
    FakeLiveRoomServer server("pw");
    servers = {&server};
    scriptRoom(server);
    ChatClient client;
    ASSERT_TRUE(client.SetServer("127.0.0.1", server.port(), "pw"));
    ASSERT_TRUE(client.Connect(false));
    ASSERT_TRUE(pollUntil(client, [&] { return client.IsInRoom(); }));
    client.SendSchedule(LiveSchedule{1, 2, 3, 4, 5, 6});
    // Login, entering and the first schedule make three packets, so the first resend is the fourth
    // and the third resend the sixth. Waiting for each arrival proves that the notice came with a
    // real resend.
    for (int resend = 1; resend <= 3; ++resend) {
        g_now += 10;
        EXPECT_EQ(pollOnce(client), text("@lrc_schedule_retry")) << resend;
        ASSERT_TRUE(pollUntil(client, [&] { return server.received().size() == size_t(3 + resend); }));
    }
    g_now += 10;
    EXPECT_EQ(pollOnce(client), text("@lrc_chat_schedule_failed"));
    // After giving up the wait is over, so another ten seconds bring neither a text nor a packet.
    g_now += 10;
    EXPECT_EQ(pollOnce(client), "");
    // Command 2 appears four times: the first send and three resends.
    EXPECT_EQ(server.commands(), (std::vector<uint8_t>{1, 55, 2, 2, 2, 2}));
}

TEST_F(UdpClientBehaviour, ASilentServerTimesOutWhileConnectingAndFailedAttemptsAreRetried) {
    // A port nobody answers on: our own server's, closed again.
    uint16_t port = 0;
    {
        // The server picks the port and gives it back at the end of this block, so the number is
        // valid but has no listener.
        FakeLiveRoomServer gone("pw");
        port = gone.port();
    }
    ChatClient client;
    ASSERT_TRUE(client.SetServer("127.0.0.1", port, "pw"));
    ASSERT_TRUE(client.Connect(false));
    // The first attempt ends by the test's clock. The clock then stands still, so the second text
    // comes from the retry itself failing, which raises the count to 2.
    g_now += 10;
    EXPECT_EQ(pollOnce(client), text("@lrc_connect_timeout"));
    EXPECT_EQ(client.GetRetryCount(), 1);
    std::string slow;
    FormatMsgString(&slow, "@lrc_net_slow", 17u);
    std::vector<std::string> texts;
    ASSERT_TRUE(pollUntil(
        client, [&] { return !texts.empty(); }, &texts));
    EXPECT_EQ(texts[0], slow);
    EXPECT_EQ(client.GetRetryCount(), 2);
    // Ends the retries that would otherwise still be open.
    client.Disconnect();
}
