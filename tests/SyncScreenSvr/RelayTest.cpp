#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using syncTest::Event;
using syncTest::EventLog;

// A relay in roll mode behind the manager, and message clients with ids of the test's choosing, all
// stepped by the test's roll calls.
class Relay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vqSyncScreenManager::init(false));
        manager = vqSyncScreenManager::current();
        manager->setLogSink(syncTest::LogLines::sink, &log);
        manager->setServerCallback(EventLog::sink, &host);
        ASSERT_TRUE(manager->startMsgServer(0));
        port = manager->msgServer()->listenPort();
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        for (auto& [id, client] : clients) {
            client.socket->stop();
        }
        manager = vqRef<vqSyncScreenManager>();
        vqSyncScreenManager::deinit();
    }

    struct Client {
        vqMsgClientSocket* socket;
        std::unique_ptr<EventLog> events;
    };

    // Connects a client under the name and waits until the relay announced it (when it should).
    vqMsgClientSocket* connect(const std::string& name, const std::string& id, bool expectHello = true) {
        auto events = std::make_unique<EventLog>();
        auto* socket = new vqMsgClientSocket(id, EventLog::sink, events.get());
        EXPECT_TRUE(socket->start({"127.0.0.1"}, port, -1, false));
        size_t hellos = countHellos(id);
        clients[name] = Client{socket, std::move(events)};
        EXPECT_TRUE(syncTest::rollUntil([&] { return clients[name].events->count(1) == 1; }));
        if (expectHello) {
            EXPECT_TRUE(syncTest::rollUntil([&] { return countHellos(id) > hellos; })) << id;
        }
        return socket;
    }
    size_t countHellos(const std::string& id) {
        size_t n = 0;
        for (const Event& e : host.ofKind(1)) {
            n += e.recvId == id;
        }
        return n;
    }
    std::vector<Event> received(const std::string& name) { return clients[name].events->ofKind(3); }
    // Sends a marker from one client to another and rolls until it arrived: everything the sender sent
    // before it has been relayed by then.
    void flush(const std::string& from, const std::string& to) {
        ASSERT_TRUE(clients[from].socket->sendMessage(clients[to].socket->clientId().c_str(), 999, "m", 1));
        ASSERT_TRUE(syncTest::rollUntil([&] {
            for (const Event& e : received(to)) {
                if (e.msgId == 999) {
                    return true;
                }
            }
            return false;
        }));
    }
    bool queueRaw(vqMsgClientSocket* socket, int kind, const char* sender, const char* receiver) {
        auto* info = new vqSyncMsgInfo;
        bool built = info->build(kind, sender, receiver, 5, 2, "hi");
        vqMsgSocket::vqBaseMsg* frame = built ? vqSyncMsgInfo::toFrame(info) : nullptr;
        bool queued = frame && socket->queueMessage(frame);
        if (frame) {
            frame->release();
        }
        info->release();
        return queued;
    }

    vqRef<vqSyncScreenManager> manager;
    syncTest::LogLines log;
    EventLog host;
    int port = 0;
    std::map<std::string, Client> clients;
};

TEST_F(Relay, MessageToSeveralIdsReachesEachOnceAndARepeatedIdTwice) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    connect("c", "vqid_c");
    ASSERT_TRUE(clients["a"].socket->sendMessage("vqid_b,vqid_c,vqid_c", 7, "payload", 7));
    flush("a", "b");
    flush("a", "c");
    auto atB = received("b");
    ASSERT_EQ(atB.size(), 2u);
    EXPECT_EQ(atB[0].sendId, "vqid_a");
    EXPECT_EQ(atB[0].recvId, "vqid_b,vqid_c,vqid_c");
    EXPECT_EQ(atB[0].msgId, 7);
    EXPECT_EQ(atB[0].data, "payload");
    auto atC = received("c");
    ASSERT_EQ(atC.size(), 3u);
    EXPECT_EQ(atC[0].msgId, 7);
    EXPECT_EQ(atC[1].msgId, 7);
    EXPECT_TRUE(received("a").empty());
}

// Idle connections in the roll poll only when the round's shared wait found bytes for them.
TEST_F(Relay, ClientsIdleThroughManyStepsHearTheNextMessageWithinAFewSteps) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    for (int step = 0; step < 200; ++step) {
        vqRollRegistry::step();
    }
    ASSERT_TRUE(clients["a"].socket->sendMessage("vqid_b", 7, "payload", 7));
    EXPECT_TRUE(syncTest::rollUntil([&] { return received("b").size() == 1; }, 10));
}

TEST_F(Relay, MessageNamingAClientAndTheServerReachesBothWithTheWholeList) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    ASSERT_TRUE(clients["a"].socket->sendMessage("vqid_b,vqzo_sync_server", 3, "xy", 2));
    ASSERT_TRUE(syncTest::rollUntil([&] { return host.count(3) == 1; }));
    Event atHost = host.ofKind(3)[0];
    EXPECT_EQ(atHost.sendId, "vqid_a");
    EXPECT_EQ(atHost.recvId, "vqid_b,vqzo_sync_server");
    EXPECT_EQ(atHost.msgId, 3);
    EXPECT_EQ(atHost.data, "xy");
    flush("a", "b");
    EXPECT_EQ(received("b")[0].msgId, 3);
}

