#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using syncTest::EventLog;

// A bare relay stand-in on one loopback address: the test accepts, reads and writes frames itself.
class FakeRelay {
public:
    explicit FakeRelay(const char* address) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        inet_pton(AF_INET, address, &where.sin_addr);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof(where));
        ::listen(listener_, 4);
        socklen_t length = sizeof(where);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &length);
        port = ntohs(where.sin_port);
    }
    ~FakeRelay() {
        if (peer >= 0) {
            ::close(peer);
        }
        ::close(listener_);
    }
    bool accept() {
        peer = ::accept(listener_, nullptr, nullptr);
        timeval wait{5, 0};
        setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        return peer >= 0;
    }
    // Reads one whole frame (type, payload), stepping the roll while waiting for bytes.
    bool readFrame(int* type, std::string* payload) {
        std::string bytes;
        for (int i = 0; i < 10000; ++i) {
            char chunk[4096];
            ssize_t n = ::recv(peer, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (n > 0) {
                bytes.append(chunk, static_cast<size_t>(n));
            }
            if (bytes.size() >= 8 && bytes.size() >= vqWire::bigEndian32(reinterpret_cast<const uint8_t*>(bytes.data()))) {
                *type = static_cast<int>(vqWire::bigEndian32(reinterpret_cast<const uint8_t*>(bytes.data()) + 4));
                *payload = bytes.substr(8, vqWire::bigEndian32(reinterpret_cast<const uint8_t*>(bytes.data())) - 8);
                return true;
            }
            vqRollRegistry::step();
        }
        return false;
    }
    void sendFrame(int type, const std::string& payload) {
        std::string bytes(8, '\0');
        vqWire::putBigEndian32(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(payload.size() + 8));
        vqWire::putBigEndian32(reinterpret_cast<uint8_t*>(bytes.data()) + 4, static_cast<uint32_t>(type));
        bytes += payload;
        ::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    int port = 0;
    int peer = -1;

private:
    int listener_ = -1;
};

std::string encoded(int kind, const char* sender, const char* receiver, int msgId, const std::string& data) {
    auto* info = new vqSyncMsgInfo;
    info->build(kind, sender, receiver, msgId, static_cast<int>(data.size()), data.data());
    std::string bytes(reinterpret_cast<const char*>(info->encoded()), info->encodedSize());
    info->release();
    return bytes;
}

class MsgClient : public ::testing::Test {
protected:
    void TearDown() override {
        if (client) {
            client->stop();
        }
        syncTest::rollUntil([] { return vqRollRegistry::empty(); });
    }
    void start(const std::vector<std::string>& addresses, int port) {
        client = new vqMsgClientSocket("vqid_me", EventLog::sink, &events);
        ASSERT_TRUE(client->start(addresses, port, -1, false));
    }
    vqMsgClientSocket* client = nullptr;
    EventLog events;
};

TEST_F(MsgClient, ConnectsToTheAddressThatAnswersAndSaysHelloFirst) {
    FakeRelay relay("127.0.0.2");
    start({"127.0.0.1", "127.0.0.2"}, relay.port);
    ASSERT_TRUE(syncTest::rollUntil([&] { return events.count(1) == 1; }));
    auto connected = events.ofKind(1)[0];
    EXPECT_EQ(connected.sendId, "127.0.0.2");
    EXPECT_EQ(connected.msgId, 1);
    EXPECT_EQ(connected.recvId, "");
    ASSERT_TRUE(relay.accept());
    ASSERT_TRUE(client->sendMessage("vqid_other", 5, "later", 5));
    int type = -1;
    std::string payload;
    ASSERT_TRUE(relay.readFrame(&type, &payload));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(payload, encoded(vqSyncMsgInfo::kHello, "vqid_me", "vqzo_sync_server", 0, ""));
}

TEST_F(MsgClient, NoAddressAnsweringGivesOneFailedDisconnect) {
    int port;
    {
        FakeRelay closed("127.0.0.1");
        port = closed.port;
    }
    start({"127.0.0.1"}, port);
    ASSERT_TRUE(syncTest::rollUntil([&] { return events.count(2) == 1; }));
    syncTest::rollUntil([] { return false; }, 20);
    EXPECT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.ofKind(2)[0].msgId, vqMsgClientSocket::kReasonFailed);
}

