/*
 * Runs peer cores against each other over a simulated link with a hand-driven millisecond clock,
 * so time-outs and retransmissions need no real waiting. A test adds the cores to the link by
 * address, calls connect, then steps the link until a core hands out a packet whose first byte
 * tells what happened. The same clock variable is carried from step to step within a test. Some
 * tests skip the link and feed raw datagrams straight into a core.
 */
#include "vendor/liveroom/MessageIdentifiers.h"
#include "vendor/liveroom/PeerCore.h"
#include "testing/SimulatedLiveRoomLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vendor::liveroom;
using vqtest::LinkFaults;
using vqtest::SimulatedLink;

namespace {

const Address kClient{0x7F000001, 5000};
const Address kServer{0x7F000001, 6000};

// The default of four places leaves room for a lone client; the handshake test passes 1 so that a
// single other client fills the server.
PeerSettings serverSettings(int maxIncoming = 4) {
    PeerSettings settings;
    settings.maxIncoming = maxIncoming;
    settings.incomingPassword = "room-pass";
    settings.pings = true;
    return settings;
}

PeerSettings clientSettings() {
    PeerSettings settings;
    settings.pings = true;
    return settings;
}

// Steps the link until the core hands out a packet or the time limit passes; the packet's identifier, or 0.
int stepUntilPacket(SimulatedLink& link, PeerCore& core, int64_t& nowMs, int64_t limitMs,
                    std::vector<std::string>* messages = nullptr) {
    // The clock belongs to the caller and keeps its value on return, so successive waits continue
    // one timeline. On a hit it is not advanced, and the next wait steps the same millisecond
    // again.
    for (const int64_t end = nowMs + limitMs; nowMs < end; ++nowMs) {
        link.step(nowMs);
        while (auto packet = core.receive()) {
            // Without a list any packet ends the wait, user messages included. With a list, user
            // messages are collected and just a notice ends it. A notice queued earlier is
            // returned first, so callers must take notices in the order they come.
            if (packet->data[0] != kIdUserPacket || !messages)
                return packet->data[0];
            messages->emplace_back(packet->data.begin(), packet->data.end());
        }
    }
    // 0 stands for "nothing came", which works as long as no awaited packet has the identifier 0.
    return 0;
}

// Builds a recognisable user message: the identifier first, then the index in decimal, then a
// letter chosen by the index. Index 27 gives "27" followed by 'b', because 27 % 26 is 1. The size
// must be at least 1, since the first byte is written unconditionally and size - 1 is computed
// unsigned.
std::string message(size_t index, size_t size) {
    std::string bytes(size, static_cast<char>('a' + index % 26));
    bytes[0] = static_cast<char>(kIdUserPacket);
    // Both lengths are capped by the room behind the identifier. With size 1 the cap is 0, so
    // nothing is replaced or inserted and the message is the identifier alone.
    bytes.replace(1, std::min<size_t>(8, size - 1),
                  std::to_string(index).substr(0, std::min<size_t>(8, size - 1)));
    return bytes;
}

}  // namespace

TEST(LiveRoomLink, EveryMessageArrivesOnceAndInOrderOverAFaultyLink) {
    struct Case {
        const char* name;
        LinkFaults faults;
    };
    const Case cases[] = {
        {"clean", {0, 0, 0}},
        {"10% loss", {10, 0, 3}},
        {"30% loss", {30, 0, 3}},
        {"duplicated", {0, 30, 0}},
        {"reordered and delayed", {5, 10, 80}},
    };
    for (const auto& c : cases) {
        PeerCore server(serverSettings());
        PeerCore client(clientSettings());
        SimulatedLink link(c.faults, 1234);
        link.add(kServer, &server);
        link.add(kClient, &client);
        int64_t now = 0;
        client.connect(kServer, "room-pass", 100, 20, now);
        ASSERT_EQ(stepUntilPacket(link, client, now, 5000), kIdConnectionRequestAccepted) << c.name;

        std::vector<std::string> sent;
        // Mixes messages of a few bytes with ones of up to 256 KiB, so that small messages queue
        // behind large ones that need many fragments.
        const size_t sizes[] = {1, 2, 1199, 1200, 1201, 5000, 256 * 1024, 17, 64 * 1024, 3};
        // All 40 messages are queued before the link is stepped again, each size being used four
        // times. send must therefore accept well over a megabyte of waiting data.
        for (size_t i = 0; i < 40; ++i) {
            sent.push_back(message(i, sizes[i % std::size(sizes)]));
            ASSERT_TRUE(client.send(kServer, sent.back()));
        }
        std::vector<std::string> received;
        // The loop ends early once enough messages are in, and after 60 simulated seconds at the
        // latest. Draining the server completely in each step means a surplus copy arriving in the
        // same step is counted too.
        for (const int64_t end = now + 60000; now < end && received.size() < sent.size(); ++now) {
            link.step(now);
            while (auto packet = server.receive())
                if (packet->data[0] == kIdUserPacket)
                    received.emplace_back(packet->data.begin(), packet->data.end());
        }
        // The counts must match before the comparison below may index both lists. A duplicate or a
        // swap shows there as a mismatch at its position.
        ASSERT_EQ(received.size(), sent.size()) << c.name;
        for (size_t i = 0; i < sent.size(); ++i)
            ASSERT_EQ(received[i], sent[i]) << c.name << " message " << i;
    }
}

