/*
 * Pins down the byte layout of the media records and the number tables used on the wire. Records
 * are built from hand-made bytes or from FFmpeg structures, checked at fixed little-endian
 * offsets, then parsed back through vqSyncMediaData::create and compared field by field. Malformed
 * input must give no record. The MediaWire cases check the conversions between wire numbers and
 * FFmpeg's enums in both directions, including values that have no counterpart.
 */
#include "SyncScreenSvr/media/vqSyncMediaData.h"
#include "SyncScreenSvr/media/vqSyncMediaWire.h"
#include "SyncScreenSvr/net/vqMsgSocket.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// None of these three helpers checks bounds; the caller has to size the buffer to offset plus 4 or
// 8 bytes.
void put32(Bytes& out, size_t offset, uint32_t value) { vqWire::putLittleEndian32(out.data() + offset, value); }
uint32_t at32(const uint8_t* bytes, size_t offset) { return vqWire::littleEndian32(bytes + offset); }
uint64_t at64(const uint8_t* bytes, size_t offset) { return vqWire::littleEndian64(bytes + offset); }

// A record of nothing but its kind, which is a complete hello for kinds 1 and 2.
Bytes word(uint32_t value) {
    Bytes out(4);
    put32(out, 0, value);
    return out;
}

// A format record claiming n entries, followed by `body` bytes of entries.
Bytes formatBytes(uint32_t n, size_t body) {
    // The count and the length of the body are set independently, so a case can claim more entries
    // than it carries. The 8 bytes in front are the kind and the count.
    Bytes out(8 + body);
    put32(out, 0, 3);
    put32(out, 4, n);
    return out;
}

// A packet header claiming `size` payload bytes, followed by `present` bytes.
Bytes packetBytes(int32_t size, size_t present) {
    // The filler leaves non-zero values in the fields between kind and payload size. A parser may
    // therefore not refuse a packet for its stamps, stream index or flags.
    Bytes out(48 + present, 0x5a);
    put32(out, 0, 100);
    put32(out, 44, static_cast<uint32_t>(size));
    return out;
}

