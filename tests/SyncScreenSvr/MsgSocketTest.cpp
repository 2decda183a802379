#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/net/vqClientSocket.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A client socket that records every message payload and state it reports.
class RecordingSocket : public vqClientSocket {
public:
    RecordingSocket() { setCallbacks(onFrame, onState, this); }
    std::vector<std::string> payloads;
    std::vector<std::pair<int, int>> states;

protected:
    ~RecordingSocket() override = default;

private:
    static void onFrame(vqBaseMsg* message, void* user) {
        auto* self = static_cast<RecordingSocket*>(user);
        self->payloads.emplace_back(reinterpret_cast<const char*>(message->getPayload()),
                                    static_cast<size_t>(message->getPayloadLength()));
    }
    static void onState(int state, int argument, vqBaseMsg*, void* user) {
        if (state != kMessageSent) {
            static_cast<RecordingSocket*>(user)->states.emplace_back(state, argument);
        }
    }
};

std::string frame(const std::string& payload, uint32_t type = 0) {
    std::string bytes(8, '\0');
    vqWire::putBigEndian32(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(payload.size() + 8));
    vqWire::putBigEndian32(reinterpret_cast<uint8_t*>(bytes.data()) + 4, type);
    return bytes + payload;
}

// A connected framed socket over one end of a socket pair; the test writes and reads the other end.
class FramedPair : public ::testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        vqSocketIo::setNonBlocking(ends[0]);
        vqSocketIo::setNonBlocking(ends[1]);
        socket = new RecordingSocket;
        socket->attach(ends[0]);
        socket->onConnectResult(true, 0);
        socket->states.clear();
        peer = ends[1];
    }
    void TearDown() override {
        ::close(peer);
        socket->stop();
        syncTest::rollUntil([] { return vqRollRegistry::empty(); });
        vqSyncTime::setCalendarSource(nullptr);
    }
    // Writes everything, stepping the socket while the pair's buffers are full.
    void writeAll(const std::string& bytes) {
        size_t sent = 0;
        for (int guard = 0; sent < bytes.size() && guard < 100000; ++guard) {
            ssize_t n = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<size_t>(n);
            } else {
                socket->onStep();
            }
        }
        ASSERT_EQ(sent, bytes.size());
    }
    void stepUntilQuiet() {
        for (int i = 0; i < 50; ++i) {
            socket->onStep();
        }
    }

    RecordingSocket* socket = nullptr;
    int peer = -1;
};

TEST_F(FramedPair, FrameSplitOverManyReadsIsDeliveredOnceWhenComplete) {
    std::string bytes = frame("split into single bytes");
    for (size_t i = 0; i < bytes.size(); ++i) {
        writeAll(bytes.substr(i, 1));
        socket->onStep();
        EXPECT_EQ(socket->payloads.size(), i + 1 == bytes.size() ? 1u : 0u) << "after byte " << i;
    }
    EXPECT_EQ(socket->payloads, std::vector<std::string>{"split into single bytes"});
}

TEST_F(FramedPair, FramesGluedInOneReadAreSplitInOrder) {
    writeAll(frame("first") + frame("") + frame("third"));
    socket->onStep();
    EXPECT_EQ(socket->payloads, (std::vector<std::string>{"first", "", "third"}));
}

TEST_F(FramedPair, ShortLengthFieldDropsThoseBytesAndTheNextFrameStillArrives) {
    std::string broken("\0\0\0\5x", 5);
    writeAll(broken + frame("after"));
    socket->onStep();
    EXPECT_EQ(socket->payloads, std::vector<std::string>{"after"});
    EXPECT_TRUE(socket->isConnected());
}

TEST_F(FramedPair, FrameOfTheDefaultLimitIsReceived) {
    std::string payload(0x40000 - 8, 'p');
    writeAll(frame(payload));
    stepUntilQuiet();
    ASSERT_EQ(socket->payloads.size(), 1u);
    EXPECT_EQ(socket->payloads[0], payload);
    EXPECT_TRUE(socket->states.empty());
}

TEST_F(FramedPair, FrameOneByteOverTheLimitClosesThatConnectionAsBroken) {
    std::string bytes = frame(std::string(0x40000 - 7, 'p'));
    size_t sent = 0;
    for (int i = 0; i < 10000 && socket->isConnected(); ++i) {
        ssize_t n = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        sent += n > 0 ? static_cast<size_t>(n) : 0;
        socket->onStep();
    }
    EXPECT_TRUE(socket->payloads.empty());
    EXPECT_EQ(socket->states, (std::vector<std::pair<int, int>>{{vqMsgSocket::kBroken, 0}}));
}

TEST(FramedSocket, ImpossibleLengthClosesTheConnectionWithoutWaitingForMoreBytes) {
    for (uint32_t length : {0u, 0xFFFFFFFFu, 0x80000000u, 0x40001u}) {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        vqSocketIo::setNonBlocking(ends[0]);
        auto* socket = new RecordingSocket;
        socket->attach(ends[0]);
        socket->onConnectResult(true, 0);
        socket->states.clear();
        uint8_t header[8] = {};
        vqWire::putBigEndian32(header, length);
        ASSERT_EQ(::send(ends[1], header, sizeof(header), MSG_NOSIGNAL), 8);
        socket->onStep();
        EXPECT_EQ(socket->states, (std::vector<std::pair<int, int>>{{vqMsgSocket::kBroken, 0}})) << length;
        ::close(ends[1]);
        socket->stop();
        syncTest::rollUntil([] { return vqRollRegistry::empty(); });
    }
}