TEST(LiveRoomLink, HandshakeOutcomesReachTheClient) {
    struct Case {
        const char* name;
        std::string password;
        int otherClients;
        bool serverAnswers;
        int expected;
    };
    const Case cases[] = {
        {"accepted", "room-pass", 0, true, kIdConnectionRequestAccepted},
        {"wrong password", "guess", 0, true, kIdInvalidPassword},
        {"full server", "room-pass", 1, true, kIdNoFreeIncomingConnections},
        {"nobody answers", "room-pass", 0, false, kIdConnectionAttemptFailed},
    };
    for (const auto& c : cases) {
        // One incoming place is enough for the client under test, and it is what lets a single
        // other client make the server full.
        PeerCore server(serverSettings(1));
        PeerCore client(clientSettings());
        PeerCore other(clientSettings());
        SimulatedLink link({}, 7);
        // In the unanswered case the server is never added to the link, so the client's requests
        // reach nobody and its attempt has to run out.
        if (c.serverAnswers)
            link.add(kServer, &server);
        link.add(kClient, &client);
        const Address otherAddress{0x7F000001, 5001};
        link.add(otherAddress, &other);
        int64_t now = 0;
        if (c.otherClients) {
            other.connect(kServer, "room-pass", 12, 20, now);
            // The other client must be accepted before the client under test connects; otherwise
            // both would compete for the one place and the outcome would depend on timing.
            ASSERT_EQ(stepUntilPacket(link, other, now, 1000), kIdConnectionRequestAccepted);
        }
        client.connect(kServer, c.password, 12, 20, now);
        EXPECT_EQ(stepUntilPacket(link, client, now, 2000), c.expected) << c.name;
    }
}

// A server that decides by each password lets in those it accepts and tells its owner which one each came
// with, so that the owner knows who connected.
TEST(LiveRoomLink, AServerDecidingByPasswordNamesTheOneEachConnectionCameWith) {
    PeerSettings settings = serverSettings();
    // rfind with position 0 can match at the very start alone, which makes this a prefix test. The
    // settings still hold the fixed password "room-pass", and the second case shows that it no
    // longer admits anyone once this function decides.
    settings.acceptPassword = [](const std::string& password) { return password.rfind("key-", 0) == 0; };
    for (const std::string password : {"key-ada", "room-pass"}) {
        SCOPED_TRACE(password);
        PeerCore server(settings);
        PeerCore client(clientSettings());
        SimulatedLink link({}, 11);
        link.add(kServer, &server);
        link.add(kClient, &client);
        int64_t now = 0;
        client.connect(kServer, password, 12, 20, now);
        const bool accepted = password == "key-ada";
        EXPECT_EQ(stepUntilPacket(link, client, now, 2000),
                  accepted ? kIdConnectionRequestAccepted : kIdInvalidPassword);
        // The server's owner hears of accepted connections; a refused password must leave its
        // queue empty.
        auto incoming = server.receive();
        ASSERT_EQ(accepted, incoming != nullptr);
        if (accepted) {
            // The notice is the identifier byte followed directly by the password, with no length
            // or terminator.
            EXPECT_EQ(std::string(1, static_cast<char>(kIdNewIncomingConnection)) + password,
                      std::string(incoming->data.begin(), incoming->data.end()));
        }
    }
}

