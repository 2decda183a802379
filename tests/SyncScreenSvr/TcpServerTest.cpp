#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/net/vqTcpClient.h"
#include "SyncScreenSvr/net/vqTcpServer.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

int connectTo(int port) {
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    syncTest::connectLoopback(handle, port);
    return handle;
}

void finish(vqTcpServer* server) {
    server->stop();
    syncTest::rollUntil([] { return vqRollRegistry::empty(); });
}

TEST(TcpServer, PendingConnectionsAreAllAcceptedInOneStepAndLeaveWhenClosed) {
    auto* server = new vqTcpServer;
    ASSERT_TRUE(server->startRolling(0));
    std::vector<int> peers;
    for (int i = 0; i < 5; ++i) {  // within the listen backlog
        peers.push_back(connectTo(server->listenPort()));
    }
    server->onRollStep(0);
    EXPECT_EQ(server->clientCount(), 5u);
    int before = vqRefObject::liveObjects();
    for (int peer : peers) {
        ::close(peer);
    }
    EXPECT_TRUE(syncTest::rollUntil([&] { return server->clientCount() == 0; }));
    EXPECT_TRUE(syncTest::rollUntil([&] { return vqRefObject::liveObjects() == before - 10; }))
        << "each connection and its socket are destroyed";
    finish(server);
}

TEST(TcpServer, BurstOfConnectionsCompletesBeforeTheServerAcceptsAny) {
    auto* server = new vqTcpServer;
    ASSERT_TRUE(server->startRolling(0));
    constexpr int kBurst = 200;
    std::vector<pollfd> peers;
    for (int i = 0; i < kBurst; ++i) {
        int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        syncTest::connectLoopback(handle, server->listenPort());
        peers.push_back({handle, POLLOUT, 0});
    }
    // Connections the listen queue cannot hold stay half-open until the peer retries a second later.
    int connected = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (connected < kBurst && std::chrono::steady_clock::now() < deadline) {
        ::poll(peers.data(), peers.size(), 50);
        connected = 0;
        for (pollfd& peer : peers) {
            connected += (peer.revents & POLLOUT) != 0;
        }
    }
    EXPECT_EQ(connected, kBurst);
    server->onRollStep(0);
    EXPECT_EQ(server->clientCount(), size_t(connected));
    for (const pollfd& peer : peers) {
        ::close(peer.fd);
    }
    finish(server);
}

TEST(TcpServer, ThreadedServerFreesClosedConnectionsWithoutAnyRollStep) {
    auto* server = new vqTcpServer;
    ASSERT_TRUE(server->startThreaded(0));
    size_t descriptors = syncTest::openDescriptors();
    int objects = vqRefObject::liveObjects();
    for (int round = 0; round < 3; ++round) {
        std::vector<int> peers;
        for (int i = 0; i < 20; ++i) {
            peers.push_back(connectTo(server->listenPort()));
        }
        ASSERT_TRUE(syncTest::waitUntil([&] { return server->clientCount() == peers.size(); }));
        for (int peer : peers) {
            ::close(peer);
        }
        EXPECT_TRUE(syncTest::waitUntil([&] {
            return server->clientCount() == 0 && vqRefObject::liveObjects() == objects &&
                   syncTest::openDescriptors() == descriptors;
        })) << "objects " << vqRefObject::liveObjects() - objects << ", descriptors "
            << syncTest::openDescriptors() - descriptors;
    }
    server->stop();
    ASSERT_TRUE(vqBaseThread::joinWorkers(10000));
    syncTest::rollUntil([] { return vqRollRegistry::empty(); });
}

TEST(TcpServer, PortInUseFailsTheStartAndAStoppedServerFreesItsPort) {
    auto* first = new vqTcpServer;
    ASSERT_TRUE(first->startRolling(0));
    int port = first->listenPort();
    auto* second = new vqTcpServer;
    EXPECT_FALSE(second->startRolling(port));
    finish(second);
    int peer = connectTo(port);
    first->onRollStep(0);
    EXPECT_EQ(first->clientCount(), 1u);
    finish(first);
    ::close(peer);
    auto* again = new vqTcpServer;
    EXPECT_TRUE(again->startRolling(port));
    finish(again);
}

int64_t gNow = 0;
int64_t fakeNow() { return gNow; }

TEST(TcpClient, BitrateNeedsTwoSecondsAndCountsBitsPerSecond) {
    vqSyncTime::setCalendarSource(fakeNow);
    gNow = 5000;
    struct Counted : vqTcpClient {};
    auto* connection = new Counted;
    auto* message = new vqMsgSocket::vqBaseMsg;
    std::vector<char> payload(4000, 'x');
    message->build(0, payload.data(), 4000);
    connection->onSocketMessage(message);
    message->release();
    gNow = 5001;
    EXPECT_EQ(connection->getBitrate(1, false), 0);
    gNow = 5004;
    EXPECT_EQ(connection->getBitrate(2, false), 0) << "nothing sent";
    EXPECT_EQ(connection->getBitrate(1, true), 8000);
    gNow = 5006;
    EXPECT_EQ(connection->getBitrate(1, false), 0) << "the reset emptied the window";
    connection->release();
    vqSyncTime::setCalendarSource(nullptr);
}

}  // namespace