TEST_F(Relay, MessageToUnknownIdsGoesNowhere) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    ASSERT_TRUE(clients["a"].socket->sendMessage("vqid_nobody,,", 4, "x", 1));
    flush("a", "b");
    EXPECT_EQ(received("b").size(), 1u);
    EXPECT_EQ(host.count(3), 0u);
}

TEST_F(Relay, SecondConnectionUnderAnIdGetsNothingAndEitherEndRemovesTheId) {
    connect("a", "vqid_a");
    connect("first", "vqid_same");
    connect("second", "vqid_same");
    EXPECT_EQ(countHellos("vqid_same"), 2u);
    flush("a", "first");
    EXPECT_TRUE(received("second").empty());

    clients["second"].socket->close();
    ASSERT_TRUE(syncTest::rollUntil([&] { return host.count(2) == 1; }));
    EXPECT_EQ(host.ofKind(2)[0].recvId, "vqid_same");
    EXPECT_EQ(host.ofKind(2)[0].sendId, "vqzo_sync_server");
    ASSERT_TRUE(clients["a"].socket->sendMessage("vqid_same", 8, "x", 1));
    flush("a", "a");
    EXPECT_EQ(received("first").size(), 1u) << "the id left the table with the second connection";
}

TEST_F(Relay, HelloNamingTheServerIdRegistersNothing) {
    vqMsgClientSocket* impostor = connect("impostor", "vqzo_sync_server", false);
    ASSERT_TRUE(queueRaw(impostor, vqSyncMsgInfo::kHello, "vqid_late", "vqzo_sync_server"));
    ASSERT_TRUE(syncTest::rollUntil([&] { return host.count(1) == 1; }));
    EXPECT_EQ(host.ofKind(1)[0].recvId, "vqid_late");
    EXPECT_EQ(manager->msgServer()->registeredCount(), 1u);
}

TEST_F(Relay, MessagesUnderAnotherSendersIdOrBeforeTheHelloAreDropped) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    ASSERT_TRUE(queueRaw(clients["a"].socket, vqSyncMsgInfo::kMessage, "vqid_b", "vqid_b"));
    ASSERT_TRUE(queueRaw(clients["a"].socket, vqSyncMsgInfo::kMessage, "", "vqid_b"));
    flush("a", "b");
    EXPECT_EQ(received("b").size(), 1u);
}

TEST_F(Relay, HostMessagesReachNamedClientsAndUnknownIdsStillSucceed) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    EXPECT_TRUE(manager->sendToClients("vqid_a,vqid_b,vqzo_sync_server", 11, "host", 4));
    EXPECT_TRUE(manager->sendToClients("vqid_nobody", 12, "x", 1));
    ASSERT_TRUE(syncTest::rollUntil([&] { return !received("a").empty() && !received("b").empty(); }));
    for (const char* name : {"a", "b"}) {
        Event e = received(name)[0];
        EXPECT_EQ(e.sendId, "vqzo_sync_server");
        EXPECT_EQ(e.recvId, "vqid_a,vqid_b,vqzo_sync_server");
        EXPECT_EQ(e.msgId, 11);
        EXPECT_EQ(e.data, "host");
    }
    flush("a", "b");
    EXPECT_EQ(received("b").size(), 2u);
    EXPECT_EQ(host.count(3), 0u);
}

TEST_F(Relay, StoppingTheServerEndsEveryConnectionAndAnnouncesEachDeparture) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    manager->stopMsgServer();
    ASSERT_TRUE(syncTest::rollUntil([&] { return host.count(2) == 2; }));
    ASSERT_TRUE(syncTest::rollUntil([&] {
        return clients["a"].events->count(2) == 1 && clients["b"].events->count(2) == 1;
    }));
    EXPECT_EQ(clients["a"].events->ofKind(2)[0].msgId, vqMsgClientSocket::kReasonClosed);
    ASSERT_TRUE(manager->startMsgServer(port)) << "the port can be listened on again";
}

TEST_F(Relay, FrameWithAnImpossibleLengthClosesOnlyThatConnection) {
    connect("a", "vqid_a");
    connect("b", "vqid_b");
    int rogue = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_TRUE(syncTest::connectLoopback(rogue, port));
    const unsigned char header[8] = {0x40, 0, 0, 0, 0, 0, 0, 0};  // one gigabyte claimed
    ASSERT_EQ(::send(rogue, header, sizeof(header), MSG_NOSIGNAL), 8);
    ASSERT_TRUE(syncTest::rollUntil([&] {
        char byte;
        return ::recv(rogue, &byte, 1, MSG_DONTWAIT) == 0;
    }));
    ::close(rogue);
    flush("a", "b");
    flush("b", "a");
    EXPECT_EQ(manager->msgServer()->registeredCount(), 2u);
}

}  // namespace