// Works on its own copy. The bytes must not be empty, as pop_back on an empty vector is undefined.
Bytes withoutLastByte(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

// Kind 0 asks create to read the kind from the bytes. When they form no record the reference is
// empty, which callers must test before use.
vqRef<vqSyncMediaData> parse(const Bytes& bytes) {
    return vqRef<vqSyncMediaData>(
        vqSyncMediaData::create(0, bytes.data(), static_cast<int32_t>(bytes.size())));
}

TEST(MediaRecord, ReceivedBytesMakeOnlyWellFormedRecords) {
    // Each refused row breaks one rule. Nine streams come with all nine entries, so only the limit
    // of eight can refuse them. The huge count would slip past a size check done in 32 bits:
    // 0x80000001 * 104 wraps to 104, exactly the bytes present. Likewise INT_MAX plus the 48-byte
    // header does not fit an int32_t, so the payload size has to be compared without that sum
    // overflowing.
    struct Case {
        const char* what;
        Bytes bytes;
        int32_t kind;  // 0: no record
    } cases[] = {
        {"broadcaster hello", word(1), 1},
        {"receiver hello", word(2), 2},
        {"kind 4 is no record", word(4), 0},
        {"kind 99 is no record", word(99), 0},
        {"kind with the top bit set", word(0xffffffffu), 0},
        {"three bytes", Bytes{1, 0, 0}, 0},
        {"nothing", Bytes{}, 0},
        {"format without a count", word(3), 0},
        {"format with no streams", formatBytes(0, 0), 3},
        {"format with eight streams", formatBytes(8, 8 * 104), 3},
        {"format with nine streams", formatBytes(9, 9 * 104), 0},
        {"format with a huge count", formatBytes(0x80000001u, 104), 0},
        {"format one byte short of its entry", formatBytes(1, 103), 0},
        {"packet with no payload", packetBytes(0, 0), 100},
        {"packet with its whole payload", packetBytes(10, 10), 100},
        {"packet missing half its payload", packetBytes(10, 5), 0},
        {"packet with a negative payload size", packetBytes(-1, 5), 0},
        {"packet with the largest payload size", packetBytes(INT_MAX, 5), 0},
        {"packet header cut short", withoutLastByte(packetBytes(0, 0)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqRef<vqSyncMediaData> record = parse(c.bytes);
        if (c.kind == 0) {
            EXPECT_FALSE(record);
            continue;
        }
        // Stops the test here on an empty reference, which the next line would dereference.
        ASSERT_TRUE(record);
        EXPECT_EQ(record->getKind(), c.kind);
    }
}

TEST(MediaRecord, EmptyRecordsHaveTheirWireSizes) {
    // A hello is its kind word alone, a format adds the 4-byte count, and a packet without payload
    // is its 48-byte header.
    struct Case {
        int32_t kind;
        int32_t size;
    } cases[] = {{1, 4}, {2, 4}, {3, 8}, {100, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        vqRef<vqSyncMediaData> record(vqSyncMediaData::create(c.kind, nullptr, 0));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->getSize(), c.size);
        EXPECT_EQ(at32(record->getData(), 0), static_cast<uint32_t>(c.kind));
    }
    // With no bytes to read a kind from, the kind asked for must itself name a record: 4 does not,
    // and 0 leaves it open.
    EXPECT_FALSE(vqSyncMediaData::create(4, nullptr, 0));
    EXPECT_FALSE(vqSyncMediaData::create(0, nullptr, 0));
}

TEST(MediaRecord, BytesOfAnotherKindDoNotMakeTheAskedKind) {
    // The bytes are a valid hello of kind 1, so the refusals come from the mismatch with the kind
    // asked for.
    Bytes hello = word(1);
    EXPECT_FALSE(vqSyncMediaData::create(vqSyncMediaData::kPacket, hello.data(), 4));
    EXPECT_FALSE(vqSyncMediaData::create(vqSyncMediaData::kReceiverHello, hello.data(), 4));
}

TEST(MediaRecord, PacketTravelsWithItsFieldsInWireOrderAndParsesBack) {
    AVPacket* packet = av_packet_alloc();
    ASSERT_EQ(av_new_packet(packet, 5), 0);
    std::memcpy(packet->data, "ABCDE", 5);
    // Each time and position field gets a different value, so two fields written in swapped order
    // would show.
    packet->pts = 9000;
    packet->dts = 6000;
    packet->pos = 777;
    packet->duration = 3600;
    packet->stream_index = 1;
    packet->flags = AV_PKT_FLAG_KEY;
    vqRef<vqSyncMediaPacketData> sent(new vqSyncMediaPacketData);
    sent->fillFromPacket(packet);
    // Freed before the record's size and bytes are asked for, so the record may not depend on the
    // packet any longer.
    av_packet_free(&packet);

    ASSERT_EQ(sent->getSize(), 48 + 5);
    const uint8_t* bytes = sent->getData();
    // The kind is followed by four 64-bit fields at 4, 12, 20 and 28, then three 32-bit ones at
    // 36, 40 and 44, with the payload from 48. Note that dts comes before pts.
    EXPECT_EQ(at32(bytes, 0), 100u);
    EXPECT_EQ(at64(bytes, 4), 6000u);
    EXPECT_EQ(at64(bytes, 12), 9000u);
    EXPECT_EQ(at64(bytes, 20), 777u);
    EXPECT_EQ(at64(bytes, 28), 3600u);
    EXPECT_EQ(at32(bytes, 36), 1u);
    EXPECT_EQ(at32(bytes, 40), 1u);
    EXPECT_EQ(at32(bytes, 44), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 48), 5), "ABCDE");

    Bytes wire(bytes, bytes + sent->getSize());
    vqRef<vqSyncMediaData> record = parse(wire);
    ASSERT_TRUE(record);
    // The downcast holds because bytes starting with kind 100 are parsed into a packet record.
    auto* received = static_cast<vqSyncMediaPacketData*>(record.get());
    EXPECT_EQ(received->dts, 6000);
    EXPECT_EQ(received->pts, 9000);
    EXPECT_EQ(received->pos, 777);
    EXPECT_EQ(received->duration, 3600);
    EXPECT_EQ(received->streamIndex, 1);
    EXPECT_TRUE(received->isKeyFrame());
    ASSERT_EQ(received->getPayloadSize(), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(received->getPayload()), 5), "ABCDE");

    // Rebuilding the bytes of a received packet keeps its payload, which lived in the old bytes.
    ASSERT_TRUE(received->serialize());
    EXPECT_EQ(Bytes(received->getData(), received->getData() + received->getSize()), wire);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(received->getPayload()), 5), "ABCDE");
}