TEST_F(MsgClient, ServerClosingOrResettingTellsWhichWay) {
    struct Case {
        bool reset;
        int reason;
    };
    for (const Case& c : {Case{false, vqMsgClientSocket::kReasonClosed}, Case{true, vqMsgClientSocket::kReasonBroken}}) {
        FakeRelay relay("127.0.0.1");
        EventLog log;
        auto* socket = new vqMsgClientSocket("vqid_me", EventLog::sink, &log);
        ASSERT_TRUE(socket->start({"127.0.0.1"}, relay.port, -1, false));
        ASSERT_TRUE(relay.accept());
        ASSERT_TRUE(syncTest::rollUntil([&] { return log.count(1) == 1; }));
        // The hello is read first: a socket closed with bytes unread is reset by the system whatever we ask.
        int type = 0;
        std::string hello;
        ASSERT_TRUE(relay.readFrame(&type, &hello));
        if (c.reset) {
            linger hard{1, 0};
            setsockopt(relay.peer, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        }
        ::close(relay.peer);
        relay.peer = -1;
        ASSERT_TRUE(syncTest::rollUntil([&] { return log.count(2) == 1; }));
        EXPECT_EQ(log.ofKind(2)[0].msgId, c.reason) << (c.reset ? "reset" : "closed");
        socket->stop();
        syncTest::rollUntil([] { return vqRollRegistry::empty(); });
    }
}

TEST_F(MsgClient, ReportsWhatTheRelayDeliversAndIgnoresOtherFrames) {
    FakeRelay relay("127.0.0.1");
    start({"127.0.0.1"}, relay.port);
    ASSERT_TRUE(relay.accept());
    ASSERT_TRUE(syncTest::rollUntil([&] { return events.count(1) == 1; }));
    relay.sendFrame(1, encoded(vqSyncMsgInfo::kMessage, "vqid_x", "vqid_me", 1, "media"));
    relay.sendFrame(0, "not a sync message at all");
    relay.sendFrame(0, encoded(vqSyncMsgInfo::kMessage, "vqid_x", "vqid_a,vqid_me", 9, "data"));
    ASSERT_TRUE(syncTest::rollUntil([&] { return events.count(3) == 1; }));
    auto message = events.ofKind(3)[0];
    EXPECT_EQ(message.sendId, "vqid_x");
    EXPECT_EQ(message.recvId, "vqid_a,vqid_me");
    EXPECT_EQ(message.msgId, 9);
    EXPECT_EQ(message.data, "data");
}

TEST(SyncMsgInfo, OnlyWellFormedEncodingsParse) {
    std::string good = encoded(vqSyncMsgInfo::kMessage, "a", "b", 3, "xyz");
    auto withWord = [&](int word, uint32_t value) {
        std::string bytes = good;
        vqWire::putLittleEndian32(reinterpret_cast<uint8_t*>(bytes.data()) + 4 * word, value);
        return bytes;
    };
    std::string unterminated = good;
    unterminated[24] = 'a';
    unterminated[25] = 'x';  // the sender field "a\0" becomes "ax"
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"well formed", good, true},
        {"header only", good.substr(0, 24), false},
        {"data longer than said", good + "!", false},
        {"data shorter than said", good.substr(0, good.size() - 1), false},
        {"no sender", withWord(2, 0), false},
        {"lengths overflow", withWord(5, 0xFFFFFFF0u), false},
        {"id without its NUL", unterminated, false},
    };
    for (const Case& c : cases) {
        auto* info = new vqSyncMsgInfo;
        EXPECT_EQ(info->parse(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.valid) << c.name;
        if (c.valid) {
            EXPECT_STREQ(info->senderId(), "a");
            EXPECT_STREQ(info->receiverId(), "b");
            EXPECT_EQ(info->msgId(), 3);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(info->data()), 3), "xyz");
        }
        info->release();
    }
}

TEST(SyncFilePart, RecordRoundTripsAndBrokenLengthsAreRefused) {
    auto* info = vqSyncFilePart::buildMessage("vqid_a", "/docs", "a.txt", 4, 9, "part", 4);
    ASSERT_NE(info, nullptr);
    std::string record(reinterpret_cast<char*>(info->data()), static_cast<size_t>(info->dataLength()));
    info->release();
    vqSyncFilePart part;
    ASSERT_TRUE(part.parse(reinterpret_cast<const uint8_t*>(record.data()), record.size()));
    EXPECT_STREQ(part.path, "/docs");
    EXPECT_STREQ(part.name, "a.txt");
    EXPECT_EQ(part.offset, 4);
    EXPECT_EQ(part.total, 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(part.bytes), 4), "part");

    std::string noNul = record;
    noNul[20 + 5] = 'x';
    for (const std::string& broken : {record.substr(0, 19), record + "x", record.substr(0, record.size() - 1), noNul}) {
        vqSyncFilePart refused;
        EXPECT_FALSE(refused.parse(reinterpret_cast<const uint8_t*>(broken.data()), broken.size()));
    }
}

}  // namespace
