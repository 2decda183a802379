/*
 * Runs the real media relay on a local port and talks to it through test peers that act as
 * broadcasters and receivers. Broadcasters send a format record and then packets; the relay passes
 * the current format and that broadcaster's packets on to receivers, which start at a video key
 * frame. The tests use a packet's pos field as a sequence number, so a dropped, repeated or
 * foreign packet shows in what a receiver reads. Where the order between two connections matters,
 * they wait for a relay log line or for a record that has arrived.
 */
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaSvr.h"
#include "SyncScreenSvr/media/vqSyncMediaWire.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "testing/SyncMediaPeer.h"
#include "testing/SyncMediaRecording.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using vqtest::Bytes;
using vqtest::MediaPeer;

// Reads the pos field at offset 20, so the record needs at least 28 bytes; check that it is a
// packet first.
int64_t positionOf(const Bytes& record) { return static_cast<int64_t>(vqWire::littleEndian64(record.data() + 20)); }
// A record too short to hold a kind gives 0, which is no record's kind.
uint32_t kindOf(const Bytes& record) { return record.size() >= 4 ? vqWire::littleEndian32(record.data()) : 0; }

Bytes packetRecord(int32_t stream, int32_t flags, int64_t position, int32_t payloadSize = 16) {
    vqRef<vqSyncMediaPacketData> packet(new vqSyncMediaPacketData);
    packet->setKind(vqSyncMediaData::kPacket);
    packet->streamIndex = stream;
    packet->flags = flags;
    packet->pos = position;
    std::vector<uint8_t> payload(static_cast<size_t>(payloadSize), 0x42);
    packet->setPayload(payload.data(), payloadSize);
    // The bytes are built on the first getData, so every field and the payload must be set before
    // this line, and the payload vector must still be alive here.
    return Bytes(packet->getData(), packet->getData() + packet->getSize());
}

Bytes withPosition(Bytes record, int64_t position) {
    // Patches the 8 bytes of pos in place in its own copy and leaves the rest of the record as
    // recorded.
    vqWire::putLittleEndian64(record.data() + 20, static_cast<uint64_t>(position));
    return record;
}

Bytes audioOnlyFormat() {
    vqRef<vqSyncMediaFormatData> format(new vqSyncMediaFormatData);
    format->setKind(vqSyncMediaData::kFormat);
    format->setStreamCount(1);
    format->entry(0).codecType = vqSyncMediaWire::kMediaAudio;
    format->entry(0).codecId = vqSyncMediaWire::kCodecAac;
    return Bytes(format->getData(), format->getData() + format->getSize());
}

const vqtest::SyncMediaRecording& recording() { return vqtest::SyncMediaRecording::shared(); }

