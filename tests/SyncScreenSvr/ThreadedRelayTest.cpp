#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "tests/SyncScreenSvr/RawRelayPeer.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using syncTest::Event;
using syncTest::EventLog;

// A threaded relay behind the manager; the host's events are recorded.
class ThreadedRelay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vqSyncScreenManager::init(true));
        manager = vqSyncScreenManager::current();
        manager->setLogSink(syncTest::LogLines::sink, &log);
        manager->setServerCallback(EventLog::sink, &host);
        ASSERT_TRUE(manager->startMsgServer(0));
        server = manager->msgServer();
        port = server->listenPort();
    }
    void TearDown() override {
        for (vqMsgClientSocket* client : clients) {
            client->close();
            client->stop();
        }
        server = vqRef<vqSyncMsgSvr>();
        manager = vqRef<vqSyncScreenManager>();
        vqSyncScreenManager::deinit();
    }
    bool hostSaw(int event, const std::string& id) {
        return host.waitFor([&](const std::vector<Event>& events) {
            for (const Event& e : events) {
                if (e.event == event && e.recvId == id) {
                    return true;
                }
            }
            return false;
        });
    }
    // Connects a threaded client and waits until the relay announced it; its events are kept until the
    // library has shut down.
    EventLog& connectClient(const std::string& id) {
        EventLog& events = inboxes.emplace_back();
        auto* client = new vqMsgClientSocket(id, EventLog::sink, &events);
        clients.push_back(client);
        EXPECT_TRUE(client->start({"127.0.0.1"}, port, -1, true));
        EXPECT_TRUE(hostSaw(1, id)) << id;
        return events;
    }

    vqRef<vqSyncScreenManager> manager;
    vqRef<vqSyncMsgSvr> server;
    syncTest::LogLines log;
    EventLog host;
    int port = 0;
    std::list<EventLog> inboxes;
    std::vector<vqMsgClientSocket*> clients;
};

TEST_F(ThreadedRelay, PeerThatStopsReadingIsDroppedWithItsLeaveAndTheOthersGetEverything) {
    constexpr int kBursts = 64;
    constexpr int kBurst = 128;
    constexpr int kSize = 1024;
    server->setPeerQueueLimit(512 * 1024);
    EventLog& fast = connectClient("vqid_fast");
    syncTest::RawRelayPeer slow(port, 4096);
    ASSERT_TRUE(slow.sayHello("vqid_slow"));
    ASSERT_TRUE(hostSaw(1, "vqid_slow"));

    auto payload = [](int seq) {
        std::string text = std::to_string(seq) + ":";
        text.resize(kSize, static_cast<char>('a' + seq % 26));
        return text;
    };
    for (int burst = 0; burst < kBursts; ++burst) {
        for (int i = 0; i < kBurst; ++i) {
            int seq = burst * kBurst + i;
            std::string text = payload(seq);
            ASSERT_TRUE(manager->sendToClients("vqid_fast,vqid_slow", seq, text.data(), kSize));
        }
        size_t sent = size_t(burst + 1) * kBurst;
        ASSERT_TRUE(fast.waitFor([&](const std::vector<Event>& events) {
            return syncTest::countKind(events, 3) >= sent;
        })) << "burst "
            << burst;
    }
    EXPECT_TRUE(hostSaw(2, "vqid_slow"));
    EXPECT_TRUE(slow.closedByRelay());

    std::vector<Event> received = fast.ofKind(3);
    ASSERT_EQ(received.size(), size_t(kBursts * kBurst));
    for (int seq = 0; seq < kBursts * kBurst; ++seq) {
        ASSERT_EQ(received[seq].msgId, seq);
        ASSERT_EQ(received[seq].data, payload(seq)) << seq;
    }
    for (const Event& e : host.ofKind(2)) {
        EXPECT_NE(e.recvId, "vqid_fast") << "the reading peer stays";
    }
}

TEST_F(ThreadedRelay, ConnectionWithoutHelloIsClosedAfterTheTimeOutAndGreetedOnesStay) {
    EXPECT_EQ(server->helloTimeoutMs(), 10000);
    EventLog& greeted = connectClient("vqid_greeted");
    server->setHelloTimeout(20);
    size_t descriptors = syncTest::openDescriptors();
    {
        syncTest::RawRelayPeer silent(port, 0);
        EXPECT_TRUE(silent.closedByRelay());
    }
    // At most as many descriptors as before: the silent peer's is given back, while the process's other
    // threads may have let one of theirs go meanwhile.
    EXPECT_TRUE(syncTest::waitUntil(
        [&] { return server->clientCount() == 1 && syncTest::openDescriptors() <= descriptors; }));
    EXPECT_EQ(server->registeredCount(), 1u);
    ASSERT_TRUE(manager->sendToClients("vqid_greeted", 4, "still here", 10));
    EXPECT_TRUE(greeted.waitFor(
        [](const std::vector<Event>& events) { return syncTest::countKind(events, 3) == 1; }));
    EXPECT_EQ(host.count(2), 0u);
}

TEST_F(ThreadedRelay, FanOutKeepsEverySendersOrderAtEveryReceiver) {
    constexpr int kSenders = 3;
    constexpr int kReceivers = 30;
    constexpr int kMessages = 60;
    std::vector<EventLog*> receivers;
    std::string everyone;
    for (int i = 0; i < kReceivers; ++i) {
        std::string id = "vqid_r" + std::to_string(i);
        receivers.push_back(&connectClient(id));
        everyone += (i ? "," : "") + id;
    }
    std::vector<vqMsgClientSocket*> senders;
    for (int s = 0; s < kSenders; ++s) {
        connectClient("vqid_s" + std::to_string(s));
        senders.push_back(clients.back());
    }
    // Whole-class messages and messages to one receiver interleave; each keeps its sender's order.
    for (int seq = 0; seq < kMessages; ++seq) {
        for (int s = 0; s < kSenders; ++s) {
            std::string to = seq % 3 == 0 ? "vqid_r" + std::to_string(seq % kReceivers) : everyone;
            std::string text = std::to_string(seq);
            ASSERT_TRUE(senders[s]->sendMessage(to.c_str(), s, text.data(), static_cast<int>(text.size())));
        }
    }
    for (int r = 0; r < kReceivers; ++r) {
        std::vector<int> expected;
        for (int seq = 0; seq < kMessages; ++seq) {
            if (seq % 3 != 0 || seq % kReceivers == r) {
                expected.push_back(seq);
            }
        }
        ASSERT_TRUE(receivers[r]->waitFor([&](const std::vector<Event>& events) {
            return syncTest::countKind(events, 3) == expected.size() * kSenders;
        })) << "receiver "
            << r;
        for (int s = 0; s < kSenders; ++s) {
            std::vector<int> got;
            for (const Event& e : receivers[r]->ofKind(3)) {
                if (e.msgId == s) {
                    got.push_back(std::stoi(e.data));
                }
            }
            EXPECT_EQ(got, expected) << "sender " << s << " to receiver " << r;
        }
    }
}

}  // namespace
