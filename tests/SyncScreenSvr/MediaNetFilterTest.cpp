#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaNetInputFilter.h"
#include "SyncScreenSvr/media/vqMediaNetPlayer.h"
#include "SyncScreenSvr/media/vqMediaNetRenderFilter.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaWire.h"
#include "testing/FfmpegProgram.h"
#include "testing/SyncMediaRecording.h"
#include "testing/SyncMediaTestFilters.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vqtest::PacketRecorder;

namespace wire = vqSyncMediaWire;

template <class Record>
vqRef<Record> parsed(const std::vector<uint8_t>& bytes) {
    return vqRef<Record>(static_cast<Record*>(vqSyncMediaData::create(0, bytes.data(), static_cast<int32_t>(bytes.size()))));
}

TEST(MediaNetInput, TakesOnlyTheStreamsABroadcasterSends) {
    struct Case {
        const char* what;
        int32_t codecId;
        int32_t width;
        int32_t sampleRate;
        int32_t channels;
        int32_t timeBaseDen;
        bool accepted;
    } cases[] = {
        {"H.264 1080p and AAC", wire::kCodecH264, 1920, 48000, 2, 1000, true},
        {"16 and 8 channels at 8 kHz", wire::kCodecH264, 16, 8000, 8, 1000, true},
        {"8192 wide at 192 kHz", wire::kCodecH264, 8192, 192000, 1, 1000, true},
        {"another codec", wire::kCodecBmp, 1920, 48000, 2, 1000, false},
        {"15 wide", wire::kCodecH264, 15, 48000, 2, 1000, false},
        {"8193 wide", wire::kCodecH264, 8193, 48000, 2, 1000, false},
        {"7999 Hz", wire::kCodecH264, 1920, 7999, 2, 1000, false},
        {"9 channels", wire::kCodecH264, 1920, 48000, 9, 1000, false},
        {"no time base", wire::kCodecH264, 1920, 48000, 2, 0, false},
    };
    for (const Case& c : cases) {
        vqRef<vqSyncMediaFormatData> format(new vqSyncMediaFormatData);
        format->setStreamCount(2);
        vqSyncMediaStreamEntry& video = format->entry(0);
        video = {};
        video.codecType = wire::kMediaVideo;
        video.codecId = c.codecId;
        video.width = c.width;
        video.height = 1080;
        video.timeBaseNum = 1;
        video.timeBaseDen = c.timeBaseDen;
        vqSyncMediaStreamEntry& audio = format->entry(1);
        audio.codecType = wire::kMediaAudio;
        audio.codecId = wire::kCodecAac;
        audio.sampleRate = c.sampleRate;
        audio.channels = c.channels;
        audio.timeBaseNum = 1;
        audio.timeBaseDen = 48000;
        EXPECT_EQ(vqMediaNetInputFilter::acceptsFormat(*format.get()), c.accepted) << c.what;
    }
    vqRef<vqSyncMediaFormatData> none(new vqSyncMediaFormatData);
    EXPECT_FALSE(vqMediaNetInputFilter::acceptsFormat(*none.get())) << "no streams";
}

// A receiving graph: the network source, with packet recorders where the decoders go.
class ReceivingPlayer : public vqMediaPlayer {
public:
    ReceivingPlayer() : vqMediaPlayer(makers()) {}
    std::vector<PacketRecorder*> recorders() const {
        std::vector<PacketRecorder*> out;
        for (int i = 0; i < getFilterCount(); ++i) {
            if (auto* found = dynamic_cast<PacketRecorder*>(getFilter(i))) {
                out.push_back(found);
            }
        }
        return out;
    }

protected:
    ~ReceivingPlayer() override = default;

private:
    static vqMediaFilterMakers makers() {
        vqMediaFilterMakers made;
        made.videoDecode = [] { return new PacketRecorder(true); };
        made.audioDecode = [] { return new PacketRecorder(false); };
        return made;
    }
};