// The media relay behind the manager, as start_sync_media_svr starts it; its log lines are kept.
class MediaRelay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vqSyncScreenManager::init(true));
        manager = vqSyncScreenManager::current();
        // The relay logs through this pointer, so log has to outlive it. TearDown shuts the
        // manager down while the fixture's members still exist.
        manager->setLogSink(syncTest::LogLines::sink, &log);
        restartRelay();
    }
    void TearDown() override {
        // The fixture's own references go before deinit, so that they do not hold the server or
        // the manager beyond the shutdown.
        server = vqRef<vqSyncMediaSvr>();
        manager = vqRef<vqSyncScreenManager>();
        vqSyncScreenManager::deinit();
        // One test installs a fake clock; without this reset the tests after it would run on a
        // time that stands still.
        vqSyncTime::setCalendarSource(nullptr);
    }
    void restartRelay() {
        // Port 0 lets the system pick a free port, which is read back below. Peers made before a
        // restart belong to the earlier relay, so tests that call this join their peers
        // afterwards.
        ASSERT_TRUE(manager->startMediaServer(0));
        server = manager->mediaServer();
        port = server->listenPort();
    }
    size_t linesWith(const std::string& text) {
        // The relay can log while a test is counting, so the lines are read under the sink's lock.
        std::lock_guard guard(log.lock);
        size_t n = 0;
        for (const std::string& line : log.lines) {
            // Adds 1 for each line that contains the text, however often it occurs in that line.
            n += line.find(text) != std::string::npos;
        }
        return n;
    }
    // The count is a total since SetUp, not the number of new lines, because the log is not
    // cleared in between.
    bool waitForLines(const std::string& text, size_t count) {
        return syncTest::waitUntil([&] { return linesWith(text) >= count; });
    }
    // A receiver the relay has taken as one (it logs a receiver's first bit-rate line on the step that
    // read its hello).
    std::unique_ptr<MediaPeer> joinReceiver(int receiveBuffer = 0) {
        auto peer = std::make_unique<MediaPeer>(port, receiveBuffer);
        EXPECT_TRUE(peer->connected());
        EXPECT_TRUE(peer->sayReceiver());
        // The n-th join waits for n such lines: the second receiver for two, since the first one's
        // line is still in the log. Without the wait, a broadcaster could send before the relay
        // knows this receiver.
        EXPECT_TRUE(waitForLines("Media receiver client bitrate", ++receiversJoined));
        return peer;
    }
    // Does not wait for the relay to read the hello. Records sent on the same connection arrive
    // after it, but nothing is settled about the order against other connections.
    std::unique_ptr<MediaPeer> joinBroadcaster() {
        auto peer = std::make_unique<MediaPeer>(port);
        EXPECT_TRUE(peer->connected());
        EXPECT_TRUE(peer->sayBroadcaster());
        return peer;
    }
    // Reads the next record and expects it to be the packet at position.
    void expectPacket(MediaPeer& peer, int64_t position) {
        std::optional<Bytes> record = peer.readRecord();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(record) << "waiting for " << position;
        ASSERT_EQ(kindOf(*record), 100u);
        EXPECT_EQ(positionOf(*record), position);
    }

    syncTest::LogLines log;
    vqRef<vqSyncScreenManager> manager;
    vqRef<vqSyncMediaSvr> server;
    int port = 0;
    size_t receiversJoined = 0;  // over every relay the test started, as the log keeps their lines
};