TEST(MediaRecord, IsSerialisedOnce) {
    vqRef<vqSyncMediaPacketData> record(new vqSyncMediaPacketData);
    record->setKind(vqSyncMediaData::kPacket);
    record->pts = 1;
    // The first getData builds the bytes and later calls return the same ones. Fields set
    // afterwards do not reach the wire: the size stays 48 and not 51, and pts reads as 1. A record
    // must therefore be complete before its bytes or size are asked for; only serialize rebuilds
    // them.
    const uint8_t* first = record->getData();
    record->pts = 2;
    record->setPayload(reinterpret_cast<const uint8_t*>("xyz"), 3);
    EXPECT_EQ(record->getData(), first);
    EXPECT_EQ(record->getSize(), 48);
    EXPECT_EQ(at64(record->getData(), 12), 1u);
}

TEST(MediaRecord, FormatCarriesEachStreamsDescriptionAtItsOffsets) {
    AVFormatContext* context = avformat_alloc_context();
    AVStream* video = avformat_new_stream(context, nullptr);
    video->time_base = AVRational{1, 90000};
    video->avg_frame_rate = AVRational{25, 1};
    video->start_time = 1800;
    video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codecpar->codec_id = AV_CODEC_ID_H264;
    video->codecpar->format = AV_PIX_FMT_YUV420P;
    video->codecpar->width = 1920;
    video->codecpar->height = 1080;
    video->codecpar->bit_rate = 4000000;
    AVStream* audio = avformat_new_stream(context, nullptr);
    audio->time_base = AVRational{1, 44100};
    audio->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    audio->codecpar->codec_id = AV_CODEC_ID_AAC;
    audio->codecpar->format = AV_SAMPLE_FMT_FLTP;
    audio->codecpar->sample_rate = 44100;
    audio->codecpar->frame_size = 1024;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    ASSERT_EQ(av_channel_layout_copy(&audio->codecpar->ch_layout, &stereo), 0);

    vqRef<vqSyncMediaFormatData> format(new vqSyncMediaFormatData);
    ASSERT_TRUE(format->fillFromStreams(context));
    // The record is read after the context and its streams are gone, so it must hold its own copy
    // of their descriptions.
    avformat_free_context(context);

    // 8 bytes of kind and count plus two entries of 104 bytes make 216.
    ASSERT_EQ(format->getSize(), 8 + 2 * 104);
    const uint8_t* bytes = format->getData();
    EXPECT_EQ(at32(bytes, 0), 3u);
    EXPECT_EQ(at32(bytes, 4), 2u);
    const uint8_t* first = bytes + 8;
    // Offsets count from the start of the entry: time base at 0 and 4, start time at 8, frame rate
    // at 24 and 28, media type at 32, codec at 36, format at 44, bit rate at 48, width and height
    // at 64 and 68.
    EXPECT_EQ(at32(first, 0), 1u);
    EXPECT_EQ(at32(first, 4), 90000u);
    EXPECT_EQ(at64(first, 8), 1800u);
    EXPECT_EQ(at32(first, 24), 25u);
    EXPECT_EQ(at32(first, 28), 1u);
    EXPECT_EQ(at32(first, 32), 0u);
    EXPECT_EQ(at32(first, 36), 27u);
    // The format field shares one offset between pixel and sample formats, and the media type
    // decides which table applies. Here 0 is yuv420p; in the audio entry 8 is fltp.
    EXPECT_EQ(at32(first, 44), 0u);
    EXPECT_EQ(at64(first, 48), 4000000u);
    EXPECT_EQ(at32(first, 64), 1920u);
    EXPECT_EQ(at32(first, 68), 1080u);
    const uint8_t* second = bytes + 8 + 104;
    EXPECT_EQ(at32(second, 32), 1u);
    EXPECT_EQ(at32(second, 36), 86018u);
    EXPECT_EQ(at32(second, 44), 8u);
    // The speaker mask and the channel count travel separately: mask 3 is front left plus front
    // right, and the count of 2 follows it.
    EXPECT_EQ(at64(second, 80), 3u);
    EXPECT_EQ(at32(second, 88), 2u);
    EXPECT_EQ(at32(second, 92), 44100u);
    EXPECT_EQ(at32(second, 100), 1024u);

    vqRef<vqSyncMediaData> record = parse(Bytes(bytes, bytes + format->getSize()));
    ASSERT_TRUE(record);
    auto* received = static_cast<vqSyncMediaFormatData*>(record.get());
    ASSERT_EQ(received->getStreamCount(), 2);
    EXPECT_EQ(received->firstVideoStream(), 0);
    EXPECT_EQ(received->entry(0).timeBaseDen, 90000);
    EXPECT_EQ(received->entry(1).sampleRate, 44100);
    EXPECT_EQ(received->entry(1).channelLayout, vqSyncMediaWire::kLayoutStereo);
}

