/*
 * Checks how pooled media samples are lent, waited for, aborted and returned, and how packet and
 * frame payloads move into a sample's data object. The pool tests turn on the reference count: a
 * lent sample stands at 1, a consumer adds its own, and the release from 2 to 1 puts the sample
 * back. Where getSample has to wait, it runs on a second thread while the test thread supplies the
 * release or the abort. The data tests work without a pool and compare buffer pointers to tell a
 * move from a copy.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqMediaSample.h"
#include "SyncScreenSvr/media/vqMediaSampleAllocator.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

vqRef<vqMediaSampleAllocator> pool(int32_t size, int32_t mediaKind = 0) {
    vqRef<vqMediaSampleAllocator> allocator(new vqMediaSampleAllocator);
    allocator->setMediaKind(mediaKind);
    allocator->setup(nullptr, size);
    return allocator;
}

// Gives the sample a packet of `size` bytes.
void fill(vqMediaSample* sample, int size) {
    auto* data = new vqMediaPacketSampleData;
    sample->setData(data);
    // The sample keeps its own reference to the data object, so the one from new is released at
    // once and the object is reached through getData() from then on.
    data->release();
    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, size), 0);
    static_cast<vqMediaPacketSampleData*>(sample->getData())->setPacket(packet, 1);
    av_packet_free(&packet);
}

// A pool going away hands its samples to the roll: each test lets them go before it ends.
class MediaSamplePool : public ::testing::Test {
protected:
    void TearDown() override { syncTest::rollUntil([] { return vqRollRegistry::empty(); }); }
};

int payloadSize(vqMediaSample* sample) {
    return static_cast<vqMediaPacketSampleData*>(sample->getData())->packet()->size;
}

TEST_F(MediaSamplePool, LendsItsSamplesAndTheNextWaitsForTheReleaseThatReturnsOne) {
    auto allocator = pool(vqMediaSampleAllocator::kQueuedPoolSize, 1);
    std::set<vqMediaSample*> lent;
    for (int i = 0; i < vqMediaSampleAllocator::kQueuedPoolSize; ++i) {
        vqMediaSample* sample = allocator->getSample();
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->getMediaKind(), 1);
        EXPECT_EQ(sample->getSampleKind(), -1);
        lent.insert(sample);
    }
    EXPECT_EQ(lent.size(), 10u);

    vqMediaSample* consumed = *lent.begin();
    consumed->retain();  // a consumer keeps it
    std::atomic<vqMediaSample* > eleventh{nullptr};
    std::thread producer([&] { eleventh = allocator->getSample(); });
    EXPECT_EQ(eleventh.load(), nullptr);
    consumed->release();  // from 2 to 1: back to the pool
    producer.join();
    EXPECT_EQ(eleventh.load(), consumed);
}

TEST_F(MediaSamplePool, ReturnsASampleOnlyOnTheReleaseFromTwoAndKeepsItsDataObjectEmptied) {
    // A pool of one makes the last getSample unambiguous: it can succeed without waiting only if
    // this sample really came back.
    auto allocator = pool(1);
    vqMediaSample* sample = allocator->getSample();
    ASSERT_NE(sample, nullptr);
    fill(sample, 64);
    vqMediaSampleData* data = sample->getData();
    sample->retain();
    sample->retain();
    sample->release();  // 3 to 2: still lent, payload kept
    EXPECT_EQ(payloadSize(sample), 64);
    EXPECT_EQ(sample->referenceCount(), 2);
    sample->release();  // 2 to 1: returned
    EXPECT_EQ(sample->referenceCount(), 1);
    EXPECT_EQ(sample->getData(), data);
    EXPECT_EQ(payloadSize(sample), 0);
    EXPECT_EQ(allocator->getSample(), sample);
    EXPECT_FALSE(allocator->returnSample(nullptr));
}

TEST_F(MediaSamplePool, AbortEndsTheWaitAndEveryLaterCallUntilCleared) {
    struct Case {
        const char* what;
        int32_t size;
        int32_t lentBefore;
    } cases[] = {
        {"a pool of no samples", 0, 0},
        {"a pool whose only sample is lent", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto allocator = pool(c.size);
        for (int32_t i = 0; i < c.lentBefore; ++i) {
            ASSERT_NE(allocator->getSample(), nullptr);
        }
        std::atomic<bool> answered{false};
        // A non-null start value that is not dereferenced: finding nullptr after the join proves
        // that getSample returned it. The join also orders this plain variable, while answered is
        // atomic because it is read as the producer runs.
        vqMediaSample* got = reinterpret_cast<vqMediaSample*>(1);
        std::thread producer([&] {
            got = allocator->getSample();
            answered = true;
        });
        EXPECT_FALSE(answered.load());
        allocator->setAborted(true);
        producer.join();
        EXPECT_EQ(got, nullptr);
        EXPECT_EQ(allocator->getSample(), nullptr);
        EXPECT_TRUE(allocator->isAborted());
    }
    // Abort is a state, not a one-time wake-up: even with a free sample present, getSample gives
    // nullptr until the flag is cleared.
    auto allocator = pool(1);
    allocator->setAborted(true);
    EXPECT_EQ(allocator->getSample(), nullptr);
    allocator->setAborted(false);
    EXPECT_NE(allocator->getSample(), nullptr);
}

TEST_F(MediaSamplePool, ClearedPoolLeavesAHeldSampleToItsHolder) {
    // Lets objects already left to the roll go first, so they cannot lower the count after the
    // baseline is taken.
    vqRollRegistry::step();
    int before = vqRefObject::liveObjects();
    {
        auto allocator = pool(2);
        vqMediaSample* held = allocator->getSample();
        // The count goes from 1 to 2 for the holder. clear() and the roll step take the pool's
        // share away, leaving 1, so the holder's release ends the sample instead of returning it.
        held->retain();
        allocator->clear();
        vqRollRegistry::step();
        EXPECT_EQ(held->referenceCount(), 1);
        held->release();
    }
    vqRollRegistry::step();
    EXPECT_EQ(vqRefObject::liveObjects(), before);
}

TEST(MediaSampleData, NullPacketMakesTheFlushMarkerOfASerial) {
    vqRef<vqMediaPacketSampleData> data(new vqMediaPacketSampleData);
    ASSERT_TRUE(data->setPacket(nullptr, 5));
    EXPECT_TRUE(data->isFlushMarker());
    EXPECT_EQ(data->serial(), 5);

    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, 8), 0);
    ASSERT_TRUE(data->setPacket(packet, 6));
    EXPECT_FALSE(data->isFlushMarker());
    EXPECT_EQ(data->serial(), 6);
    EXPECT_EQ(data->packet()->data, packet->data);  // shared, each side holding its own reference
    av_packet_free(&packet);
    EXPECT_EQ(data->packet()->size, 8);
    data->unref();
    EXPECT_FALSE(data->isFlushMarker());
    EXPECT_EQ(data->packet()->size, 0);
}

TEST(MediaSampleData, ATakenPacketLeavesItsSourceAndHoldsTheOnlyReference) {
    vqRef<vqMediaPacketSampleData> data(new vqMediaPacketSampleData);
    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, 8), 0);
    uint8_t* bytes = packet->data;
    // A move, not a second reference: the source packet loses its buf, the address of the bytes
    // stays the same and the buffer's count stays 1.
    data->takePacket(packet, 3);
    EXPECT_EQ(packet->buf, nullptr);
    EXPECT_EQ(packet->size, 0);
    EXPECT_EQ(data->packet()->data, bytes);
    EXPECT_EQ(av_buffer_get_ref_count(data->packet()->buf), 1);
    EXPECT_EQ(data->serial(), 3);

    // Data without a buffer of its own stays its owner's: the sample keeps a copy.
    uint8_t owned[4] = {1, 2, 3, 4};
    // The same packet struct is used again, now with data but a null buf. Nothing counts
    // references to the stack array, so a moved pointer would leave the sample with bytes that end
    // with this function.
    packet->data = owned;
    packet->size = 4;
    data->takePacket(packet, 4);
    ASSERT_NE(data->packet()->buf, nullptr);
    EXPECT_NE(data->packet()->data, owned);
    EXPECT_EQ(data->packet()->data[3], 4);
    EXPECT_EQ(packet->data, nullptr);
    av_packet_free(&packet);
}

TEST(MediaSampleData, FrameIsTakenOverFromItsSource) {
    vqRef<vqMediaFrameSampleData> data(new vqMediaFrameSampleData);
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = 64;
    frame->height = 32;
    // Format, width and height must be set first, since the buffer size is worked out from them; 0
    // lets FFmpeg choose the alignment.
    ASSERT_EQ(av_frame_get_buffer(frame, 0), 0);
    ASSERT_TRUE(data->setFrame(frame, 2));
    EXPECT_EQ(frame->buf[0], nullptr);
    EXPECT_EQ(data->frame()->width, 64);
    EXPECT_EQ(data->serial(), 2);
    data->unref();
    EXPECT_EQ(data->frame()->buf[0], nullptr);
    av_frame_free(&frame);
}

}  // namespace
