/*
 * Pins down the byte layout of the stream and datagram formats and how their readers treat bad
 * input. Values are written and compared with literal bytes, then read back in the same order,
 * since the stream carries no type marks. Truncated streams must fail for good, and a valid
 * datagram is damaged in several ways, each of which the decoder has to refuse.
 */
#include "vendor/liveroom/BitStream.h"
#include "vendor/liveroom/Datagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vendor::liveroom::BitStream;

TEST(LiveRoomBitStream, IntegersAndStringsGoOutInNetworkOrder) {
    BitStream out;
    out.writeUInt8(0x87);
    out.writeUInt16(0x1234);
    out.writeUInt32(0x0A0B0C0D);
    out.writeString("ab");
    // A string is preceded by its length as a 16-bit big-endian number, here 0x00 0x02 for "ab",
    // and has no terminator.
    const std::vector<uint8_t> expected = {0x87, 0x12, 0x34, 0x0A, 0x0B, 0x0C, 0x0D, 0x00, 0x02, 'a', 'b'};
    EXPECT_EQ(out.bytes(), expected);

    BitStream in(out.data(), out.size());
    uint8_t a = 0;
    uint16_t b = 0;
    uint32_t c = 0;
    std::string d;
    ASSERT_TRUE(in.readUInt8(&a) && in.readUInt16(&b) && in.readUInt32(&c) && in.readString(&d));
    EXPECT_EQ(a, 0x87);
    EXPECT_EQ(b, 0x1234);
    EXPECT_EQ(c, 0x0A0B0C0Du);
    EXPECT_EQ(d, "ab");
    EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST(LiveRoomBitStream, ReadsPastTheEndFailAndStayFailed) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* what;
    };
    const Case cases[] = {
        {{}, "empty"},
        {{0x01}, "half an integer"},
        {{0x00, 0x05, 'a', 'b'}, "string longer than its bytes"},
        {{0xFF, 0xFF}, "string of 65,535 bytes with none behind"},
    };
    for (const auto& c : cases) {
        BitStream in(c.bytes.data(), c.bytes.size());
        std::string text = "untouched";
        uint16_t value = 7;
        EXPECT_FALSE(in.readString(&text)) << c.what;
        EXPECT_EQ(text, "untouched") << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
        // The failure sticks. After the length 5 is read in the third case, 'a' and 'b' would
        // still be enough for a 16-bit integer, yet the read must fail and no bytes may be
        // reported as left.
        EXPECT_FALSE(in.readUInt16(&value)) << c.what;
        EXPECT_EQ(in.bytesLeft(), 0u) << c.what;
    }
}

TEST(LiveRoomDatagram, MalformedDatagramsAreRefused) {
    using namespace vendor::liveroom;
    Datagram data;
    data.kind = DatagramKind::Data;
    data.sequence = 9;
    data.lastFragment = true;
    data.bytes = "hello";
    const std::string good = encodeDatagram(data);
    Datagram back;
    ASSERT_TRUE(decodeDatagram(reinterpret_cast<const uint8_t*>(good.data()), good.size(), &back));
    EXPECT_EQ(back.sequence, 9u);
    EXPECT_TRUE(back.lastFragment);
    EXPECT_EQ(back.bytes, "hello");

    // Keeps the seven bytes before the length field and appends a new length and payload. 0x04B1
    // is 1201 and 1201 bytes follow, so the length is consistent and the refusal has to come from
    // the size itself.
    std::string oversized = good.substr(0, 7);
    oversized += std::string("\x04\xB1", 2) + std::string(1201, 'x');
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),
        good + "z",
        std::string("\x00", 1) + good.substr(1),
        std::string("\x4C\x09", 2),
        oversized,
    };
    for (const auto& bytes : cases)
        EXPECT_FALSE(decodeDatagram(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &back))
            << bytes.size();
}