TEST(MediaRecord, FormatOfMoreThanEightStreamsIsNotFilled) {
    AVFormatContext* context = avformat_alloc_context();
    // One stream more than a format record can carry. The record is refused as a whole and not cut
    // to eight.
    for (int i = 0; i < 9; ++i) {
        avformat_new_stream(context, nullptr);
    }
    vqRef<vqSyncMediaFormatData> format(new vqSyncMediaFormatData);
    EXPECT_FALSE(format->fillFromStreams(context));
    avformat_free_context(context);
    EXPECT_FALSE(format->setStreamCount(-1));
    EXPECT_FALSE(format->setStreamCount(9));
    // Refused counts leave the record as it was, with no streams.
    EXPECT_EQ(format->getStreamCount(), 0);
}

// The wire keeps FFmpeg 4's numbers; this pins them against the enums of the FFmpeg we build with.
TEST(MediaWire, NumbersAreThoseOfFfmpegFour) {
    // Plain function pointers let one table drive every conversion. A wire number has meaning only
    // within its own table: 3 is bgr24 as a pixel format and flt as a sample format.
    struct Case {
        const char* what;
        int32_t wire;
        int av;
        int32_t (*toWire)(int);
        int (*fromWire)(int32_t);
    } cases[] = {
        {"video", 0, AVMEDIA_TYPE_VIDEO, vqSyncMediaWire::mediaTypeToWire, vqSyncMediaWire::mediaTypeFromWire},
        {"audio", 1, AVMEDIA_TYPE_AUDIO, vqSyncMediaWire::mediaTypeToWire, vqSyncMediaWire::mediaTypeFromWire},
        {"H.264", 27, AV_CODEC_ID_H264, vqSyncMediaWire::codecIdToWire, vqSyncMediaWire::codecIdFromWire},
        {"BMP", 78, AV_CODEC_ID_BMP, vqSyncMediaWire::codecIdToWire, vqSyncMediaWire::codecIdFromWire},
        {"AAC", 86018, AV_CODEC_ID_AAC, vqSyncMediaWire::codecIdToWire, vqSyncMediaWire::codecIdFromWire},
        {"yuv420p", 0, AV_PIX_FMT_YUV420P, vqSyncMediaWire::pixelFormatToWire, vqSyncMediaWire::pixelFormatFromWire},
        {"rgb24", 2, AV_PIX_FMT_RGB24, vqSyncMediaWire::pixelFormatToWire, vqSyncMediaWire::pixelFormatFromWire},
        {"bgr24", 3, AV_PIX_FMT_BGR24, vqSyncMediaWire::pixelFormatToWire, vqSyncMediaWire::pixelFormatFromWire},
        {"bgra", 28, AV_PIX_FMT_BGRA, vqSyncMediaWire::pixelFormatToWire, vqSyncMediaWire::pixelFormatFromWire},
        {"s16", 1, AV_SAMPLE_FMT_S16, vqSyncMediaWire::sampleFormatToWire, vqSyncMediaWire::sampleFormatFromWire},
        {"s16p", 6, AV_SAMPLE_FMT_S16P, vqSyncMediaWire::sampleFormatToWire, vqSyncMediaWire::sampleFormatFromWire},
        {"flt", 3, AV_SAMPLE_FMT_FLT, vqSyncMediaWire::sampleFormatToWire, vqSyncMediaWire::sampleFormatFromWire},
        {"fltp", 8, AV_SAMPLE_FMT_FLTP, vqSyncMediaWire::sampleFormatToWire, vqSyncMediaWire::sampleFormatFromWire},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each direction is checked against the constants and not by a round trip, which would
        // also pass if both were wrong in the same way.
        EXPECT_EQ(c.toWire(c.av), c.wire);
        EXPECT_EQ(c.fromWire(c.wire), c.av);
    }
}