TEST(LiveRoomLink, SilenceIsReportedAsLostAfterTheTimeOutAndAGoodbyeAsDisconnection) {
    PeerCore server(serverSettings());
    PeerCore client(clientSettings());
    SimulatedLink link({}, 3);
    link.add(kServer, &server);
    link.add(kClient, &client);
    int64_t now = 0;
    client.connect(kServer, "room-pass", 12, 20, now);
    ASSERT_EQ(stepUntilPacket(link, client, now, 1000), kIdConnectionRequestAccepted);
    // Takes the server's own notice out of its queue, confirming that both ends consider the
    // connection open before the quiet period starts.
    ASSERT_EQ(stepUntilPacket(link, server, now, 1000), kIdNewIncomingConnection);

    // Pings keep a quiet connection alive well past the time-out.
    EXPECT_EQ(stepUntilPacket(link, client, now, 30000), 0);
    // A deliberate close is announced, so the client must hear of it within 100 ms instead of
    // waiting for a time-out.
    server.close(kClient);
    EXPECT_EQ(stepUntilPacket(link, client, now, 100), kIdDisconnectionNotification);

    client.connect(kServer, "room-pass", 12, 20, now);
    ASSERT_EQ(stepUntilPacket(link, client, now, 1000), kIdConnectionRequestAccepted);
    // Cutting the link leaves both cores running but lets no goodbye through, so silence is the
    // client's sole evidence.
    link.cut();
    const int64_t cutAt = now;
    EXPECT_EQ(stepUntilPacket(link, client, now, 20000), kIdConnectionLost);
    // The loss may not be reported before 10 seconds of silence, and the wait above bounds it at
    // 20. The 30 quiet seconds earlier in the test are well beyond that minimum, so they show the
    // pings at work.
    EXPECT_GE(now - cutAt, 10000);
}

TEST(LiveRoomLink, AFloodOfFragmentsOverTheMessageBoundDropsThePeer) {
    PeerCore server(serverSettings());
    PeerCore client(clientSettings());
    SimulatedLink link({}, 5);
    link.add(kServer, &server);
    link.add(kClient, &client);
    int64_t now = 0;
    client.connect(kServer, "room-pass", 12, 20, now);
    ASSERT_EQ(stepUntilPacket(link, client, now, 1000), kIdConnectionRequestAccepted);
    ASSERT_EQ(stepUntilPacket(link, server, now, 1000), kIdNewIncomingConnection);

    // Fragments that never end a message.
    for (uint32_t sequence = 0; sequence < 400; ++sequence) {
        // The last-fragment mark is left unset and the sequences run from 0 to 399 without a gap,
        // so each fragment continues the same unfinished message.
        Datagram fragment;
        fragment.kind = DatagramKind::Data;
        fragment.sequence = sequence;
        fragment.bytes.assign(kMaxFragmentBytes, 'f');
        const std::string bytes = encodeDatagram(fragment);
        // Fed in directly under the client's address, since a real client core would never leave a
        // message open. All of it arrives at one instant, which rules out a time-out as the reason
        // for the drop.
        server.onDatagram(kClient, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), now);
    }
    // The link is not stepped in between: the loss notice must already be queued by the datagram
    // handling itself.
    auto packet = server.receive();
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->data[0], kIdConnectionLost);
    EXPECT_FALSE(server.connectedTo(kClient));
}