TEST_F(MediaRelay, ReceiverGetsTheFormatFirstAndThenStartsAtTheNextVideoKeyFrame) {
    const auto& rec = recording();
    ASSERT_FALSE(rec.packets.empty());
    size_t firstKey = 0;
    // Finds the first two video key frames. If there is none, firstKey is the packet count and
    // nextKey one more, so the single check after the loops covers both searches.
    while (firstKey < rec.packets.size() && !rec.isVideoKey(firstKey)) {
        ++firstKey;
    }
    size_t nextKey = firstKey + 1;
    while (nextKey < rec.packets.size() && !rec.isVideoKey(nextKey)) {
        ++nextKey;
    }
    ASSERT_LT(nextKey, rec.packets.size());
    // Between the two key frames there are audio packets, which a receiver joining there must not get.
    size_t joinAt = firstKey + 1;
    bool audioBeforeKey = false;
    for (size_t i = joinAt; i < nextKey; ++i) {
        audioBeforeKey |= rec.packets[i].stream != rec.videoStream;
    }
    ASSERT_TRUE(audioBeforeKey);

    // In the last case packets 0 to firstKey have gone out before the join, so the receiver has
    // missed that key frame and gets nothing but the format until nextKey.
    struct Case {
        const char* what;
        bool receiverFirst;  // joins before the broadcaster says anything
        size_t sentBeforeJoin;  // packets of the stream sent before the receiver joins
        size_t firstReceived;
    } cases[] = {
        {"receiver waiting before any broadcast", true, 0, firstKey},
        {"receiver joining right after the format", false, 0, firstKey},
        {"receiver joining within a group of pictures", false, joinAt, nextKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh relay has no current format left from the case before.
        restartRelay();
        std::unique_ptr<MediaPeer> receiver;
        if (c.receiverFirst) {
            receiver = joinReceiver();
        }
        // A receiver from the start shows when the relay has forwarded what was sent before the join.
        auto probe = joinReceiver();
        auto broadcaster = joinBroadcaster();
        // Nothing goes out before the first format record.
        ASSERT_TRUE(broadcaster->sendRecord(rec.packets[firstKey].record));
        ASSERT_TRUE(broadcaster->sendRecord(rec.format));
        // The format is the first record the probe sees, so the packet sent ahead of it was
        // dropped and not held back.
        ASSERT_EQ(probe->readRecord(), rec.format);
        for (size_t i = 0; i < c.sentBeforeJoin; ++i) {
            ASSERT_TRUE(broadcaster->sendRecord(rec.packets[i].record));
            // The probe itself starts at the first key frame, so earlier packets do not reach it.
            // Reading each later one proves that the relay has forwarded it, which fixes the
            // moment of the join.
            if (i >= firstKey) {
                expectPacket(*probe, static_cast<int64_t>(i));
            }
        }
        if (!receiver) {
            // Joined only now, when firstKey is known to have passed.
            receiver = joinReceiver();
        }
        for (size_t i = c.sentBeforeJoin; i < rec.packets.size(); ++i) {
            ASSERT_TRUE(broadcaster->sendRecord(rec.packets[i].record));
        }
        std::optional<Bytes> format = receiver->readRecord();
        ASSERT_TRUE(format);
        EXPECT_EQ(*format, rec.format);
        for (size_t i = c.firstReceived; i < rec.packets.size(); ++i) {
            // The recording numbers its packets by index, so the expected position is the index
            // itself.
            expectPacket(*receiver, static_cast<int64_t>(i));
        }
    }
}

TEST_F(MediaRelay, FormatWithoutVideoGivesReceiversTheFormatAndNoPackets) {
    auto receiver = joinReceiver();
    auto broadcaster = joinBroadcaster();
    Bytes audioOnly = audioOnlyFormat();
    ASSERT_TRUE(broadcaster->sendRecord(audioOnly));
    for (int i = 0; i < 5; ++i) {
        // Each packet carries the key flag, so a missing key frame cannot be the reason they are
        // held back; the lack of a video stream is.
        ASSERT_TRUE(broadcaster->sendRecord(packetRecord(0, vqSyncMediaPacketData::kKeyFlag, i)));
    }
    // A format with video follows; the receiver must see it right after the first, with nothing between.
    ASSERT_TRUE(broadcaster->sendRecord(recording().format));
    EXPECT_EQ(receiver->readRecord(), audioOnly);
    EXPECT_EQ(receiver->readRecord(), recording().format);
}

TEST_F(MediaRelay, OnlyPacketsOfTheBroadcasterWhoseFormatIsCurrentAreForwarded) {
    const auto& rec = recording();
    ASSERT_GE(rec.videoStream, 0);
    auto receiver = joinReceiver();
    auto first = joinBroadcaster();
    ASSERT_TRUE(first->sendRecord(rec.format));
    ASSERT_TRUE(first->sendRecord(packetRecord(rec.videoStream, 1, 1)));
    EXPECT_EQ(receiver->readRecord(), rec.format);
    expectPacket(*receiver, 1);

    auto second = joinBroadcaster();
    ASSERT_TRUE(second->sendRecord(rec.format));
    // Not a key frame, yet it is expected: a receiver that has already started carries on across a
    // change of format without waiting for another key frame.
    ASSERT_TRUE(second->sendRecord(packetRecord(rec.videoStream, 0, 2)));
    EXPECT_EQ(receiver->readRecord(), rec.format);
    expectPacket(*receiver, 2);

    // The first broadcaster's format is no longer current: its packets stop here.
    ASSERT_TRUE(first->sendRecord(packetRecord(rec.videoStream, 1, 3)));
    first.reset();
    // The relay reports the client gone after reading what it sent, so packet 3 has been handled
    // by now. Had it been forwarded, it would arrive ahead of packet 4.
    ASSERT_TRUE(waitForLines("Media client is free", 1));
    ASSERT_TRUE(second->sendRecord(packetRecord(rec.videoStream, 0, 4)));
    expectPacket(*receiver, 4);
}

TEST_F(MediaRelay, DropsWhatIsNotABroadcastersWellFormedRecord) {
    const auto& rec = recording();
    ASSERT_GE(rec.videoStream, 0);
    auto receiver = joinReceiver();
    // Connects but says no hello, so the relay knows it neither as broadcaster nor as receiver.
    MediaPeer silent(port);
    auto broadcaster = joinBroadcaster();
    ASSERT_TRUE(broadcaster->sendRecord(rec.format));
    ASSERT_TRUE(broadcaster->sendRecord(packetRecord(rec.videoStream, 1, 0)));
    EXPECT_EQ(receiver->readRecord(), rec.format);
    expectPacket(*receiver, 0);

    Bytes negativeSize = packetRecord(rec.videoStream, 1, 99);
    // Offset 44 is the payload size, and 0xfffffff0 read as a signed number is -16.
    vqtest::writeLe32(negativeSize.data() + 44, 0xfffffff0u);
    Bytes tooManyStreams = vqtest::leWord(3);
    Bytes count = vqtest::leWord(9);
    tooManyStreams.insert(tooManyStreams.end(), count.begin(), count.end());
    // Fills up to 8 + 9 * 104 = 944 bytes, so all nine entries are present and only the count
    // breaks the limit.
    tooManyStreams.resize(8 + 9 * 104);
    // The packets in these rows carry position 99. If one were forwarded, the receiver would read
    // 99 where 1 or 2 is expected.
    struct Case {
        const char* what;
        MediaPeer* from;
        uint32_t frameType;
        Bytes payload;
    } cases[] = {
        {"a receiver's packet", receiver.get(), 1, packetRecord(rec.videoStream, 1, 99)},
        {"a packet from a connection without hello", &silent, 1, packetRecord(rec.videoStream, 1, 99)},
        {"a packet in a frame of another type", broadcaster.get(), 0, packetRecord(rec.videoStream, 1, 99)},
        {"a payload of three bytes", broadcaster.get(), 1, Bytes{100, 0, 0}},
        {"an unknown kind", broadcaster.get(), 1, vqtest::leWord(4)},
        {"a packet with a negative payload size", broadcaster.get(), 1, negativeSize},
        {"a format of nine streams", broadcaster.get(), 1, tooManyStreams},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.from->sendFrame(c.frameType, c.payload)) << c.what;
    }
    // The connections stay open and the stream goes on; nothing of the above reached anyone.
    ASSERT_TRUE(broadcaster->sendRecord(packetRecord(rec.videoStream, 0, 1)));
    ASSERT_TRUE(broadcaster->sendRecord(packetRecord(rec.videoStream, 0, 2)));
    expectPacket(*receiver, 1);
    expectPacket(*receiver, 2);
    EXPECT_FALSE(silent.hasPendingBytes());
}

