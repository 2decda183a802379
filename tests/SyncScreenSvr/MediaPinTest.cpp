/*
 * Exercises the media pins without real filters: pins are connected by hand, samples and packets
 * are pushed through an output, and the test takes them from the input's queue. The cases cover
 * the connection handshake, source attributes flowing downstream, output-side details pulled back
 * upstream, pool selection, packet ownership and time-stamp conversion. They share a fixture that
 * compares the number of live reference-counted objects before and after, so a pin or sample kept
 * alive by a cycle fails the test that made it.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqBasePin.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"
#include "testing/SyncMediaTestFilters.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
}

#include <gtest/gtest.h>

namespace {

using vqtest::QueuedInputPin;
using vqtest::SampleOutputPin;

// An input pin that counts the offers it is asked about.
class CountingInputPin : public QueuedInputPin {
public:
    CountingInputPin() : QueuedInputPin(vqBasePin::kPackets) {}
    bool acceptMediaType(vqBasePin* from, int32_t sampleKind, int32_t mediaKind, int32_t* outSampleKind,
                         int32_t* outMediaKind) override {
        // Counted before delegating, so an offer the base class refuses counts as well.
        ++offers;
        return QueuedInputPin::acceptMediaType(from, sampleKind, mediaKind, outSampleKind, outMediaKind);
    }
    int offers = 0;

protected:
    ~CountingInputPin() override = default;
};

class MediaPin : public ::testing::Test {
protected:
    void SetUp() override {
        // Anything this step frees must be gone before the count is taken. TearDown wants an exact
        // match, so a baseline that is too high could not be reached again.
        vqRollRegistry::step();
        liveBefore_ = vqRefObject::liveObjects();
    }
    void TearDown() override {
        // Rolls until the count matches, since objects may be destroyed on a later step and not at
        // the last release. Equality catches a missing object as well as a leaked one.
        EXPECT_TRUE(syncTest::rollUntil([&] { return vqRefObject::liveObjects() == liveBefore_; }));
    }
    static vqRef<SampleOutputPin> output(int32_t mediaKind = vqBasePin::kVideo) {
        return vqRef<SampleOutputPin>(new SampleOutputPin(vqBasePin::kPackets, mediaKind));
    }
    static vqRef<QueuedInputPin> input() { return vqRef<QueuedInputPin>(new QueuedInputPin(vqBasePin::kPackets)); }

    int liveBefore_ = 0;
};

TEST_F(MediaPin, ConnectionSettlesTheTypeOnBothEndsAndIsMadeOnce) {
    auto out = output(vqBasePin::kAudio);
    vqRef<CountingInputPin> first(new CountingInputPin);
    vqRef<CountingInputPin> second(new CountingInputPin);
    ASSERT_TRUE(out->connect(first.get()));
    EXPECT_EQ(first->offers, 1);
    EXPECT_TRUE(out->isConnected());
    EXPECT_TRUE(first->isConnected());
    EXPECT_EQ(out->getPeer(), first.get());
    EXPECT_EQ(first->getPeer(), out.get());
    EXPECT_EQ(first->getMediaKind(), vqBasePin::kAudio);
    EXPECT_EQ(out->getMediaKind(), vqBasePin::kAudio);

    EXPECT_FALSE(out->connect(second.get()));
    EXPECT_EQ(second->offers, 0);  // a connected output asks no one
    EXPECT_FALSE(output()->connect(nullptr));

    // A refused type leaves both pins unconnected.
    vqRef<QueuedInputPin> frames(new QueuedInputPin(vqBasePin::kVideoFrames));
    // The output offers packets while the input takes video frames, so the offer is refused.
    auto other = output();
    EXPECT_FALSE(other->connect(frames.get()));
    EXPECT_FALSE(other->isConnected());
    EXPECT_FALSE(frames->isConnected());
}

TEST_F(MediaPin, StreamAttributesRunDownThroughLinkedPins) {
    auto sourcePin = output();
    auto middle = input();
    auto left = output();
    auto right = output();
    middle->addLinkedPin(left.get());
    middle->addLinkedPin(right.get());
    // Set before connecting, so the connection itself has to carry the values to middle and on to
    // its two linked outputs. The change after the loop checks the other order.
    sourcePin->setSourceId(2);
    sourcePin->setStreamIndex(1);
    ASSERT_TRUE(sourcePin->connect(middle.get()));
    for (vqBasePin* pin : {static_cast<vqBasePin*>(sourcePin.get()), static_cast<vqBasePin*>(middle.get()),
                           static_cast<vqBasePin*>(left.get()), static_cast<vqBasePin*>(right.get())}) {
        EXPECT_EQ(pin->getSourceId(), 2) << pin->name();
        EXPECT_EQ(pin->getStreamIndex(), 1) << pin->name();
    }
    // A later change travels the same way.
    sourcePin->setSourceId(5);
    EXPECT_EQ(right->getSourceId(), 5);
}

TEST_F(MediaPin, LinkedPinListKeepsEachPinOnceInOrder) {
    auto in = input();
    auto a = output();
    auto b = output();
    EXPECT_TRUE(in->addLinkedPin(a.get()));
    EXPECT_TRUE(in->addLinkedPin(b.get()));
    EXPECT_FALSE(in->addLinkedPin(a.get()));
    EXPECT_EQ(in->getLinkedPinCount(), 2);
    EXPECT_EQ(in->getLinkedPin(1), b.get());
    // An index past the end gives null. Two pins are linked, so 0 and 1 are the valid indices.
    EXPECT_EQ(in->getLinkedPin(2), nullptr);
    EXPECT_TRUE(in->removeLinkedPin(a.get()));
    EXPECT_FALSE(in->removeLinkedPin(a.get()));
    // Removal closes the gap: b moves from index 1 to index 0.
    EXPECT_EQ(in->getLinkedPin(0), b.get());
}

TEST_F(MediaPin, AnOutputDrawsFromThePoolOfTheInputItFeeds) {
    vqBaseFilter* owner = nullptr;
    auto out = output();
    auto in = input();
    // The filter passed is null, and the input makes its pool all the same. Only the call matters
    // here, so it has to come before the input's allocator is asked for.
    in->setFilter(owner);  // a queueing input makes its pool here
    EXPECT_EQ(out->getAllocator(), nullptr);
    vqRef<vqMediaSampleAllocator> own(new vqMediaSampleAllocator);
    out->setAllocator(own.get());
    EXPECT_EQ(out->getAllocator(), own.get());
    ASSERT_NE(in->getAllocator(), nullptr);
    ASSERT_TRUE(out->connect(in.get()));
    // Once connected, the input's pool takes precedence over the one set on the output, which was
    // in use until then.
    EXPECT_EQ(out->getAllocator(), in->getAllocator());

    // Samples pass unless the input is blocked.
    vqMediaSample* sample = out->getAllocator()->getSample();
    ASSERT_NE(sample, nullptr);
    in->block();
    // A refused sample is not queued, so the same sample can be delivered again after unblock.
    EXPECT_FALSE(out->deliver(sample));
    EXPECT_EQ(in->takeSample(), nullptr);
    in->unblock();
    EXPECT_TRUE(out->deliver(sample));
    vqMediaSample* taken = in->takeSample();
    EXPECT_EQ(taken, sample);
    taken->release();
    EXPECT_FALSE(vqRef<vqBasePin>(new vqBaseInputPin)->deliver(sample));  // only outputs deliver
}

// A source hands its read packet over instead of sharing it: the reader's release is then the last one,
// and the buffer goes back to its pool on the reader's side, where the thread checker sees it.
TEST_F(MediaPin, AnOwnedPacketMovesIntoTheSampleAndARefusedOneIsDropped) {
    auto out = output();
    auto in = input();
    in->setFilter(nullptr);
    ASSERT_TRUE(out->connect(in.get()));
    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, 16), 0);
    uint8_t* bytes = packet->data;
    ASSERT_TRUE(out->deliverOwnedPacket(packet, 7));
    // Only the buffer reference moves. The AVPacket struct stays with the test, which refills it
    // below and frees it at the end.
    EXPECT_EQ(packet->buf, nullptr);
    vqMediaSample* taken = in->takeSample();
    ASSERT_NE(taken, nullptr);
    auto* data = static_cast<vqMediaPacketSampleData*>(taken->getData());
    // The same address shows that the payload was not copied, and a count of 1 that no second
    // reference was left behind.
    EXPECT_EQ(data->packet()->data, bytes);
    EXPECT_EQ(av_buffer_get_ref_count(data->packet()->buf), 1);
    EXPECT_EQ(data->serial(), 7);
    taken->release();

    in->block();
    ASSERT_EQ(av_new_packet(packet, 16), 0);
    EXPECT_FALSE(out->deliverOwnedPacket(packet, 8));
    EXPECT_EQ(packet->buf, nullptr) << "dropped, not left to leak";
    in->unblock();
    av_packet_free(&packet);
}

TEST_F(MediaPin, DestroyedInputLeavesItsOutputWithoutAPeer) {
    auto out = output();
    {
        // The scope ends the test's only reference to the input. The connection must not keep the
        // input alive, or getPeer would still return it below.
        auto in = input();
        ASSERT_TRUE(out->connect(in.get()));
    }
    EXPECT_EQ(out->getPeer(), nullptr);
    EXPECT_FALSE(out->deliver(nullptr));
}

TEST_F(MediaPin, OutputSideComesFromTheMuxerEndDownstream) {
    auto upstreamIn = input();
    auto upstreamOut = output();
    auto muxerIn = input();
    upstreamIn->addLinkedPin(upstreamOut.get());
    ASSERT_TRUE(upstreamOut->connect(muxerIn.get()));
    // Only the address is compared, so any object can stand for the context.
    int context = 0;
    muxerIn->setOutputSide(&context, nullptr, 7, 3);
    // Values set on muxerIn are pulled against the data flow: from upstreamIn through its linked
    // output to that output's peer. The output on the way is filled too, as the last check shows.
    upstreamIn->inheritOutputSide();
    EXPECT_EQ(upstreamIn->getOutputContext(), &context);
    EXPECT_EQ(upstreamIn->getOutputValue(), 7);
    EXPECT_EQ(upstreamIn->getOutputStreamIndex(), 3);
    EXPECT_EQ(upstreamOut->getOutputStreamIndex(), 3);
}

// A stream of a demuxer context, for the time-stamp conversions.
struct Streams {
    Streams() : context(avformat_alloc_context()) {}
    // Freeing the context frees its streams, so a pin's stream pointer is good only while this
    // object lives.
    ~Streams() { avformat_free_context(context); }
    AVStream* add(AVRational timeBase, int64_t startTime) {
        AVStream* stream = avformat_new_stream(context, nullptr);
        stream->time_base = timeBase;
        stream->start_time = startTime;
        return stream;
    }
    AVFormatContext* context;
};

TEST_F(MediaPin, TimeStampsConvertToMicrosecondsOfTheStream) {
    vqRef<vqBaseFilter> owner(new vqBaseFilter);
    Streams streams;
    // Stamps are scaled by the time base and the start time is added. 90000 ticks of 1/90000 s are
    // 1000000 us; 1000 ms after a start of 500 ms is 1500 ms, or 1500000 us. Without a stream or a
    // filter the stamp comes back unscaled.
    struct Case {
        const char* what;
        AVStream* stream;
        bool withFilter;
        int64_t stamp;
        int64_t micros;
    } cases[] = {
        {"90 kHz without start time", streams.add({1, 90000}, AV_NOPTS_VALUE), true, 90000, 1000000},
        {"an unset stamp stays unset", streams.add({1, 90000}, AV_NOPTS_VALUE), true, AV_NOPTS_VALUE, AV_NOPTS_VALUE},
        {"milliseconds after a start time", streams.add({1, 1000}, 500), true, 1000, 1500000},
        {"no stream", nullptr, true, 1234, 1234},
        {"no filter", streams.add({1, 90000}, AV_NOPTS_VALUE), false, 90000, 90000},
    };
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pin = input();
        pin->setFilter(c.withFilter ? owner.get() : nullptr);
        pin->setStream(c.stream);
        // One value goes into all four fields, so each conversion is held to the same expected
        // result.
        packet->pts = packet->dts = frame->pts = frame->pkt_dts = c.stamp;
        EXPECT_EQ(pin->packetPtsToUs(packet), c.micros);
        EXPECT_EQ(pin->packetDtsToUs(packet), c.micros);
        EXPECT_EQ(pin->framePtsToUs(frame), c.micros);
        EXPECT_EQ(pin->frameDtsToUs(frame), c.micros);
    }

    // Into the muxer's time base, after its start time.
    auto pin = input();
    pin->setFilter(owner.get());
    pin->setStream(streams.add({1, 90000}, AV_NOPTS_VALUE));
    packet->pts = 90000;
    packet->dts = AV_NOPTS_VALUE;
    EXPECT_FALSE(pin->packetToOutputTime(packet));  // no muxer stream yet
    // 90000 ticks at 90 kHz are 1000 ms, and the muxer stream's start time of 40 makes 1040.
    pin->setOutputSide(nullptr, streams.add({1, 1000}, 40), -1, 0);
    EXPECT_TRUE(pin->packetToOutputTime(packet));
    EXPECT_EQ(packet->pts, 1040);
    EXPECT_EQ(packet->dts, AV_NOPTS_VALUE);
    // The way back adds the start time again: 1040 + 40 = 1080 ms, or 1080000 us.
    EXPECT_EQ(pin->outputPacketPtsToUs(packet), 1080000);
    av_frame_free(&frame);
    av_packet_free(&packet);
}

}  // namespace
