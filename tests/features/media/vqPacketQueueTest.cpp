#include "features/media/vqPacketQueue.h"

#include "os/ffmpeg/InitMediaLibrary.h"

extern "C" {
#include <libavcodec/packet.h>
}

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

AVPacket* PacketOf(int stream, int size) {
    AVPacket* packet = av_packet_alloc();
    packet->stream_index = stream;
    packet->size = size;
    return packet;
}

// A packet is queued as its stream's kind, which Push tells (the decoder to wake), and is popped there; one
// of another stream is freed and tells none. A picture stream that opened late takes its packets from then
// on.
TEST(PacketQueue, PushTellsTheKindAPacketIsQueuedAs) {
    using Kind = vqPacketQueue::Kind;
    vqPacketQueue queue(0, 1);
    queue.SetSubtitleStream(2);
    const struct {
        const char* name;
        int stream;
        int videoStream;
        std::optional<Kind> kind;
    } cases[] = {
        {"pictures", 0, 0, Kind::Video},
        {"sound", 1, 0, Kind::Audio},
        {"subtitles", 2, 0, Kind::Subtitle},
        {"another stream", 3, 0, std::nullopt},
        {"pictures that began late", 4, 4, Kind::Video},
    };
    for (const auto& c : cases) {
        queue.SetVideoStream(c.videoStream);
        EXPECT_EQ(queue.Push(PacketOf(c.stream, 10), 0), c.kind) << c.name;
        if (!c.kind)
            continue;
        int serial = -1;
        AVPacket* popped = queue.Pop(*c.kind, &serial);
        ASSERT_NE(popped, nullptr) << c.name;
        EXPECT_EQ(popped->stream_index, c.stream) << c.name;
        av_packet_free(&popped);
    }
    EXPECT_EQ(queue.Push(nullptr, 0), std::nullopt);
    EXPECT_EQ(queue.Bytes(), 0u);
}

// After a flush each kind's queue holds only the flush marker, with the serial of what follows, and then the
// packets of its kind read after it; the marker is the process's one and outlives every queue.
TEST(PacketQueue, AFlushDropsWhatWasQueuedAndPutsTheMarkerBeforeWhatFollows) {
    AVPacket* marker = nullptr;
    {
        vqPacketQueue queue(0, 1);
        queue.Push(PacketOf(0, 100), 0);
        queue.Push(PacketOf(1, 10), 0);
        queue.Push(PacketOf(2, 1000), 0);  // another stream's: not taken
        EXPECT_EQ(queue.Bytes(), 110u);
        EXPECT_EQ(queue.Count(), 1);
        queue.Flush(3);
        EXPECT_EQ(queue.Bytes(), 0u);
        EXPECT_EQ(queue.Count(), 0);
        EXPECT_FALSE(queue.Full(0, 1));
        queue.Push(PacketOf(0, 50), 3);
        queue.Push(PacketOf(1, 20), 3);
        using Kind = vqPacketQueue::Kind;
        for (const auto& [kind, size] : {std::pair{Kind::Audio, 20}, std::pair{Kind::Video, 50}}) {
            int serial = -1;
            marker = queue.Pop(kind, &serial);
            EXPECT_TRUE(ff::IsFlushMarker(marker));
            EXPECT_EQ(serial, 3);
            AVPacket* next = queue.Pop(kind, &serial);
            ASSERT_NE(next, nullptr);
            EXPECT_FALSE(ff::IsFlushMarker(next));
            EXPECT_EQ(next->size, size);
            av_packet_free(&next);
            EXPECT_TRUE(queue.Empty(kind));
        }
        EXPECT_EQ(queue.Bytes(), 0u);
        // A marker left queued goes with the queue without being freed.
        queue.Flush(4);
        queue.Flush(5);
    }
    ff::InitMediaLibrary();
    EXPECT_EQ(ff::FlushMarker(), marker);
    EXPECT_FALSE(ff::IsFlushMarker(nullptr));
}

// Reading ahead stops once every stream holds more than the threshold, or at the bound on bytes; a cover
// picture's stream, which only ever holds its one picture, does not keep the reading going, and a subtitle
// stream's few packets are taken but count for neither way.
TEST(PacketQueue, IsFullWhenEveryStreamButACoverHoldsMoreThanTheThreshold) {
    const struct {
        const char* name;
        int videoStream;
        bool cover;
        int videoPackets;
        int audioPackets;
        bool full;
    } cases[] = {
        {"both above", 0, false, 3, 3, true},
        {"pictures short", 0, false, 2, 3, false},
        {"sound short", 0, false, 3, 2, false},
        {"sound only, above", -1, false, 0, 3, true},
        {"a cover and sound above", 0, true, 1, 3, true},
        {"a cover and sound short", 0, true, 1, 2, false},
    };
    for (const auto& c : cases) {
        vqPacketQueue queue(c.videoStream, 1, c.cover);
        queue.SetSubtitleStream(2);
        queue.Push(PacketOf(2, 1), 0);
        for (int i = 0; i < c.videoPackets; ++i)
            queue.Push(PacketOf(0, 1), 0);
        for (int i = 0; i < c.audioPackets; ++i)
            queue.Push(PacketOf(1, 1), 0);
        EXPECT_EQ(queue.Full(2, 1000), c.full) << c.name;
    }
    vqPacketQueue bytes(0, 1);
    bytes.Push(PacketOf(1, 1000), 0);
    EXPECT_TRUE(bytes.Full(2, 1000)) << "the bound on bytes";
}

}  // namespace
