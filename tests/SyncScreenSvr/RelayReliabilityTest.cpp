#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kClients = 300;
constexpr int kSteady = 50;  // stay connected throughout; the rest come and go at random
constexpr int kRounds = 12;
constexpr int kConnectBatch = 4;  // the relay listens with a short backlog

// What one classroom client received: the sequence numbers from each sender, in arrival order.
struct Inbox {
    std::map<int, std::vector<int>> bySender;
    size_t total = 0;
    static void sink(int event, const char*, const char*, int msgId, void* data, int size, void* user) {
        if (event != vqMsgClientSocket::kEventMessage) {
            return;
        }
        auto* inbox = static_cast<Inbox*>(user);
        inbox->bySender[msgId].push_back(std::stoi(std::string(static_cast<char*>(data), static_cast<size_t>(size))));
        ++inbox->total;
    }
};

// Arrivals and departures the relay announced to the host, by client id.
struct Presence {
    std::map<std::string, int> arrivals;
    std::map<std::string, int> departures;
    static void sink(int event, const char*, const char* recvId, int, void*, int, void* user) {
        auto* self = static_cast<Presence*>(user);
        if (event == 1) {
            ++self->arrivals[recvId];
        } else if (event == 2) {
            ++self->departures[recvId];
        }
    }
};

void quiet(int, const char*, void*) {}

class RelayUnderChurn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vqSyncScreenManager::init(false));
        manager = vqSyncScreenManager::current();
        manager->setLogSink(quiet, nullptr);
        manager->setServerCallback(Presence::sink, &presence);
        ASSERT_TRUE(manager->startMsgServer(0));
        server = manager->msgServer();
        port = server->listenPort();
        baseline = vqRefObject::liveObjects();
        for (int i = 0; i < kClients; ++i) {
            char id[32];
            std::snprintf(id, sizeof(id), "vqid_%03d", i);
            ids.emplace_back(id);
        }
        sockets.assign(kClients, nullptr);
        inboxes.resize(kClients);
        expected.resize(kClients);
        nextSeq.assign(kClients, 0);
    }
    void TearDown() override {
        server = vqRef<vqSyncMsgSvr>();
        manager = vqRef<vqSyncScreenManager>();
        vqSyncScreenManager::deinit();
    }

    // Connects the given clients a few at a time and waits until the relay registered each.
    void connect(const std::vector<int>& who) {
        for (size_t from = 0; from < who.size(); from += kConnectBatch) {
            std::vector<int> batch(who.begin() + from, who.begin() + std::min(who.size(), from + kConnectBatch));
            std::map<int, int> before;
            for (int i : batch) {
                before[i] = presence.arrivals[ids[i]];
                sockets[i] = new vqMsgClientSocket(ids[i], Inbox::sink, &inboxes[i]);
                ASSERT_TRUE(sockets[i]->start({"127.0.0.1"}, port, -1, false));
            }
            ASSERT_TRUE(syncTest::rollUntil([&] {
                for (int i : batch) {
                    if (presence.arrivals[ids[i]] == before[i]) {
                        return false;
                    }
                }
                return true;
            })) << "batch from " << batch.front();
        }
    }
    void disconnect(int i) {
        sockets[i]->close();
        sockets[i]->stop();
        sockets[i] = nullptr;
    }
    bool departed(int i) { return presence.departures[ids[i]] == presence.arrivals[ids[i]]; }
    void send(int from, const std::vector<int>& to) {
        std::string list;
        for (int i : to) {
            list += (list.empty() ? "" : ",") + ids[i];
            expected[i][from].push_back(nextSeq[from]);
        }
        std::string seq = std::to_string(nextSeq[from]++);
        ASSERT_TRUE(sockets[from]->sendMessage(list.c_str(), from, seq.data(), static_cast<int>(seq.size())));
    }
    bool allDelivered() {
        for (int i = 0; i < kClients; ++i) {
            size_t want = 0;
            for (const auto& [sender, seqs] : expected[i]) {
                want += seqs.size();
            }
            if (inboxes[i].total < want) {
                return false;
            }
        }
        return true;
    }

    vqRef<vqSyncScreenManager> manager;
    vqRef<vqSyncMsgSvr> server;
    Presence presence;
    int port = 0;
    int baseline = 0;
    std::vector<std::string> ids;
    std::vector<vqMsgClientSocket*> sockets;
    std::vector<Inbox> inboxes;
    std::vector<std::map<int, std::vector<int>>> expected;  // receiver -> sender -> sequence numbers
    std::vector<int> nextSeq;
};

TEST_F(RelayUnderChurn, EveryMessageBetweenConnectedPeersArrivesOnceInOrderAndTheServerEndsClean) {
    std::mt19937 random(20261217);
    std::vector<int> everyone(kClients);
    for (int i = 0; i < kClients; ++i) {
        everyone[i] = i;
    }
    connect(everyone);
    ASSERT_EQ(server->registeredCount(), size_t(kClients));

    for (int round = 0; round < kRounds; ++round) {
        std::vector<int> connected;
        for (int i = 0; i < kClients; ++i) {
            if (sockets[i]) {
                connected.push_back(i);
            }
        }
        // Steady clients write to three steady peers and one connected client; the others to one steady peer.
        for (int from : connected) {
            std::vector<int> to;
            int count = from < kSteady ? 3 : 1;
            for (int k = 0; k < count; ++k) {
                to.push_back(static_cast<int>(random() % kSteady));
            }
            if (from < kSteady) {
                to.push_back(connected[random() % connected.size()]);
            }
            send(from, to);
        }
        ASSERT_TRUE(syncTest::rollUntil([&] { return allDelivered(); })) << "round " << round;

        // Some come and go: leavers first, and a returning client only once the relay saw it leave.
        std::vector<int> returning;
        for (int i = kSteady; i < kClients; ++i) {
            if (sockets[i] && random() % 5 == 0) {
                disconnect(i);
            } else if (!sockets[i] && random() % 2 == 0) {
                returning.push_back(i);
            }
        }
        ASSERT_TRUE(syncTest::rollUntil([&] {
            for (int i = kSteady; i < kClients; ++i) {
                if (!sockets[i] && !departed(i)) {
                    return false;
                }
            }
            return true;
        }));
        connect(returning);
    }

    for (int receiver = 0; receiver < kClients; ++receiver) {
        for (const auto& [sender, seqs] : expected[receiver]) {
            EXPECT_EQ(inboxes[receiver].bySender[sender], seqs) << ids[sender] << " -> " << ids[receiver];
        }
        EXPECT_EQ(inboxes[receiver].bySender.size(), expected[receiver].size()) << ids[receiver];
    }

    for (int i = 0; i < kClients; ++i) {
        if (sockets[i]) {
            disconnect(i);
        }
    }
    ASSERT_TRUE(syncTest::rollUntil([&] {
        return server->clientCount() == 0 && vqRefObject::liveObjects() == baseline;
    })) << "live objects " << vqRefObject::liveObjects() << " against " << baseline;
    EXPECT_EQ(server->registeredCount(), 0u);
}

}  // namespace
