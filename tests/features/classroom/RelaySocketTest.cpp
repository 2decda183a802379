/*
 * Checks the framing of the relay socket, a four-byte length followed by JSON text, over a local
 * socket pair instead of a network. The test holds the relay's end: it either writes raw bytes for
 * RecvJson to judge, or collects everything the PC sends and compares it byte for byte. Both
 * directions use a helper thread, since frames near the limit do not fit the socket buffers and
 * one thread doing both ends would block. The tests at the end need no connection.
 */
#include "base/vqJson.h"
#include "features/classroom/relay/CVQTCPSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

namespace {

// The PC's socket on one end of a local stream, the test as the relay on the other.
class RelaySocket : public ::testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        ASSERT_TRUE(pc.Attach(ends[0], 42));
        relay = ends[1];
    }
    void TearDown() override {
        // Still -1 if SetUp stopped before the pair was made.
        if (relay != -1)
            ::close(relay);
    }

    // Network byte order, high byte first: word(7) is 00 00 00 07.
    static std::string word(uint32_t length) {
        uint32_t big = htonl(length);
        return std::string(reinterpret_cast<const char*>(&big), 4);
    }
    // A JSON object whose text is exactly `length` bytes.
    static std::string objectOfLength(size_t length) {
        // The wrapping takes 8 characters, six before the filler and two after, so a length of 100
        // holds 92 x's. The length must be at least 8, as the subtraction is unsigned.
        return "{\"a\":\"" + std::string(length - 8, 'x') + "\"}";
    }

    // Sends from the relay on a thread of its own: the receive buffer is smaller than a big frame.
    void relaySends(const std::string& bytes, bool thenClose) {
        writer = std::thread([this, bytes, thenClose] {
            size_t sent = 0;
            while (sent < bytes.size()) {
                // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
                // closed PC end into an error return, where SIGPIPE would end the test process.
                ssize_t n = ::send(relay, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            // Ends only the sending direction: the PC reads end of stream after the last byte,
            // while the descriptor stays open for TearDown.
            if (thenClose)
                ::shutdown(relay, SHUT_WR);
        });
    }
    // Collects what the PC sends on a thread of its own; drained() shuts the PC's end and answers it.
    void startDraining() {
        reader = std::thread([this] {
            char buffer[65536];
            ssize_t n;
            while ((n = ::recv(relay, buffer, sizeof(buffer), 0)) > 0)
                received.append(buffer, static_cast<size_t>(n));
        });
    }
    std::string drained() {
        // The order matters: the shutdown makes the reader's recv return 0, without it join would
        // wait forever, and received may be read only once its thread has ended.
        pc.Shutdown();
        reader.join();
        return received;
    }
    void joinWriter() {
        if (writer.joinable())
            writer.join();
    }

    CVQTCPSocket pc;
    int relay = -1;
    std::thread writer;
    std::thread reader;
    std::string received;
};

TEST_F(RelaySocket, ReceivedFramesOfEveryLengthAndCut) {
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"largest accepted length", word(0x80000) + objectOfLength(0x80000), true},
        {"length word in pieces", word(7) + "{\"a\":1}", true},
        {"zero length", word(0) + "{}", false},
        {"one past the limit", word(0x80001) + objectOfLength(0x80001), false},
        {"closed between frames", "", false},
        {"closed inside the length word", word(7).substr(0, 2), false},
        {"closed inside the body", word(100) + std::string(50, ' '), false},
        {"not JSON", word(5) + "hello", false},
        {"zero byte in the text", word(8) + std::string("{\"a\":1}\0", 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new pair, because the case before it closed the PC's end and shut the
        // relay's sending side.
        TearDown();
        SetUp();
        relaySends(c.bytes, true);
        vqJson out;
        EXPECT_EQ(pc.RecvJson(out), c.accepted);
        // A refused length leaves its body unread: the writer ends when the PC's end goes.
        pc.Close();
        joinWriter();
    }
}

TEST_F(RelaySocket, SenderRefusesTextsPastItsLimitButReaderTakesOneMore) {
    startDraining();
    // The limit is 0x7FFFF, one below the 0x80000 that RecvJson still accepts.
    EXPECT_TRUE(pc.SendText(objectOfLength(CVQTCPSocket::kMaxSendText)));
    EXPECT_FALSE(pc.SendText(objectOfLength(CVQTCPSocket::kMaxSendText + 1)));
    EXPECT_FALSE(pc.SendText(""));
    std::string sent = drained();
    // Comparing the whole stream also shows that a refused text leaves no stray length word
    // behind.
    EXPECT_EQ(sent, word(0x7FFFF) + objectOfLength(0x7FFFF)) << "only the allowed text went out";
}

TEST_F(RelaySocket, ListenNamesTheServerIdTwiceAndSendToClientsListsThePhones) {
    startDraining();
    ASSERT_TRUE(pc.Listen());
    ASSERT_TRUE(pc.SendToClients("{\"cmd\":5}", {"p1", "p2"}));
    std::string sent = drained();
    std::string listen =
        "{\"cmd\":\"listen\",\"server_id\":\"server://classtool/42\","
        "\"context\":\"server://classtool/42\"}";
    // The message travels as a JSON string inside the envelope, so its own quotes arrive escaped.
    std::string deliver = "{\"cmd\":\"sendtoc\",\"client_ids\":[\"p1\",\"p2\"],\"msg\":\"{\\\"cmd\\\":5}\"}";
    EXPECT_EQ(sent, word(listen.size()) + listen + word(deliver.size()) + deliver);
}

TEST(RelayIds, ServerIdsAndSendLogText) {
    EXPECT_EQ(CVQTCPSocket::MakeServerId(0), "server://classtool/0");
    EXPECT_EQ(CVQTCPSocket::MakeServerId(1001), "server://classtool/1001");
    // 1024 characters is the longest text that comes back whole.
    EXPECT_EQ(CVQTCPSocket::DescribeSend(std::string(1024, 'a')), std::string(1024, 'a'));
    EXPECT_EQ(CVQTCPSocket::DescribeSend(std::string(1025, 'a')), "to large");
}

TEST(RelayIds, NobodySignedInNeverConnects) {
    CVQTCPSocket pc;
    EXPECT_FALSE(pc.Create("127.0.0.1", 1, 0));
    EXPECT_FALSE(pc.IsOpen());
    EXPECT_EQ(pc.GetServerId(), "server://classtool/0");
}

}  // namespace