TEST_F(MediaRelay, FramesUpToTwoMebibytesPassAndALargerOneClosesOnlyItsConnection) {
    const auto& rec = recording();
    ASSERT_GE(rec.videoStream, 0);
    // Small receive buffers make the relay write the big frame to each receiver in many parts.
    auto one = joinReceiver(16 * 1024);
    auto two = joinReceiver(16 * 1024);
    auto broadcaster = joinBroadcaster();
    ASSERT_TRUE(broadcaster->sendRecord(rec.format));
    // Leaves room for 8 bytes of framing and the 48-byte packet header, so the frame comes to
    // exactly the maximum, the largest that must still pass.
    int32_t largest = vqSyncMediaSvr::kReceiveMaximum - 8 - vqSyncMediaPacketData::kHeaderSize;
    Bytes big = packetRecord(rec.videoStream, 1, 7, largest);
    ASSERT_TRUE(broadcaster->sendRecord(big));
    // The receivers are read one after the other, so the second one's copy has to wait in the
    // relay while the first is drained.
    for (MediaPeer* receiver : {one.get(), two.get()}) {
        EXPECT_EQ(receiver->readRecord(), rec.format);
        EXPECT_EQ(receiver->readRecord(), big);
    }

    auto oversized = joinBroadcaster();
    // The last argument is the length the frame announces. The bytes that follow are few, so the
    // relay must close on the announced length without waiting for the data.
    ASSERT_TRUE(oversized->sendFrame(1, packetRecord(rec.videoStream, 1, 8), vqSyncMediaSvr::kReceiveMaximum + 1));
    EXPECT_TRUE(oversized->closedByRelay());
    ASSERT_TRUE(broadcaster->sendRecord(packetRecord(rec.videoStream, 0, 9)));
    // Both receivers read packet 9 next, so closing the oversized connection neither disturbed
    // them nor let packet 8 through.
    expectPacket(*one, 9);
    expectPacket(*two, 9);
}

