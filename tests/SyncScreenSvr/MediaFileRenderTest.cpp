/*
 * Tests a filter that interleaves packets from several inputs into one media file. The first test
 * overrides the header and packet writes with recorders, feeds hand-stamped packets and calls the
 * step itself, so the exact write order can be compared. The second sends a generated clip through
 * a player into a real file and compares codec, packet count and last time of each stream with the
 * clip. Both drop the filter and the player and then roll the registry until it is empty; the
 * second does so before it opens the written file.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqBaseMediaFileRenderFilter.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqMediaPlayer.h"
#include "testing/FfmpegProgram.h"
#include "testing/SyncMediaTestFilters.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Records what the filter would write instead of muxing it.
class RecordingFileRender : public vqBaseMediaFileRenderFilter {
public:
    struct Written {
        int stream;
        int64_t dts;
    };
    // Makes the filter's step callable from the test. It answers 0 while packets are being
    // handled; the test also expects 10 before the pause and 50 when nothing is queued.
    int step() { return onStep(); }
    std::vector<Written> written;
    int headers = 0;

protected:
    ~RecordingFileRender() override = default;
    bool writeHeader() override {
        // Counted so that the test can tell that pausing has asked for the header exactly once.
        ++headers;
        return true;
    }
    // Copies two numbers and leaves the packet to the caller. The dts is noted as it arrives,
    // still in the ticks of the source stream: audio at 50 ms shows up as 2400.
    void writePacket(AVPacket* packet) override { written.push_back({packet->stream_index, packet->dts}); }
};

// An encoder's stand-in: one packet output pin over a stream of its own time base.
class PacketFeeder : public vqBaseFilter {
public:
    PacketFeeder(int32_t mediaKind, AVStream* stream) {
        // The local reference ends with the constructor, so pin_ stays valid only because the
        // filter's pin list keeps the pin after addPin().
        vqRef<vqtest::SampleOutputPin> pin(new vqtest::SampleOutputPin(vqBasePin::kPackets, mediaKind));
        pin->setFilter(this);
        pin->setStream(stream);
        addPin(pin.get());
        pin_ = pin.get();
    }
    int getOutputPinCount() const override { return 1; }
    vqBasePin* getOutputPin(int index) const override { return index == 0 ? pin_ : nullptr; }
    vqtest::SampleOutputPin* pin() const { return pin_; }
    // A packet stamped dts (and pts unless none), or the flush marker for dts < -1.
    bool send(int64_t dts, bool stamped = true) {
        // The packet is freed here whatever the pin answered, so a receiver that queues it must
        // hold its own reference to the data.
        AVPacket* packet = av_packet_alloc();
        av_new_packet(packet, 8);
        packet->dts = stamped ? dts : AV_NOPTS_VALUE;
        packet->pts = packet->dts;
        bool sent = pin_->send(packet, 1);
        av_packet_free(&packet);
        return sent;
    }

protected:
    ~PacketFeeder() override = default;

private:
    vqtest::SampleOutputPin* pin_;
};

// Lets unique_ptr free the context with the libav call that also frees the streams made in it.
struct FreeContext {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};

TEST(MediaFileRender, PacketsAreWrittenEarliestFirstAcrossTimeBasesAndTheSpareInputGoes) {
    vqRef<vqMediaPlayer> manager(new vqMediaPlayer(vqMediaFilterMakers{}));
    // Declared before the feeders and so destroyed after them, because their pins point at streams
    // this context owns.
    std::unique_ptr<AVFormatContext, FreeContext> sources(avformat_alloc_context());
    AVStream* video = avformat_new_stream(sources.get(), nullptr);
    // The two time bases differ so that comparing raw dts values would give a wrong order: 9000
    // video ticks and 4800 audio ticks are both 100 ms.
    video->time_base = {1, 90000};
    video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codecpar->codec_id = AV_CODEC_ID_H264;
    AVStream* audio = avformat_new_stream(sources.get(), nullptr);
    audio->time_base = {1, 48000};
    audio->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    audio->codecpar->codec_id = AV_CODEC_ID_AAC;
    vqRef<PacketFeeder> first(new PacketFeeder(vqBasePin::kVideo, video));
    vqRef<PacketFeeder> second(new PacketFeeder(vqBasePin::kAudio, audio));
    vqRef<PacketFeeder> third(new PacketFeeder(vqBasePin::kVideo, video));

    vqRef<RecordingFileRender> render(new RecordingFileRender);
    ASSERT_TRUE(manager->addFilter(render.get()));
    render->setOutputContext(avformat_alloc_context());
    for (PacketFeeder* feeder : {first.get(), second.get()}) {
        ASSERT_TRUE(render->canAccept(feeder->pin(), -1, -1));
        // The last input is the free one. With two feeders connected the count is 3: two taken
        // inputs and one spare, which the pause then removes.
        ASSERT_TRUE(feeder->pin()->connect(render->getInputPin(render->getInputPinCount() - 1)));
    }
    ASSERT_TRUE(render->canAccept(third->pin(), -1, -1)) << "always one free input";
    EXPECT_EQ(render->getInputPinCount(), 3);
    EXPECT_EQ(render->step(), 10) << "idle before the pause";

    ASSERT_TRUE(render->setState(kMediaPaused));
    EXPECT_EQ(render->getInputPinCount(), 2) << "the spare input is gone";
    AVFormatContext* output = render->outputContext();
    ASSERT_EQ(output->nb_streams, 2u);
    EXPECT_EQ(output->streams[0]->codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(output->streams[1]->codecpar->codec_id, AV_CODEC_ID_AAC);
    // The input's stream number must match its place in output->streams, where the audio stream is
    // at index 1.
    EXPECT_EQ(render->getInputPin(1)->getOutputStreamIndex(), 1);
    EXPECT_EQ(render->headers, 1);
    EXPECT_EQ(render->step(), 50) << "nothing queued";

    // Video at 0, 100 and 200 ms; audio at 0, 50, 100 and 150 ms; a flush marker and an unstamped
    // packet on the way are dropped.
    ASSERT_TRUE(first->pin()->send(nullptr, 2));
    for (int64_t dts : {0, 9000}) {
        ASSERT_TRUE(first->send(dts));
    }
    // The pin still answers true for the packet without a time; it is missing from the written
    // list, but its sender is not told.
    ASSERT_TRUE(first->send(0, false));
    ASSERT_TRUE(first->send(18000));
    for (int64_t dts : {0, 2400, 4800, 7200}) {
        ASSERT_TRUE(second->send(dts));
    }
    // Stops at the first step that does not answer 0. The last video packet must come out as well,
    // although the audio input has run empty by then.
    while (render->step() == 0) {
    }
    // In milliseconds the list reads 0, 0, 50, 100, 100, 150, 200. At 100 both inputs have a
    // packet, so video 9000 goes before audio 4800.
    struct Expected {
        int stream;
        int64_t dts;
    } expected[] = {{0, 0}, {1, 0}, {1, 2400}, {0, 9000}, {1, 4800}, {1, 7200}, {0, 18000}};
    ASSERT_EQ(render->written.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(render->written[i].stream, expected[i].stream) << i;
        EXPECT_EQ(render->written[i].dts, expected[i].dts) << i << ": equal times go to the first input";
    }
    render = vqRef<RecordingFileRender>();
    manager = vqRef<vqMediaPlayer>();
    EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
}

class MediaFileRenderInGraph : public ::testing::Test {
protected:
    // Lets go of what earlier tests left in the registry, so the check in TearDown() speaks for
    // this test alone.
    void SetUp() override { vqRollRegistry::step(); }
    void TearDown() override {
        // A failed ASSERT leaves the test body early with the player still set, so it is dropped
        // here as well.
        player_ = vqRef<EndPlayer>();
        EXPECT_TRUE(syncTest::rollWhileWaiting([&] { return vqRollRegistry::empty(); }));
    }

    class EndPlayer : public vqMediaPlayer {
    public:
        // Once set, the flag stays set: a close event that follows the end of the stream does not
        // clear it.
        void onEvent(vqMediaEvent* event) override { ended = ended || event->kind() == vqMediaEvent::kEndOfStream; }
        bool ended = false;

    protected:
        ~EndPlayer() override = default;
    };

    // Declared before the player and so destroyed after it, which keeps the directory in place
    // while the player may still have files open.
    vqtest::TempHome home_;
    vqRef<EndPlayer> player_;
};

struct StreamSummary {
    AVCodecID codec;
    int packets;
    double lastSeconds;
};

// Answers one entry per stream, in stream order, or an empty list when the file cannot be opened;
// the caller's size check then fails.
std::vector<StreamSummary> summarise(const std::string& path) {
    std::vector<StreamSummary> out;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) != 0) {
        return out;
    }
    // Packets index this list by stream_index, so every stream has to be known right after
    // opening. That holds for the MP4 and Matroska files used here, whose headers declare their
    // streams.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        out.push_back({input->streams[i]->codecpar->codec_id, 0, 0});
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(input, packet) >= 0) {
        StreamSummary& stream = out[static_cast<size_t>(packet->stream_index)];
        ++stream.packets;
        if (packet->pts != AV_NOPTS_VALUE) {
            // Converts ticks to seconds so that files with different time bases can be compared.
            // The maximum is kept because packets come in decoding order, where the last one need
            // not have the latest pts.
            stream.lastSeconds = std::max(stream.lastSeconds, packet->pts * av_q2d(input->streams[packet->stream_index]->time_base));
        }
        // The same packet is filled again by the next read, so its data must be let go first.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&input);
    return out;
}

TEST_F(MediaFileRenderInGraph, AFileSourceWrittenThroughTheFilterPlaysBackWithBothStreams) {
    std::string clip = (home_.root() / "clip.mp4").string();
    // Both generators run without end; "-t 2" cuts them to two seconds, which at 20 frames a
    // second gives 40 pictures.
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=20", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=44100", "-t", "2", "-c:v", "libx264", "-preset",
                                   "ultrafast", "-threads", "2", "-c:a", "aac", clip}));
    std::string written = (home_.root() / "written.mkv").string();
    player_ = vqRef<EndPlayer>(new EndPlayer);
    vqRef<vqBaseMediaFileRenderFilter> render(new vqBaseMediaFileRenderFilter);
    render->setOutputContext(render->openOutput(written.c_str()));
    ASSERT_NE(render->outputContext(), nullptr);
    // Added before open() so that the filter is already in the graph when the clip's streams are
    // connected.
    ASSERT_TRUE(player_->addFilter(render.get()));
    ASSERT_TRUE(player_->open(clip.c_str(), true));
    // A true answer from open() does not mean that the clip is open yet; the state is reached
    // while the test rolls the registry. The same goes for close() below.
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaOpened; }));
    ASSERT_TRUE(player_->play());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->ended; }));
    ASSERT_TRUE(player_->close());
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return player_->getState() == kMediaClosed; }));
    render = vqRef<vqBaseMediaFileRenderFilter>();
    player_ = vqRef<EndPlayer>();
    ASSERT_TRUE(syncTest::rollWhileWaiting([&] { return vqRollRegistry::empty(); }));

    std::vector<StreamSummary> source = summarise(clip);
    std::vector<StreamSummary> copy = summarise(written);
    ASSERT_EQ(copy.size(), 2u);
    ASSERT_EQ(source.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy[i].codec, source[i].codec) << i;
        EXPECT_EQ(copy[i].packets, source[i].packets) << i << ": nothing lost";
        // The tolerance of 0.05 s is one picture at 20 frames a second, wide enough for the
        // rounding between the two containers' ticks.
        EXPECT_NEAR(copy[i].lastSeconds, source[i].lastSeconds, 0.05) << i << ": times kept across time bases";
    }
    // With -xerror ffmpeg stops with a failure at the first error, so both streams have to decode
    // to their end.
    EXPECT_TRUE(vqtest::RunFfmpeg({"-xerror", "-i", written, "-f", "null", "-"})) << "plays back";
}

}  // namespace