class MediaNetInputGraph : public ::testing::Test {
protected:
    void SetUp() override {
        vqRollRegistry::step();
        if (recording().packets.empty()) {
            GTEST_SKIP() << "the ffmpeg program could not make the recording";
        }
        player_ = vqRef<ReceivingPlayer>(new ReceivingPlayer);
        source_ = vqRef<vqMediaNetInputFilter>(new vqMediaNetInputFilter);
        ASSERT_TRUE(player_->addFilter(source_.get()));
    }
    void TearDown() override {
        source_ = vqRef<vqMediaNetInputFilter>();
        player_ = vqRef<ReceivingPlayer>();
        EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
    }
    static const vqtest::SyncMediaRecording& recording() { return vqtest::SyncMediaRecording::shared(); }
    bool openFromRecording() {
        vqRef<vqSyncMediaFormatData> format = parsed<vqSyncMediaFormatData>(recording().format);
        return format && source_->setFormat(format.get()) && player_->open(vqMediaNetInputFilter::kAddress, true) &&
               syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaOpened; });
    }
    void push(size_t index) { source_->pushPacket(parsed<vqSyncMediaPacketData>(recording().packets[index].record).get()); }
    // Every packet (not marker) a recorder of the stream got, as positions in the recording.
    std::vector<int64_t> positionsGot(PacketRecorder* recorder) {
        std::vector<int64_t> out;
        for (const PacketRecorder::Got& got : recorder->got()) {
            if (!got.flush) {
                out.push_back(got.pts);
            }
        }
        return out;
    }

    vqRef<ReceivingPlayer> player_;
    vqRef<vqMediaNetInputFilter> source_;
};

TEST_F(MediaNetInputGraph, TheFormatRecordMakesTheStreamsAndPacketsComeOutInPushOrder) {
    ASSERT_TRUE(openFromRecording());
    vqRef<vqSyncMediaFormatData> format = parsed<vqSyncMediaFormatData>(recording().format);
    ASSERT_EQ(source_->getStreamCount(), format->getStreamCount());
    for (int32_t i = 0; i < format->getStreamCount(); ++i) {
        EXPECT_EQ(source_->getStream(i)->time_base.den, format->entry(i).timeBaseDen) << i;
    }
    EXPECT_EQ(source_->getStreamType(recording().videoStream), 0);
    size_t count = std::min<size_t>(recording().packets.size(), 40);
    for (size_t i = 0; i < 3; ++i) {
        push(i);  // before the first read
    }
    ASSERT_TRUE(player_->play());
    for (size_t i = 3; i < count; ++i) {
        push(i);
    }
    std::vector<PacketRecorder*> recorders = player_->recorders();
    ASSERT_EQ(recorders.size(), 2u);
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] {
        return positionsGot(recorders[0]).size() + positionsGot(recorders[1]).size() == count;
    }));
    for (PacketRecorder* recorder : recorders) {
        int32_t stream = recorder->isVideoRenderer() ? recording().videoStream : 1 - recording().videoStream;
        std::vector<int64_t> expected;
        for (size_t i = 0; i < count; ++i) {
            if (recording().packets[i].stream == stream) {
                expected.push_back(parsed<vqSyncMediaPacketData>(recording().packets[i].record)->pts);
            }
        }
        EXPECT_EQ(positionsGot(recorder), expected) << "stream " << stream;
        EXPECT_TRUE(recorder->got().front().flush);
    }
    // A stop ends the read that waits on the empty queue.
    ASSERT_TRUE(player_->close());
    EXPECT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaClosed; }));
}

TEST_F(MediaNetInputGraph, ABacklogPastTheLimitIsDroppedAndTakingResumesAtAVideoKeyFrame) {
    ASSERT_TRUE(openFromRecording());
    const vqtest::SyncMediaRecording& all = recording();
    // Not played: nothing is read, as on a PC that decodes too slowly.
    size_t firstKey = 0;
    while (!all.isVideoKey(firstKey)) {
        ++firstKey;
    }
    auto bigPacket = [&](int64_t dts, bool key) {
        vqRef<vqSyncMediaPacketData> record(new vqSyncMediaPacketData);
        std::vector<uint8_t> bytes(1024 * 1024, 0);
        record->setPayload(bytes.data(), static_cast<int32_t>(bytes.size()));
        record->streamIndex = all.videoStream;
        record->dts = record->pts = dts;
        record->flags = key ? vqSyncMediaPacketData::kKeyFlag : 0;
        source_->pushPacket(record.get());
    };
    for (int i = 0; i < 8; ++i) {
        bigPacket(i * 4500, i == 0);
    }
    EXPECT_EQ(source_->queuedBytes(), 8u * 1024 * 1024);
    bigPacket(8 * 4500, false);
    EXPECT_EQ(source_->queuedBytes(), 0u) << "the backlog went";
    bigPacket(9 * 4500, false);
    EXPECT_EQ(source_->queuedBytes(), 0u) << "nothing before a key frame";
    push(firstKey);
    EXPECT_GT(source_->queuedBytes(), 0u);

    ASSERT_TRUE(player_->play());
    std::vector<PacketRecorder*> recorders = player_->recorders();
    PacketRecorder* video = recorders[0]->isVideoRenderer() ? recorders[0] : recorders[1];
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return positionsGot(video).size() == 1; }));
    std::vector<PacketRecorder::Got> got = video->got();
    EXPECT_TRUE(got.front().flush);
    EXPECT_EQ(positionsGot(video).front(), parsed<vqSyncMediaPacketData>(all.packets[firstKey].record)->pts)
        << "the key frame comes first";

    ASSERT_TRUE(player_->close());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaClosed; }));
}