TEST(LiveRoomLink, WaitingChatMessagesAreDroppedOldestFirstAndNoticesKept) {
    PeerSettings settings = serverSettings();
    settings.maxQueuedPackets = 8;
    // The second byte decides: 51 may be dropped and anything else is kept. The size test comes
    // first because a message may consist of its identifier alone.
    settings.droppable = [](const std::vector<uint8_t>& data) { return data.size() > 1 && data[1] == 51; };
    PeerCore server(settings);
    PeerCore client(clientSettings());
    SimulatedLink link({}, 5);
    link.add(kServer, &server);
    link.add(kClient, &client);
    int64_t now = 0;
    client.connect(kServer, "room-pass", 12, 20, now);
    ASSERT_EQ(stepUntilPacket(link, client, now, 1000), kIdConnectionRequestAccepted);
    for (int i = 0; i < 30; ++i) {
        // Every third message carries 52 and must survive, which makes 10 of the 30; the other 20
        // are droppable. The third byte is the number by which the message is recognised later.
        std::string bytes = {static_cast<char>(kIdUserPacket), static_cast<char>(i % 3 == 0 ? 52 : 51),
                             static_cast<char>(i)};
        ASSERT_TRUE(client.send(kServer, bytes));
    }
    // The server is stepped for 3 seconds without being read, so its queue of 8 fills up and has
    // to make room.
    for (int i = 0; i < 3000; ++i)
        link.step(++now);
    std::vector<int> kept;
    // The first drain also meets the notice of the client's connection, which has no message
    // number and is skipped.
    for (auto packet = server.receive(); packet; packet = server.receive())
        if (packet->data[0] == kIdUserPacket)
            kept.push_back(packet->data[2]);
    // Everything unacknowledged comes in once there is room again.
    for (int i = 0; i < 3000; ++i)
        link.step(++now);
    for (auto packet = server.receive(); packet; packet = server.receive())
        kept.push_back(packet->data[2]);
    std::vector<int> mutes;
    for (int value : kept)
        if (value % 3 == 0)
            mutes.push_back(value);
    // No kept kind may be missing and their order must hold, even though there are more of them
    // than the queue's limit of 8.
    EXPECT_EQ(mutes, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 27}));
    // Message 29 is droppable (29 % 3 is 2) but the newest, so oldest-first dropping must spare
    // it. The size check after it proves that something was dropped at all.
    EXPECT_EQ(kept.back(), 29);
    EXPECT_LT(kept.size(), 30u);
}

// Datagrams a fuzzer found: each is cut at 0xFF and fed to a server and a client as the fuzz target does.
// The first carries an empty reliable message, which once made the peer copy from a null buffer.
TEST(LiveRoomLink, DatagramsThatOnceUpsetThePeerAreTakenQuietly) {
    const std::vector<uint8_t> inputs[] = {
        {0x4c, 0x02, 0xff, 0x4c, 0x02, 0xff, 0x4c, 0x04, 0x00, 0x00, 0x00, 0x15, 0x01, 0xf6, 0x00, 0xff,
         0x4c, 0x00, 0x00, 0x02, 0xff, 0x4c, 0x04, 0x00, 0x00, 0x00, 0x28, 0x01, 0x00, 0x00, 0x0f, 0x01,
         0x00, 0x00, 0xff, 0x4c, 0x00, 0x00, 0x02, 0xff, 0x4c, 0x04, 0x00, 0x00, 0x00, 0x28, 0x01, 0x00,
         0x00, 0xff, 0x4c, 0x00, 0x00, 0x00, 0x00, 0x15, 0x01, 0x00, 0x00, 0xff, 0x4c, 0x00, 0x00, 0x02,
         0xff, 0x4c, 0x04, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0xff, 0x4c, 0x04, 0x00, 0x00, 0x00,
         0x0f, 0x01, 0x00, 0x00, 0xff, 0x4c, 0x00, 0x00, 0x02, 0xff, 0x4c, 0x04, 0x00, 0x00, 0x00, 0x28,
         0x01, 0x00, 0x00, 0xff, 0x4c, 0x00, 0x00, 0xff, 0x00, 0xff, 0x01}};
    for (const std::vector<uint8_t>& bytes : inputs) {
        PeerSettings settings;
        settings.maxIncoming = 2;
        PeerCore server(settings);
        PeerCore client(PeerSettings{});
        const Address peer{0x7F000001, 4000};
        // The client connects to the very address the datagrams will claim to come from, so they
        // meet a core with an attempt under way.
        client.connect(peer, "", 1, 20, 0);
        size_t start = 0;
        int64_t now = 0;
        // Runs one position past the end so that the last piece, which has no 0xFF behind it, is
        // delivered too. The size test comes first and keeps that extra step from reading beyond
        // the vector.
        for (size_t at = 0; at <= bytes.size(); ++at) {
            if (at < bytes.size() && bytes[at] != 0xFF)
                continue;
            // Pieces exclude their separator and may be empty. The input begins 4c 02 ff, so the
            // first piece is two bytes long at time 0 and the next starts at offset 3 at time 7.
            server.onDatagram(peer, bytes.data() + start, at - start, now);
            client.onDatagram(peer, bytes.data() + start, at - start, now);
            server.update(now);
            client.update(now);
            now += 7;
            start = at + 1;
        }
        size_t packets = 0;
        // The server's queue is emptied first, since the client is asked just when the server has
        // nothing; each pass counts one packet.
        while (server.receive() || client.receive())
            ++packets;
        EXPECT_LT(packets, bytes.size()) << "no more packets than datagram bytes";
    }
}