TEST(MediaWire, ValuesOutsideTheTablesTravelAsNone) {
    // An unknown value becomes the table's "none" and does not pass through unchanged, so a number
    // from one side is not mistaken for another meaning on the other.
    EXPECT_EQ(vqSyncMediaWire::mediaTypeToWire(AVMEDIA_TYPE_SUBTITLE), vqSyncMediaWire::kMediaUnknown);
    EXPECT_EQ(vqSyncMediaWire::codecIdToWire(AV_CODEC_ID_HEVC), vqSyncMediaWire::kCodecNone);
    EXPECT_EQ(vqSyncMediaWire::codecIdFromWire(12345), AV_CODEC_ID_NONE);
    EXPECT_EQ(vqSyncMediaWire::pixelFormatToWire(AV_PIX_FMT_NV12), vqSyncMediaWire::kFormatNone);
    EXPECT_EQ(vqSyncMediaWire::pixelFormatFromWire(-7), AV_PIX_FMT_NONE);
    EXPECT_EQ(vqSyncMediaWire::sampleFormatFromWire(99), AV_SAMPLE_FMT_NONE);
}

TEST(MediaWire, ChannelLayoutsTravelAsSpeakerMasks) {
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    // Front left is bit 0 and front right bit 1, so stereo is 1 + 2 = 3. Mono is front centre, bit
    // 2, so 4.
    EXPECT_EQ(vqSyncMediaWire::channelLayoutToWire(stereo), 3u);
    EXPECT_EQ(vqSyncMediaWire::channelLayoutToWire(mono), 4u);
    AVChannelLayout unordered{};
    av_channel_layout_default(&unordered, 2);
    // Keeps two channels but drops what is known of their speakers, so there is no mask to send
    // and the result is 0.
    unordered.order = AV_CHANNEL_ORDER_UNSPEC;
    EXPECT_EQ(vqSyncMediaWire::channelLayoutToWire(unordered), 0u);

    AVChannelLayout back{};
    ASSERT_TRUE(vqSyncMediaWire::channelLayoutFromWire(3, &back));
    EXPECT_EQ(back.nb_channels, 2);
    EXPECT_EQ(av_channel_layout_compare(&back, &stereo), 0);
    ASSERT_TRUE(vqSyncMediaWire::channelLayoutFromWire(4, &back));
    EXPECT_EQ(back.nb_channels, 1);
    // Mask 0 names no speakers, so no layout can be made from it and the call reports failure.
    EXPECT_FALSE(vqSyncMediaWire::channelLayoutFromWire(0, &back));
}

}  // namespace
