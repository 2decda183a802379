#include "runtime/websocket/vqWebSocket.h"
#include "runtime/websocket/vqWebSocketFrames.h"
#include "testing/FakeWebSocketServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = vqWebSocketMessage::Kind;
using vqtest::FakeWebSocketServer;

std::string frame(Kind kind, const std::string& payload, bool fin = true) {
    return FakeWebSocketServer::Frame(kind, payload, fin);
}

// What a reader makes of a byte stream: its messages as "kind:payload", then "fail" when it failed.
std::vector<std::string> read(const std::string& bytes, bool byteByByte, size_t limit = 64) {
    vqWebSocketFrameReader reader(limit);
    std::vector<vqWebSocketMessage> messages;
    if (byteByByte) {
        for (char c : bytes)
            reader.Feed(&c, 1, &messages);
    } else {
        reader.Feed(bytes.data(), bytes.size(), &messages);
    }
    std::vector<std::string> seen;
    for (const auto& message : messages)
        seen.push_back(std::to_string(message.kind) + ":" + message.payload);
    if (reader.Failed())
        seen.push_back("fail");
    return seen;
}

// Server frames as the protocol allows them, and everything it forbids, whole or one byte at a time.
TEST(WebSocketFrames, MessagesAreJoinedAndForbiddenFramesFailTheStream) {
    const std::string masked = std::string("\x81\x82", 2) + "abcd" + "xy";
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> expected;
    } cases[] = {
        {"text and binary", frame(Kind::Text, "hi") + frame(Kind::Binary, std::string("\0\1", 2)),
         {"0:hi", std::string("1:\0\1", 4)}},
        {"fragments with a ping between",
         frame(Kind::Text, "he", false) + frame(Kind::Ping, "p") + std::string("\x80\x03", 2) + "llo",
         {"2:p", "0:hello"}},
        {"a close after part of a message", frame(Kind::Text, "par", false) + frame(Kind::Close, ""),
         {"4:"}},
        {"16-bit length", frame(Kind::Text, std::string(60, 'a')), {"0:" + std::string(60, 'a')}},
        {"a message above the limit", frame(Kind::Text, std::string(65, 'a')), {"fail"}},
        {"fragments above the limit together",
         frame(Kind::Text, std::string(40, 'a'), false) + std::string("\x00\x28", 2) + std::string(40, 'b'),
         {"fail"}},
        {"a 64-bit length far beyond any buffer", std::string("\x81\x7f\xff\xff\xff\xff\xff\xff\xff\xff", 10),
         {"fail"}},
        {"a masked server frame", masked, {"fail"}},
        {"reserved bits", std::string("\xc1\x01x", 3), {"fail"}},
        {"an unknown opcode", std::string("\x83\x01x", 3), {"fail"}},
        {"a continuation without a message", std::string("\x80\x01x", 3), {"fail"}},
        {"a new message inside a fragmented one", frame(Kind::Text, "a", false) + frame(Kind::Text, "b"),
         {"fail"}},
        {"a fragmented control frame", std::string("\x09\x01x", 3), {"fail"}},
        {"a control frame above 125 bytes", std::string("\x89\x7e\x00\x7e", 4) + std::string(126, 'p'),
         {"fail"}},
        {"nothing after a failure", std::string("\x83\x01x", 3) + frame(Kind::Text, "late"), {"fail"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.bytes, false), c.expected) << c.name;
        EXPECT_EQ(read(c.bytes, true), c.expected) << c.name << ", byte by byte";
    }
}

class WebSocketClient : public ::testing::Test {
protected:
    vqWebSocket::Options plainAllowed() {
        vqWebSocket::Options options;
        options.allowPlain = true;
        options.timeoutMillis = 2000;
        return options;
    }
    // Polls until a message came or the connection ended.
    std::vector<vqWebSocketMessage> poll(vqWebSocket& socket, bool* open) {
        std::vector<vqWebSocketMessage> messages;
        for (int i = 0; i < 500 && messages.empty() && (*open = socket.Poll(10, &messages)); ++i) {
        }
        return messages;
    }

    FakeWebSocketServer server;
};

// Over an accepted upgrade, text and binary go out masked and arrive as sent; the server's answer comes
// back; its close ends the connection.
TEST_F(WebSocketClient, TalksToTheServerAndEndsWithItsClose) {
    server.onMessage([](const vqWebSocketMessage& received) {
        return received.kind == Kind::Text && received.payload == "end"
                   ? frame(Kind::Ping, "are you there") + frame(Kind::Text, "{\"errcode\":0}") + frame(Kind::Close, "")
                   : std::string();
    });
    vqWebSocket socket;
    ASSERT_TRUE(socket.Connect(server.url("/ws/eval/"), plainAllowed()));
    EXPECT_NE(server.lastRequestHead().find("GET /ws/eval/ HTTP/1.1\r\n"), std::string::npos);
    ASSERT_TRUE(socket.SendText("start"));
    const std::string pcm(2048, '\x7f');
    ASSERT_TRUE(socket.SendBinary(pcm.data(), pcm.size()));
    ASSERT_TRUE(socket.SendText("end"));
    bool open = true;
    std::vector<vqWebSocketMessage> answer = poll(socket, &open);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].payload, "{\"errcode\":0}");
    EXPECT_FALSE(open) << "the close came with the answer";
    EXPECT_FALSE(socket.IsOpen());
    ASSERT_TRUE(server.waitForMessages(3));
    const auto received = server.received();
    EXPECT_EQ(received[0].payload, "start");
    EXPECT_EQ(received[1].kind, Kind::Binary);
    EXPECT_EQ(received[1].payload, pcm);
}

// Plain "ws://" only when allowed; a refused upgrade, a server that is not there and a broken frame end
// the connection.
TEST_F(WebSocketClient, RefusesPlainConnectionsUnlessAllowedAndBadUpgradesOrFrames) {
    vqWebSocket socket;
    EXPECT_FALSE(socket.Connect(server.url("/"), vqWebSocket::Options()));
    EXPECT_FALSE(socket.Connect("http://127.0.0.1:1/", plainAllowed()));
    EXPECT_FALSE(socket.Connect("ws://127.0.0.1:1/", plainAllowed())) << "nobody listens on port 1";

    server.answerUpgradeWith(403);
    EXPECT_FALSE(socket.Connect(server.url("/"), plainAllowed()));

    server.answerUpgradeWith(101);
    server.onMessage([](const vqWebSocketMessage&) { return std::string("\x83\x01x", 3); });
    ASSERT_TRUE(socket.Connect(server.url("/"), plainAllowed()));
    ASSERT_TRUE(socket.SendText("hello"));
    bool open = true;
    EXPECT_TRUE(poll(socket, &open).empty());
    EXPECT_FALSE(open);
}

}  // namespace