TEST_F(FramedPair, LargeMessageResumesPartialSendsUntilItArrivesWhole) {
    int small = 4096;
    setsockopt(socket->handle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
    setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    std::string payload(100 * 1024, '\0');
    for (size_t i = 0; i < payload.size(); ++i) {
        payload[i] = static_cast<char>(i * 7);
    }
    auto* message = new vqMsgSocket::vqBaseMsg;
    ASSERT_TRUE(message->build(0, payload.data(), static_cast<int>(payload.size())));
    socket->queueMessage(message);
    message->release();

    std::string received;
    int partialSteps = 0;
    for (int i = 0; i < 100000 && received.size() < payload.size() + 8; ++i) {
        socket->onStep();
        partialSteps += socket->queuedCount() == 1;
        char chunk[1500];
        ssize_t n = ::recv(peer, chunk, sizeof(chunk), 0);
        if (n > 0) {
            received.append(chunk, static_cast<size_t>(n));
        }
    }
    EXPECT_GT(partialSteps, 1);
    EXPECT_EQ(received, frame(payload));
    EXPECT_EQ(socket->queuedCount(), 0u);
}

TEST_F(FramedPair, BytesAStalledPeerDoesNotTakeWaitForWritabilityInsteadOfSpinning) {
    int small = 4096;
    setsockopt(socket->handle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
    setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    std::string payload(200 * 1024, 'p');
    auto* message = new vqMsgSocket::vqBaseMsg;
    ASSERT_TRUE(message->build(0, payload.data(), static_cast<int>(payload.size())));
    socket->queueMessage(message);
    message->release();
    int wait = 0;
    for (int i = 0; i < 100 && wait == 0; ++i) {
        wait = socket->onStep();
    }
    EXPECT_GT(wait, 0);
    EXPECT_TRUE(socket->waitsToWrite());
    EXPECT_EQ(socket->queuedCount(), 1u);

    // Once the peer reads, the rest goes out and the socket no longer waits to write.
    std::string received;
    for (int i = 0; i < 100000 && received.size() < payload.size() + 8; ++i) {
        socket->onStep();
        char chunk[4096];
        ssize_t n = ::recv(peer, chunk, sizeof(chunk), 0);
        if (n > 0) {
            received.append(chunk, static_cast<size_t>(n));
        }
    }
    EXPECT_EQ(received, frame(payload));
    socket->onStep();
    EXPECT_FALSE(socket->waitsToWrite());
}

TEST_F(FramedPair, PeerClosingIsANormalDisconnect) {
    ::shutdown(peer, SHUT_RDWR);
    stepUntilQuiet();
    EXPECT_EQ(socket->states, (std::vector<std::pair<int, int>>{{vqMsgSocket::kClosed, 0}}));
}

int64_t gFakeNow = 1000;
int64_t fakeNow() { return gFakeNow; }

TEST_F(FramedPair, IdleTimeOutFiresAfterTheSilenceAndAgainOneTimeOutLater) {
    vqSyncTime::setCalendarSource(fakeNow);
    gFakeNow = 1000;
    socket->onConnectResult(true, 0);  // takes the fake time as its last activity
    socket->states.clear();
    socket->setIdleTimeout(120);
    struct Case {
        int64_t at;
        size_t idleStates;
    };
    for (const Case& c : {Case{1120, 0}, Case{1121, 1}, Case{1241, 1}, Case{1242, 2}}) {
        gFakeNow = c.at;
        socket->onStep();
        EXPECT_EQ(socket->states.size(), c.idleStates) << "at " << c.at;
    }
    for (const auto& state : socket->states) {
        EXPECT_EQ(state.first, vqMsgSocket::kIdleTimeout);
    }
}

TEST(ClientSocket, CloseOnAnIdleSocketReportsNothing) {
    auto* socket = new RecordingSocket;
    socket->close();
    EXPECT_TRUE(socket->states.empty());
    socket->stop();
    syncTest::rollUntil([] { return vqRollRegistry::empty(); });
}

// A plain listener on one loopback address, port chosen by the system.
int listenOn(const char* address, int* port) {
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    inet_pton(AF_INET, address, &where.sin_addr);
    if (::bind(handle, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0 || ::listen(handle, 8) != 0) {
        ::close(handle);
        return -1;
    }
    socklen_t length = sizeof(where);
    getsockname(handle, reinterpret_cast<sockaddr*>(&where), &length);
    *port = ntohs(where.sin_port);
    return handle;
}

void finish(RecordingSocket* socket) {
    socket->stop();
    syncTest::rollUntil([] { return vqRollRegistry::empty(); });
}

TEST(ClientSocket, RaceOverThreeAddressesTakesTheOnlyOneThatAnswers) {
    int port = 0;
    int listener = listenOn("127.0.0.3", &port);
    ASSERT_GE(listener, 0);
    auto* socket = new RecordingSocket;
    ASSERT_TRUE(socket->connectAny({"127.0.0.1", "127.0.0.2", "127.0.0.3"}, port, true));
    EXPECT_TRUE(syncTest::rollUntil([&] { return !socket->states.empty(); }));
    EXPECT_EQ(socket->states, (std::vector<std::pair<int, int>>{{vqMsgSocket::kConnected, 2}}));
    EXPECT_TRUE(socket->isConnected());
    finish(socket);
    ::close(listener);
}

TEST(ClientSocket, RaceWhereEveryAddressRefusesReportsAFailedAttempt) {
    int port = 0;
    ::close(listenOn("127.0.0.1", &port));
    auto* socket = new RecordingSocket;
    ASSERT_TRUE(socket->connectAny({"127.0.0.1", "127.0.0.1"}, port, true));
    EXPECT_TRUE(syncTest::rollUntil([&] { return !socket->states.empty(); }));
    EXPECT_EQ(socket->states, (std::vector<std::pair<int, int>>{{vqMsgSocket::kConnectFailed, -1}}));
    EXPECT_FALSE(socket->isConnected());
    finish(socket);
}

}  // namespace
