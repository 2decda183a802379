/*
 * Runs two real peers over UDP on the loopback interface, in real time. ConnectedPair configures a
 * server and a client, and its connect() has to succeed before a test uses the pair. Tests then
 * send messages, shut a side down, repeat connection attempts or forge datagrams from a separate
 * socket. Results are picked up by polling nextPacket(), which gives up after a time limit so that
 * a lost packet fails the test instead of hanging it.
 */
#include "vendor/liveroom/Datagram.h"
#include "vendor/liveroom/Peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace vendor::liveroom;

namespace {

// Waits, bounded, for the next packet of the peer.
std::unique_ptr<Packet> nextPacket(Peer& peer, std::chrono::seconds limit = std::chrono::seconds(20)) {
    // A steady clock keeps the limit valid if the system time is changed. Null means the time ran
    // out, so callers must check before using the packet.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (auto packet = peer.receive())
            return packet;
        std::this_thread::yield();
    }
    return nullptr;
}

// The settings are applied on construction, but nothing is started until connect(). Two incoming
// places are allowed so that a test can add another client beside the pair's own.
struct ConnectedPair {
    Peer server;
    Peer client;
    Address clientAddress;

    ConnectedPair() {
        PeerSettings settings;
        settings.maxIncoming = 2;
        settings.incomingPassword = "pw";
        settings.pings = true;
        server.setSettings(settings);
    }
    bool connect() {
        // Port 0 lets the system choose a free port, so parallel test runs do not collide; the
        // client then asks the server for the port it got.
        if (!server.startup(0, "127.0.0.1") || !client.startup())
            return false;
        if (client.connect("127.0.0.1", server.localPort(), "pw", 12, 20) != ConnectResult::Started)
            return false;
        // Both notices are taken out of the queues here, so the next packet a test sees on either
        // side comes from its own actions.
        auto accepted = nextPacket(client);
        auto incoming = nextPacket(server);
        if (!accepted || accepted->data[0] != kIdConnectionRequestAccepted || !incoming ||
            incoming->data[0] != kIdNewIncomingConnection)
            return false;
        // The client's port was also chosen by the system, so the server learns where to send from
        // the notice's sender address.
        clientAddress = incoming->from;
        return true;
    }
};

}  // namespace

TEST(LiveRoomPeer, TenThousandMessagesOfRandomSizesArriveInOrder) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.connect());
    std::mt19937 random(42);
    std::vector<uint8_t> pattern(64 * 1024);
    for (size_t b = 0; b < pattern.size(); ++b)
        pattern[b] = static_cast<uint8_t>(random());
    // Only the messages still on their way are kept.
    std::deque<std::vector<uint8_t>> pending;
    size_t received = 0;
    // A failed ASSERT inside a lambda leaves just the lambda. That is why each call is followed by
    // a HasFatalFailure check, without which the loops would go on with a message still pending.
    auto takeOne = [&] {
        auto packet = nextPacket(pair.server);
        ASSERT_NE(packet, nullptr);
        ASSERT_EQ(packet->data, pending.front()) << received;
        pending.pop_front();
        ++received;
    };
    for (int i = 0; i < 10000; ++i) {
        BitStream stream;
        stream.writeUInt8(kIdUserPacket);
        stream.writeUInt32(static_cast<uint32_t>(i));
        // At most 65,530 extra bytes, so with the 5 bytes of identifier and number a message stays
        // below 64 KiB.
        const size_t extra = random() % (64 * 1024 - 5);
        // The start shifts by up to 63 bytes so that neighbouring messages differ in content.
        // Capping the length at 65,472 keeps the read inside the pattern: 63 + 65,472 is 65,535 of
        // 65,536 bytes.
        stream.writeBytes(pattern.data() + i % 64, std::min(extra, pattern.size() - 64));
        pending.push_back(stream.bytes());
        ASSERT_TRUE(pair.client.send(stream));
        // Keep the sender's queue short, as a caller polling every frame would.
        while (pending.size() > 64) {
            takeOne();
            if (HasFatalFailure())
                return;
        }
    }
    // Up to 64 messages are still on their way when sending ends and must be taken before the
    // final count.
    while (!pending.empty()) {
        takeOne();
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(received, 10000u);
}

TEST(LiveRoomPeer, AShutdownOnEitherSideReachesTheOtherAsDisconnection) {
    for (const bool serverLeaves : {false, true}) {
        ConnectedPair pair;
        ASSERT_TRUE(pair.connect());
        Peer& leaving = serverLeaves ? pair.server : pair.client;
        Peer& staying = serverLeaves ? pair.client : pair.server;
        leaving.shutdown(300);
        auto packet = nextPacket(staying);
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->data[0], kIdDisconnectionNotification) << serverLeaves;
    }
}

TEST(LiveRoomPeer, ConnectAnswersByWhatIsGoingOn) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.connect());
    EXPECT_EQ(pair.client.connect("127.0.0.1", pair.server.localPort(), "pw", 12, 20),
              ConnectResult::AlreadyConnected);
    // The order of these calls matters: an unstarted peer refuses before anything else, so the
    // empty host can be tested just after startup.
    Peer idle;
    EXPECT_EQ(idle.connect("127.0.0.1", 9, "pw", 12, 20), ConnectResult::NotStarted);
    ASSERT_TRUE(idle.startup());
    EXPECT_EQ(idle.connect("", 9, "pw", 12, 20), ConnectResult::InvalidParameter);
    // The pair's client holds one of the server's two places, and this peer takes the other.
    EXPECT_EQ(idle.connect("127.0.0.1", pair.server.localPort(), "pw", 12, 20), ConnectResult::Started);
    EXPECT_EQ(idle.connect("127.0.0.1", pair.server.localPort(), "pw", 12, 20), ConnectResult::InProgress);
    auto packet = nextPacket(idle);
    ASSERT_NE(packet, nullptr);
    // The repeated call must not have disturbed the first attempt, which still ends in an
    // acceptance.
    EXPECT_EQ(packet->data[0], kIdConnectionRequestAccepted);
}

TEST(LiveRoomPeer, DatagramsFromAnotherAddressAreDropped) {
    ConnectedPair pair;
    ASSERT_TRUE(pair.connect());
    // A stranger on another port forges the server's goodbye and a message.
    const int stranger = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(stranger, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Aimed at the client's real port. The stranger's socket is never bound explicitly, so the
    // system gives it a port of its own, and the sender address is what sets it apart from the
    // server.
    to.sin_port = htons(pair.client.localPort());
    Datagram goodbye;
    goodbye.kind = DatagramKind::Disconnect;
    Datagram forged;
    forged.kind = DatagramKind::Data;
    forged.lastFragment = true;
    forged.bytes = std::string(1, static_cast<char>(kIdUserPacket)) + "forged";
    // Both forgeries are sent before the real message. If the client took either one, it would
    // turn up ahead of the real message or end the connection it needs.
    for (const auto& datagram : {encodeDatagram(forged), encodeDatagram(goodbye)})
        ::sendto(stranger, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(stranger);

    BitStream hello;
    hello.writeUInt8(kIdUserPacket);
    hello.writeString("real");
    ASSERT_TRUE(pair.server.send(hello, pair.clientAddress));
    auto packet = nextPacket(pair.client);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->data, hello.bytes());
    // Nothing may follow the real message either, neither the forged text nor a disconnection
    // notice.
    EXPECT_EQ(pair.client.receive(), nullptr);
}
