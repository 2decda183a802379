/*
 * Tests the arithmetic that cuts sound into frames, then runs the video and audio encode filters
 * on raw frames and examines the packets that come out. The test thread pushes frames in through a
 * feeder, the encoder works on its own thread, and a recorder collects the packets. EncodeGraph
 * builds this chain and takes it down again; the encoder has opened, or failed to, by the time its
 * constructor returns. Output is waited for by packet count, because encoding goes on after a send
 * has returned.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqAudioFraming.h"
#include "SyncScreenSvr/media/vqBaseAudioStreamEncodeFilter.h"
#include "SyncScreenSvr/media/vqBaseVideoStreamEncodeFilter.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"
#include "testing/SyncMediaTestFilters.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A frame leaves only when more than 1,024 samples are held. In the second case 1,024 + 1,025 =
// 2,049 gives frames at 1000 and 2024 and leaves 1. In the overlap case the buffer covers 1000 to
// 1500 and the new samples start at 1200, so 200 stay, 200 + 1,000 = 1,200 gives one frame, and
// 176 remain.
TEST(AudioFraming, SamplesGatherIntoWholeFramesStampedInSamples) {
    // joinedAt is the number of buffered samples that join() keeps, which is where the new ones
    // go; left is what remains after the whole frames are taken.
    struct Step {
        int64_t pts;
        int samples;
        int joinedAt;
        std::vector<int64_t> frames;
        int left;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"exactly one frame waits for more", {{1000, 1024, 0, {}, 1024}}},
        {"2049 give two frames and keep one", {{1000, 1024, 0, {}, 1024}, {2024, 1025, 1024, {1000, 2024}, 1}}},
        {"a frame earlier than the buffer drops it", {{1000, 500, 0, {}, 500}, {900, 100, 0, {}, 100}}},
        {"an overlapping frame cuts the buffer back", {{1000, 500, 0, {}, 500}, {1200, 1000, 200, {1000}, 176}}},
        {"a gap is not filled", {{1000, 100, 0, {}, 100}, {5000, 1000, 100, {1000}, 76}}},
    };
    for (const Case& c : cases) {
        // A fresh buffer for each case; within a case the steps build on each other.
        vqAudioFraming framing(1024);
        for (const Step& step : c.steps) {
            // join() comes before added(): it first settles how much of the buffer stays, and the
            // new samples are then counted on top of that.
            EXPECT_EQ(framing.join(step.pts), step.joinedAt) << c.what;
            framing.added(step.samples);
            std::vector<int64_t> frames;
            int64_t pts = 0;
            // Drained until it refuses, because one step can complete two frames.
            while (framing.takeFrame(&pts)) {
                frames.push_back(pts);
            }
            EXPECT_EQ(frames, step.frames) << c.what;
            EXPECT_EQ(framing.filled(), step.left) << c.what;
        }
    }
}

using vqtest::FrameFeeder;

// Freeing the context frees its streams too, so the stream pointer in the graph is never freed
// separately.
struct FreeContext {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};

// feeder -> encoder -> recorder, with the recorder standing in for a muxer whose stream the encoder fills.
template <class Encoder>
struct EncodeGraph {
    vqRef<FrameFeeder> feeder;
    vqRef<Encoder> encoder{new Encoder};
    vqRef<vqtest::PacketRecorder> sink;
    // Freed after the destructor's body has joined the workers, so no filter thread can still be
    // using the stream.
    std::unique_ptr<AVFormatContext, FreeContext> muxer{avformat_alloc_context()};
    // Belongs to the muxer; stays null in a graph built without one.
    AVStream* stream = nullptr;

    // The recorder's pin gets its stream before the pins are connected, so the encoder finds it
    // when it opens. Checks here are EXPECT, because the ASSERT macros return from the function
    // and cannot be used in a constructor.
    EncodeGraph(int32_t sampleKind, int32_t format, bool withMuxer)
        : feeder(new FrameFeeder(sampleKind, format)), sink(new vqtest::PacketRecorder(sampleKind == 0)) {
        encoder->setShowManager(nullptr);
        if (withMuxer) {
            stream = avformat_new_stream(muxer.get(), nullptr);
            sink->input()->setOutputSide(muxer.get(), stream, 0, 0);
        }
        EXPECT_TRUE(feeder->pin()->connect(encoder->getInputPin(0)));
        EXPECT_TRUE(static_cast<vqBasePin*>(encoder->getOutputPin(0))->connect(sink->input()));
        // Both filters are paused before their threads start, and the recorder starts first so
        // that it is ready for the first packet. The feeder gets no thread here: the test thread
        // sends through it.
        sink->setState(kMediaPaused);
        encoder->setState(kMediaPaused);
        sink->startThread();
        encoder->startThread();
    }
    // The input allocators of both filters are aborted before either is stopped, and the workers
    // are joined before the registry is rolled empty.
    ~EncodeGraph() {
        encoder->abortInputAllocators();
        sink->abortInputAllocators();
        encoder->stop();
        sink->stop();
        encoder.detach();
        sink.detach();
        EXPECT_TRUE(vqBaseThread::joinWorkers(5000));
        EXPECT_TRUE(syncTest::rollWhileWaiting([] { return vqRollRegistry::empty(); }));
    }
};

// Makes a flat picture that the caller must free. Size and format are set before the buffer is
// asked for, because its layout is worked out from them.
AVFrame* videoFrame(int width, int height, AVPixelFormat format, int64_t pts) {
    AVFrame* frame = av_frame_alloc();
    frame->width = width;
    frame->height = height;
    frame->format = format;
    av_frame_get_buffer(frame, 0);
    // Chroma planes may have fewer rows: a 360-row YUV420P picture has 180 in planes 1 and 2.
    // RGB24 has one plane, so the loop ends at the first null pointer.
    int chromaShift = av_pix_fmt_desc_get(format)->log2_chroma_h;
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        int rows = plane == 0 ? height : AV_CEIL_RSHIFT(height, chromaShift);
        // Whole lines are filled, padding included: 0x60 in plane 0, 0x80 in plane 1 and 0xA0 in
        // plane 2.
        std::memset(frame->data[plane], 0x60 + plane * 0x20, static_cast<size_t>(frame->linesize[plane]) * rows);
    }
    frame->pts = pts;
    return frame;
}

TEST(EncodeFilter, VideoFramesOfAnySizeBecomeH264At1080p) {
    EncodeGraph<vqBaseVideoStreamEncodeFilter> graph(vqBasePin::kVideoFrames, AV_PIX_FMT_RGB24, true);
    ASSERT_TRUE(graph.encoder->isEncoderOpen());
    const AVCodecParameters* written = graph.stream->codecpar;
    EXPECT_EQ(written->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(written->width, 1920);
    EXPECT_EQ(written->height, 1080);
    EXPECT_EQ(graph.encoder->codecContext()->gop_size, 24) << "a key frame at least every 2 s at 12 frames a second";
    EXPECT_EQ(graph.encoder->codecContext()->rc_max_rate, 8000000);
    // Frames stamped in microseconds (the feeder's pin has no stream), two sizes and formats.
    for (int i = 0; i < 6; ++i) {
        // 83,333 µs is a twelfth of a second, so picture i lands on frame interval i. The size and
        // format change after three pictures, with no new connection.
        AVFrame* frame = i < 3 ? videoFrame(320, 240, AV_PIX_FMT_RGB24, i * 83333)
                               : videoFrame(640, 360, AV_PIX_FMT_YUV420P, i * 83333);
        ASSERT_TRUE(graph.feeder->send(frame));
        av_frame_free(&frame);
    }
    ASSERT_TRUE(syncTest::waitUntil([&] { return graph.sink->got().size() >= 6; }));
    std::vector<vqtest::PacketRecorder::Got> got = graph.sink->got();
    const AVCodec* h264 = avcodec_find_decoder(AV_CODEC_ID_H264);
    // The decoder is given no stream parameters, so it can decode only if the packets carry the
    // H.264 parameter sets themselves.
    AVCodecContext* decoder = avcodec_alloc_context3(h264);
    ASSERT_EQ(avcodec_open2(decoder, h264, nullptr), 0);
    AVPacket* packet = av_packet_alloc();
    AVFrame* decoded = av_frame_alloc();
    int frames = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].pts, static_cast<int64_t>(i)) << "stamped in frame intervals";
        // av_new_packet adds the zeroed padding behind the data that FFmpeg's decoders require,
        // which the recorded bytes need not have.
        av_new_packet(packet, static_cast<int>(got[i].bytes.size()));
        std::memcpy(packet->data, got[i].bytes.data(), got[i].bytes.size());
        avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        // A packet may yield no picture yet, so the loop runs until the decoder has none to give.
        while (avcodec_receive_frame(decoder, decoded) == 0) {
            EXPECT_EQ(decoded->width, 1920);
            EXPECT_EQ(decoded->height, 1080);
            ++frames;
        }
    }
    // The decoder is not flushed at the end and may still hold pictures, so one is enough here.
    EXPECT_GE(frames, 1);
    av_frame_free(&decoded);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
}

TEST(EncodeFilter, EncoderWithoutAMuxerStreamOpensWithoutWritingParameters) {
    EncodeGraph<vqBaseVideoStreamEncodeFilter> graph(vqBasePin::kVideoFrames, AV_PIX_FMT_YUV420P, false);
    EXPECT_TRUE(graph.encoder->isEncoderOpen());
    EXPECT_EQ(graph.stream, nullptr);
    EXPECT_EQ(graph.muxer->nb_streams, 0u);
}

// Makes the encoder's second packet one byte larger than a relay receiver takes.
class OversizingVideoEncoder : public vqBaseVideoStreamEncodeFilter {
protected:
    ~OversizingVideoEncoder() override = default;
    int sendPacket(AVPacket* packet) override {
        if (++packets_ == 2) {
            // av_grow_packet takes the number of bytes to add, hence the limit plus one minus the
            // present size. The base class then decides about the packet as usual.
            EXPECT_EQ(av_grow_packet(packet, maxPacketBytes() + 1 - packet->size), 0);
        }
        return vqBaseVideoStreamEncodeFilter::sendPacket(packet);
    }

private:
    int packets_ = 0;
};

TEST(EncodeFilter, PacketAboveTheRelayLimitIsDroppedAndTheNextFrameIsAKeyFrame) {
    EncodeGraph<OversizingVideoEncoder> graph(vqBasePin::kVideoFrames, AV_PIX_FMT_YUV420P, true);
    ASSERT_TRUE(graph.encoder->isEncoderOpen());
    for (int i = 0; i < 4; ++i) {
        AVFrame* frame = videoFrame(640, 360, AV_PIX_FMT_YUV420P, i * 83333);
        ASSERT_TRUE(graph.feeder->send(frame));
        av_frame_free(&frame);
    }
    // Four frames go in and three packets come out. Stamp 1 is missing and is not given to a later
    // packet.
    ASSERT_TRUE(syncTest::waitUntil([&] { return graph.sink->got().size() >= 3; }));
    std::vector<vqtest::PacketRecorder::Got> got = graph.sink->got();
    ASSERT_EQ(got.size(), 3u);
    std::vector<int64_t> stamps;
    for (const auto& packet : got) {
        stamps.push_back(packet.pts);
        EXPECT_LE(static_cast<int>(packet.bytes.size()), vqBaseVideoStreamEncodeFilter::maxPacketBytes());
    }
    EXPECT_EQ(stamps, (std::vector<int64_t>{0, 2, 3})) << "the oversized second packet never leaves";
    EXPECT_TRUE(got[0].key);
    EXPECT_TRUE(got[1].key) << "a receiver that lost the packet needs a key frame next";
    // The forced key frame happens once; the packet after it is an ordinary one again.
    EXPECT_FALSE(got[2].key);
}

// An encoder whose codec refuses to open (no picture size).
class UnopenableVideoEncoder : public vqBaseVideoStreamEncodeFilter {
protected:
    ~UnopenableVideoEncoder() override = default;
    void openEncoder() override {
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        // The context has no width or height, so libx264 cannot open it. It is handed to openCodec
        // and not freed here.
        EXPECT_FALSE(openCodec(avcodec_alloc_context3(codec), codec, nullptr));
    }
};

TEST(EncodeFilter, EncoderThatDoesNotOpenStaysIdleAndWritesNoParameters) {
    EncodeGraph<UnopenableVideoEncoder> graph(vqBasePin::kVideoFrames, AV_PIX_FMT_YUV420P, true);
    EXPECT_FALSE(graph.encoder->isEncoderOpen());
    EXPECT_EQ(graph.encoder->codecContext(), nullptr);
    // AV_CODEC_ID_NONE is what a new stream starts with, so nothing was written to it.
    EXPECT_EQ(graph.stream->codecpar->codec_id, AV_CODEC_ID_NONE);
    graph.encoder->setState(kMediaRunning);
    graph.sink->setState(kMediaRunning);
    AVFrame* frame = videoFrame(640, 360, AV_PIX_FMT_YUV420P, 0);
    // Sending still succeeds, so a closed encoder does not hold up whatever feeds it.
    EXPECT_TRUE(graph.feeder->send(frame));
    av_frame_free(&frame);
    EXPECT_TRUE(graph.sink->got().empty());
}

TEST(EncodeFilter, AudioIsResampledTo48kStereoAacFrames) {
    EncodeGraph<vqBaseAudioStreamEncodeFilter> graph(vqBasePin::kAudioFrames, AV_SAMPLE_FMT_S16, true);
    ASSERT_TRUE(graph.encoder->isEncoderOpen());
    const AVCodecParameters* written = graph.stream->codecpar;
    EXPECT_EQ(written->codec_id, AV_CODEC_ID_AAC);
    EXPECT_EQ(written->sample_rate, 48000);
    EXPECT_EQ(written->ch_layout.nb_channels, 2);
    // The AAC decoder configuration, which containers such as MP4 store apart from the packets.
    EXPECT_GT(written->extradata_size, 0);
    // Half a second of 44.1 kHz mono in frames of 441 samples, stamped in microseconds.
    for (int i = 0; i < 50; ++i) {
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = 44100;
        av_channel_layout_default(&frame->ch_layout, 1);
        frame->nb_samples = 441;
        av_frame_get_buffer(frame, 0);
        auto* samples = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int s = 0; s < 441; ++s) {
            // A sawtooth that peaks at 99 * 300 = 29,700, inside the 16-bit range.
            samples[s] = static_cast<int16_t>((s % 100) * 300);
        }
        // 441 samples at 44.1 kHz last 10 ms, so the stamps leave no gap. They start at one
        // second, so the encoder cannot count on a stream that begins at 0.
        frame->pts = int64_t{i} * 10000 + 1000000;
        ASSERT_TRUE(graph.feeder->send(frame));
        av_frame_free(&frame);
    }
    // 24,000 samples at 48 kHz: at least 20 frames of 1,024 (the encoder keeps a few back).
    ASSERT_TRUE(syncTest::waitUntil([&] { return graph.sink->got().size() >= 18; }));
    std::vector<vqtest::PacketRecorder::Got> got = graph.sink->got();
    for (size_t i = 1; i < got.size(); ++i) {
        // A steady 1,024 means that resampling and regrouping neither lost nor repeated samples
        // between packets.
        EXPECT_EQ(got[i].pts - got[i - 1].pts, 1024) << "stamped in samples, a frame apart";
    }
}

}  // namespace