TEST_F(MediaNetInputGraph, TheGraphClockFollowsTheStreamSoALateJoinerPlaysAtOnce) {
    ASSERT_TRUE(openFromRecording());
    ASSERT_TRUE(player_->play());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaRunning; }));
    vqRef<vqSyncMediaFormatData> format = parsed<vqSyncMediaFormatData>(recording().format);
    // Joined 30 s into the broadcast, then the stream jumps 10 s further.
    auto pushAt = [&](size_t index, int64_t shiftSeconds) {
        vqRef<vqSyncMediaPacketData> record = parsed<vqSyncMediaPacketData>(recording().packets[index].record);
        const vqSyncMediaStreamEntry& entry = format->entry(record->streamIndex);
        int64_t shift = shiftSeconds * entry.timeBaseDen / entry.timeBaseNum;
        record->pts += shift;
        record->dts += shift;
        source_->pushPacket(record.get());
    };
    std::vector<PacketRecorder*> recorders = player_->recorders();
    PacketRecorder* video = recorders[0]->isVideoRenderer() ? recorders[0] : recorders[1];
    auto videoPackets = [&] { return positionsGot(video).size(); };
    struct Jump {
        int64_t shiftSeconds;
        int64_t lowestUs;
    } jumps[] = {{30, 30000000}, {40, 40000000}};
    size_t next = 0;
    for (const Jump& jump : jumps) {
        size_t before = videoPackets();
        for (size_t sent = 0; sent < 5; ++next) {
            if (recording().packets[next].stream == recording().videoStream) {
                pushAt(next, jump.shiftSeconds);
                ++sent;
            }
        }
        ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return videoPackets() >= before + 5; }));
        int64_t now = player_->getClock()->time();
        EXPECT_GE(now, jump.lowestUs) << jump.shiftSeconds << " s in";
        EXPECT_LT(now, jump.lowestUs + 3000000) << jump.shiftSeconds << " s in";
    }
    ASSERT_TRUE(player_->close());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaClosed; }));
}

TEST(MediaNetInput, FourSecondsOfQueuedStreamAreTooMuch) {
    vqRef<vqMediaNetInputFilter> source(new vqMediaNetInputFilter);
    vqRef<vqSyncMediaFormatData> format = parsed<vqSyncMediaFormatData>(vqtest::SyncMediaRecording::shared().format);
    if (!format) {
        GTEST_SKIP() << "the ffmpeg program could not make the recording";
    }
    source->setFormat(format.get());
    int32_t video = format->firstVideoStream();
    int64_t second = format->entry(video).timeBaseDen / format->entry(video).timeBaseNum;
    struct Step {
        int64_t atSeconds10;  // tenths of a second
        bool key;
        bool queued;
    } steps[] = {{0, true, true}, {20, false, true}, {40, false, true}, {41, false, false}, {42, true, true}};
    for (const Step& step : steps) {
        vqRef<vqSyncMediaPacketData> record(new vqSyncMediaPacketData);
        uint8_t byte = 0;
        record->setPayload(&byte, 1);
        record->streamIndex = video;
        record->dts = record->pts = step.atSeconds10 * second / 10;
        record->flags = step.key ? vqSyncMediaPacketData::kKeyFlag : 0;
        size_t before = source->queuedBytes();
        source->pushPacket(record.get());
        EXPECT_EQ(source->queuedBytes() > 0 && source->queuedBytes() >= before, step.queued) << step.atSeconds10;
    }
    source->stop();
    source.detach();
    EXPECT_TRUE(vqBaseThread::joinWorkers(5000));
    EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
}