TEST_F(MediaRelay, ReceiverThatVanishesInTheMiddleOfAFrameLeavesTheOthersTheWholeStream) {
    const auto& rec = recording();
    ASSERT_GE(rec.videoStream, 0);
    auto stays = joinReceiver(4096);
    auto vanishes = joinReceiver(4096);
    auto broadcaster = joinBroadcaster();
    ASSERT_TRUE(broadcaster->sendRecord(rec.format));
    Bytes big = packetRecord(rec.videoStream, 1, 1, 300 * 1024);
    for (size_t i = vqSyncMediaPacketData::kHeaderSize; i < big.size(); ++i) {
        // Neighbouring bytes differ and the pattern repeats only every 256, so a lost or shifted
        // piece shows in the comparison. The loop starts behind the header to leave its fields
        // intact.
        big[i] = static_cast<uint8_t>(i * 7);
    }
    ASSERT_TRUE(broadcaster->sendRecord(big));
    EXPECT_EQ(vanishes->readRecord(), rec.format);
    // Takes only the start of a frame of over 300 KB before hanging up, so the relay is left with
    // a partly written one.
    ASSERT_TRUE(vanishes->readBytes(1000));
    vanishes.reset();
    ASSERT_TRUE(waitForLines("Media client is free", 1));
    ASSERT_TRUE(broadcaster->sendRecord(packetRecord(rec.videoStream, 0, 2)));
    // This receiver has read nothing until now, so its own copy of the big frame was still pending
    // when the other connection went away.
    EXPECT_EQ(stays->readRecord(), rec.format);
    EXPECT_EQ(stays->readRecord(), big);
    expectPacket(*stays, 2);
}