TEST(MediaNetPlayer, PacketsRightBehindTheFormatWaitInTheNetworkSourceUntilTheGraphTakesIt) {
    const vqtest::SyncMediaRecording& recording = vqtest::SyncMediaRecording::shared();
    vqRef<vqSyncMediaFormatData> format = parsed<vqSyncMediaFormatData>(recording.format);
    if (!format) {
        GTEST_SKIP() << "the ffmpeg program could not make the recording";
    }
    vqRollRegistry::step();
    vqRef<vqMediaNetPlayer> player(new vqMediaNetPlayer);
    // As the receiving socket does on the record's arrival; the graph takes it in later, on the roll.
    ASSERT_TRUE(player->takeFormat(format.get()));
    EXPECT_FALSE(player->takeFormat(format.get())) << "one network source a connection";
    EXPECT_FALSE(player->hasInput());
    size_t bytes = 0;
    for (size_t i = 0; i < 3; ++i) {
        vqRef<vqSyncMediaPacketData> packet = parsed<vqSyncMediaPacketData>(recording.packets[i].record);
        player->pushPacket(packet.get());  // the key frame first, as the relay sends it
        bytes += static_cast<size_t>(packet->getPayloadSize());
    }
    ASSERT_TRUE(player->networkSource());
    EXPECT_EQ(player->networkSource()->queuedBytes(), bytes) << "kept, not dropped for want of a source";
    ASSERT_TRUE(player->createInput(format.get()));
    EXPECT_TRUE(player->hasInput());
    EXPECT_FALSE(player->createInput(format.get()));
    // Without a socket nobody starts it on the open's report.
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->getState() == kMediaOpened; }));
    ASSERT_TRUE(player->play());
    EXPECT_TRUE(syncTest::rollWhileWaiting([&] { return player->networkSource()->queuedBytes() == 0; }))
        << "the graph reads them";
    ASSERT_TRUE(player->close());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->getState() == kMediaClosed; }));
    player = vqRef<vqMediaNetPlayer>();
    EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
}

// What a broadcasting graph sends: records collected in order.
class RecordCollector {
public:
    vqMediaNetRenderFilter::SendRecord sender() {
        return [this](vqSyncMediaData* record) {
            std::lock_guard guard(lock_);
            kinds_.push_back(record->getKind());
            bytes_.emplace_back(record->getData(), record->getData() + record->getSize());
            return true;
        };
    }
    std::vector<int32_t> kinds() {
        std::lock_guard guard(lock_);
        return kinds_;
    }
    std::vector<std::vector<uint8_t>> bytes() {
        std::lock_guard guard(lock_);
        return bytes_;
    }

private:
    std::mutex lock_;
    std::vector<int32_t> kinds_;
    std::vector<std::vector<uint8_t>> bytes_;
};

class EndPlayer : public vqMediaPlayer {
public:
    void onEvent(vqMediaEvent* event) override { ended = ended || event->kind() == vqMediaEvent::kEndOfStream; }
    std::atomic<bool> ended{false};

protected:
    ~EndPlayer() override = default;
};

TEST(MediaNetRender, TheFirstRecordDescribesEveryStreamAndEachPacketLeavesAsOneRecord) {
    vqRollRegistry::step();
    vqtest::TempHome home;
    std::string clip = (home.root() / "clip.mp4").string();
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=20", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=48000", "-t", "1", "-c:v", "libx264", "-preset",
                                   "ultrafast", "-threads", "2", "-c:a", "aac", clip}));
    RecordCollector collector;
    vqRef<EndPlayer> player(new EndPlayer);
    vqRef<vqMediaNetRenderFilter> render(new vqMediaNetRenderFilter);
    render->setOutputContext(render->openOutput("placeholder.mp4"));
    render->setSender(collector.sender());
    ASSERT_TRUE(player->addFilter(render.get()));
    ASSERT_TRUE(player->open(clip.c_str(), true));
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->getState() == kMediaOpened; }));
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->ended.load(); }));
    ASSERT_TRUE(player->close());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player->getState() == kMediaClosed; }));
    render = vqRef<vqMediaNetRenderFilter>();
    player = vqRef<EndPlayer>();
    ASSERT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));

    std::vector<int32_t> kinds = collector.kinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds[0], vqSyncMediaData::kFormat);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), vqSyncMediaData::kFormat), 1);
    vqRef<vqSyncMediaFormatData> format = parsed<vqSyncMediaFormatData>(collector.bytes()[0]);
    ASSERT_EQ(format->getStreamCount(), 2);
    EXPECT_EQ(format->entry(0).codecId, wire::kCodecH264);
    EXPECT_EQ(format->entry(1).codecId, wire::kCodecAac);

    // As many packet records as the file has packets, each stream's in its own order.
    AVFormatContext* input = nullptr;
    ASSERT_EQ(avformat_open_input(&input, clip.c_str(), nullptr, nullptr), 0);
    std::vector<std::vector<int64_t>> expected(2);
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(input, packet) >= 0) {
        expected[static_cast<size_t>(packet->stream_index)].push_back(packet->dts);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&input);
    std::vector<std::vector<int64_t>> sent(2);
    std::vector<std::vector<uint8_t>> bytes = collector.bytes();
    for (size_t i = 1; i < bytes.size(); ++i) {
        vqRef<vqSyncMediaPacketData> record = parsed<vqSyncMediaPacketData>(bytes[i]);
        ASSERT_TRUE(record);
        ASSERT_GE(record->streamIndex, 0);
        ASSERT_LT(record->streamIndex, 2);
        sent[static_cast<size_t>(record->streamIndex)].push_back(record->dts);
    }
    EXPECT_EQ(sent, expected);
}

}  // namespace