TEST_F(MediaRelay, TwoBroadcastersReplacingTheFormatNeverMixTheirStreamsOnAReceiver) {
    const auto& rec = recording();
    ASSERT_GE(rec.videoStream, 0);
    // Dividing a position by this gives its sender. Broadcaster 1 in round 3 sends its packet 2 as
    // 1000000 + 15 + 2 = 1000017, and that divided by 1000000 is 1. With 200 rounds of five the
    // offsets end at 999, well below the next range.
    constexpr int64_t kPerOwner = 1000000;
    constexpr int kRounds = 200;
    // The two broadcasters' formats differ in the first stream's bit rate.
    Bytes formats[2] = {rec.format, rec.format};
    // 8 bytes of record header plus the bit rate's offset of 48 in the entry. The formats must
    // differ somewhere, or the reader could not tell whose is current.
    vqtest::writeLe32(formats[1].data() + 8 + 48, 12345);
    auto receiver = joinReceiver();
    std::unique_ptr<MediaPeer> broadcasters[2] = {joinBroadcaster(), joinBroadcaster()};

    std::atomic<bool> mixed{false};
    std::atomic<int> packets{0};
    // Reads while the senders write, so the receiver does not fall behind and lose records for
    // that reason.
    std::thread reader([&] {
        // Stays -1 until a known format arrives. Positions divide to 0 or 1, so a packet ahead of
        // any format counts as mixed.
        int owner = -1;
        for (;;) {
            std::optional<Bytes> record = receiver->readRecord();
            if (!record) {
                return;
            }
            if (kindOf(*record) == vqSyncMediaData::kFormat) {
                owner = *record == formats[0] ? 0 : *record == formats[1] ? 1 : -1;
                continue;
            }
            int64_t position = positionOf(*record);
            // Has to be checked before the division, because -1 / 1000000 is 0 and would pass for
            // a packet of broadcaster 0.
            if (position == -1) {
                return;  // the end
            }
            mixed = mixed || position / kPerOwner != owner;
            ++packets;
        }
    });
    std::thread senders[2];
    for (int b = 0; b < 2; ++b) {
        senders[b] = std::thread([&, b] {
            for (int round = 0; round < kRounds; ++round) {
                broadcasters[b]->sendRecord(formats[b]);
                for (int i = 0; i < 5; ++i) {
                    // Packets sent while the other format is current are dropped, so how many
                    // arrive varies from run to run. That is why the test only asks for more than
                    // none at the end.
                    broadcasters[b]->sendRecord(packetRecord(rec.videoStream, 1, b * kPerOwner + round * 5 + i));
                }
            }
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    // Makes broadcaster 0 current again. The end mark is an ordinary packet, and it would be
    // dropped if the other format were still in force, leaving the reader waiting.
    ASSERT_TRUE(broadcasters[0]->sendRecord(formats[0]));
    ASSERT_TRUE(broadcasters[0]->sendRecord(packetRecord(rec.videoStream, 1, -1)));
    reader.join();
    EXPECT_FALSE(mixed.load());
    EXPECT_GT(packets.load(), 0);
}

TEST_F(MediaRelay, StalledReceiverLosesItsBacklogAndRejoinsAtAVideoKeyFrame) {
    const auto& rec = recording();
    ASSERT_GE(rec.videoStream, 0);
    constexpr size_t kLimit = 512 * 1024;
    // A low limit, so that a few rounds of the recording are enough to overrun a receiver that
    // does not read.
    server->setReceiverQueueLimit(kLimit);
    auto healthy = joinReceiver();
    auto stalled = joinReceiver(4096);
    auto broadcaster = joinBroadcaster();

    // Four rounds of the recording, numbered on, and a last key frame that ends the broadcast.
    std::vector<Bytes> sent;
    std::vector<bool> videoKey;
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < rec.packets.size(); ++i) {
            // The size is taken before the push, so each record's position is its own index in
            // sent. The second round goes on counting where the first ended.
            sent.push_back(withPosition(rec.packets[i].record, static_cast<int64_t>(sent.size())));
            videoKey.push_back(rec.isVideoKey(i));
        }
    }
    // Gives the stalled receiver a place to rejoin even if its backlog is dropped after the last
    // recorded key frame. Without it the loop at the end could wait for a packet that does not
    // come.
    sent.push_back(packetRecord(rec.videoStream, 1, static_cast<int64_t>(sent.size())));
    videoKey.push_back(true);

    std::vector<int64_t> healthyGot;
    // Reads alongside the sending to keep this receiver's backlog short. It expects every packet
    // from position 0 on, so the recording has to begin with a video key frame. A failed ASSERT
    // only ends this thread, which is why the size is checked again after the join.
    std::thread reader([&] {
        ASSERT_EQ(healthy->readRecord(), rec.format);
        while (healthyGot.size() < sent.size()) {
            std::optional<Bytes> record = healthy->readRecord();
            ASSERT_TRUE(record);
            healthyGot.push_back(positionOf(*record));
        }
    });
    ASSERT_TRUE(broadcaster->sendRecord(rec.format));
    for (const Bytes& record : sent) {
        ASSERT_TRUE(broadcaster->sendRecord(record));
    }
    reader.join();
    // The receiver that kept reading got every packet in order.
    ASSERT_EQ(healthyGot.size(), sent.size());
    for (size_t i = 0; i < healthyGot.size(); ++i) {
        ASSERT_EQ(healthyGot[i], static_cast<int64_t>(i));
    }
    ASSERT_TRUE(waitForLines("Media receiver fell behind", 1));

    // The stalled one: the format, then runs of consecutive packets, each run after a gap starting at a
    // video key frame, up to the last key frame.
    EXPECT_EQ(stalled->readRecord(), rec.format);
    // Starting at -1 makes packet 0 the expected successor, so receiving it first is not counted
    // as a gap.
    int64_t previous = -1;
    size_t gaps = 0;
    while (previous + 1 < static_cast<int64_t>(sent.size())) {
        std::optional<Bytes> record = stalled->readRecord();
        ASSERT_TRUE(record) << "after " << previous;
        // Rejoining may bring the format again; it has no position and is skipped.
        if (kindOf(*record) == vqSyncMediaData::kFormat) {
            continue;
        }
        int64_t position = positionOf(*record);
        // Positions must rise strictly, which rules out repeats and reordering as well.
        ASSERT_GT(position, previous);
        // If 40 is followed by 73, packets 41 to 72 were lost with the backlog, and 73 has to be a
        // video key frame for the stream to be decodable from there.
        if (position != previous + 1) {
            ++gaps;
            EXPECT_TRUE(videoKey[static_cast<size_t>(position)]) << position;
        }
        previous = position;
    }
    // Without a gap the limit was not reached, and the checks on rejoining would have tested
    // nothing.
    EXPECT_GE(gaps, 1u);
}

TEST_F(MediaRelay, LogsEachConnectionsRoleAndBitRateOnceKnownAndEveryTenSeconds) {
    // Static, so the clock function can read it without a capture.
    static std::atomic<int64_t> clock{1000000};
    // Set again because a static is initialised only once, and a repeated run would start from the
    // advanced time.
    clock = 1000000;
    vqSyncTime::setCalendarSource([] { return clock.load(); });
    // Restarted after the clock is swapped, so the relay and its connections take their times from
    // the fake clock.
    restartRelay();
    auto receiver = joinReceiver();
    auto broadcaster = joinBroadcaster();
    // Shows that the broadcaster's hello has been read before the clock moves. No time has passed
    // yet, so the rate is 0.
    ASSERT_TRUE(waitForLines("Media broadcast client bitrate = 0bps  this=0x", 1));
    EXPECT_EQ(linesWith("recv new Media client connect this=0x"), 2u);
    ASSERT_TRUE(broadcaster->sendRecord(recording().format));
    // The format must have gone in and out before the clock jumps, or its bytes would be missing
    // from the rate.
    EXPECT_EQ(receiver->readRecord(), recording().format);
    clock += 11;
    // Both connections moved a hello and the format over the eleven seconds.
    std::string rate = "bitrate = " + std::to_string((4 + recording().format.size()) * 8 / 11) + "bps";
    // A hello's 4 bytes and the format are counted together, whichever way they went, and the
    // division drops the remainder. For a format of 216 bytes this gives 220 * 8 / 11 = 160 bps.
    // Two lines are awaited, one per connection.
    ASSERT_TRUE(waitForLines(rate, 2));
    // One line when the role became known and one after the eleven seconds, for each of the two
    // roles.
    EXPECT_EQ(linesWith("Media receiver client bitrate"), 2u);
    EXPECT_EQ(linesWith("Media broadcast client bitrate"), 2u);
    broadcaster.reset();
    EXPECT_TRUE(waitForLines("Media client is free .  this=0x", 1));
}

}  // namespace
