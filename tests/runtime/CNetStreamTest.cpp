/*
 * Checks a byte stream that is appended to at the end and read from a moving position, as network
 * data would be. It covers how the buffer grows, when read bytes are dropped, and that a failed
 * read or append changes nothing the caller relies on. A stream either owns a growing buffer or
 * borrows a fixed one from its caller. The last test is about a chat record that holds a malloc'd
 * block.
 */
#include "runtime/CNetStream.h"

#include "runtime/CChatRec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const unsigned char kFour[4] = {1, 2, 3, 4};
const unsigned char kTen[10] = {};

// Capacity becomes twice the new length: 4 bytes give 8, and 4 + 10 give 28. The first bytes must
// survive the move.
TEST(NetStream, GrowsToTwiceWhatItWillHold) {
    CNetStream stream;
    ASSERT_TRUE(stream.Append(kFour, 4));
    EXPECT_EQ(stream.GetCapacity(), 8);
    ASSERT_TRUE(stream.Append(kTen, 10));
    EXPECT_EQ(stream.GetCapacity(), 2 * 4 + 2 * 10);
    EXPECT_EQ(stream.GetLength(), 14);
    EXPECT_EQ(0, std::memcmp(stream.GetData(), kFour, 4));
}

// With the reset on, the four read bytes are gone after the second Append: length 4, position 0.
// With it off they stay: length 8, position 4. The next number is the same either way.
TEST(NetStream, AFullyReadStreamStartsOverOnlyWhenAskedTo) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        CNetStream stream;
        stream.SetResetWhenConsumed(reset);
        ASSERT_TRUE(stream.Append(kFour, 4));
        int value = 0;
        ASSERT_TRUE(stream.ReadInt32(&value));
        ASSERT_TRUE(stream.Append(kFour, 4));
        EXPECT_EQ(stream.GetLength(), reset ? 4 : 8);
        EXPECT_EQ(stream.GetReadPos(), reset ? 0 : 4);
        ASSERT_TRUE(stream.ReadInt32(&value));
        EXPECT_EQ(value, 0x01020304);
    }
}

TEST(NetStream, ReadsBigEndianNumbersAndTerminatedStrings) {
    // 0x00000102 is 258 and 0x3fc00000 is the float 1.5. "hi" takes three bytes with its zero, so
    // reading stops at 4 + 4 + 3 = 11, with two bytes left, too few for an int.
    const unsigned char bytes[] = {0, 0, 1, 2, 0x3f, 0xc0, 0, 0, 'h', 'i', 0, 'a', 'b'};
    CNetStream stream;
    ASSERT_TRUE(stream.Append(bytes, sizeof bytes));
    int number = 0;
    ASSERT_TRUE(stream.ReadInt32(&number));
    EXPECT_EQ(number, 258);
    float real = 0;
    ASSERT_TRUE(stream.ReadFloat(&real));
    EXPECT_EQ(real, 1.5f);
    std::string text;
    ASSERT_TRUE(stream.ReadString(&text));
    EXPECT_EQ(text, "hi");
    // "ab" has no terminating zero: nothing is taken.
    EXPECT_FALSE(stream.ReadString(&text));
    EXPECT_FALSE(stream.ReadInt32(&number));
    EXPECT_EQ(stream.GetReadPos(), 11);
    EXPECT_EQ(text, "hi");
}

TEST(NetStream, ASizeBeyondAnIntIsRefusedAndTheStreamStaysAsItWas) {
    CNetStream stream;
    ASSERT_TRUE(stream.Append(kFour, 4));
    EXPECT_FALSE(stream.Append(kFour, UINT_MAX));
    // The length would still fit an int, but twice 1073741823 + 4 is 2147483654, above INT_MAX.
    // The refusal must come before any copying, as kFour holds just four bytes.
    EXPECT_FALSE(stream.Append(kFour, INT_MAX / 2));
    EXPECT_EQ(stream.GetLength(), 4);
    EXPECT_EQ(stream.GetCapacity(), 8);
    EXPECT_EQ(0, std::memcmp(stream.GetData(), kFour, 4));
}

// Append is refused because the buffer belongs to the vector. The inner scope ends the stream
// first, so the last check reads memory its destructor must not have freed.
TEST(NetStream, ABorrowingStreamReadsAndLeavesTheBufferToItsOwner) {
    std::vector<unsigned char> owned = {0, 0, 0, 7, 'o', 'k', 0};
    {
        CNetStream stream(owned.data(), static_cast<int>(owned.size()));
        int number = 0;
        ASSERT_TRUE(stream.ReadInt32(&number));
        EXPECT_EQ(number, 7);
        std::string text;
        ASSERT_TRUE(stream.ReadString(&text));
        EXPECT_EQ(text, "ok");
        EXPECT_FALSE(stream.Append(kFour, 4));
    }
    EXPECT_EQ(owned[4], 'o');
}

TEST(NetStream, ReadsBytesMovesBackAndFreesItsBuffer) {
    CNetStream stream;
    stream.SetResetWhenConsumed(false);
    ASSERT_TRUE(stream.Append(kFour, 4));
    unsigned char byte = 0;
    ASSERT_TRUE(stream.ReadByte(&byte));
    EXPECT_EQ(byte, kFour[0]);
    EXPECT_FALSE(stream.SetReadPos(5));
    EXPECT_FALSE(stream.SetReadPos(-1));
    // The end itself is a valid position, though nothing can be read there; 5 and -1 lie outside 0
    // to 4.
    ASSERT_TRUE(stream.SetReadPos(4));
    EXPECT_FALSE(stream.ReadByte(&byte));
    ASSERT_TRUE(stream.SetReadPos(0));
    ASSERT_TRUE(stream.ReadByte(&byte));
    EXPECT_EQ(byte, kFour[0]);
    // Gives up the buffer and its capacity, yet the stream can be filled again.
    stream.Free();
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_EQ(stream.GetReadPos(), 0);
    EXPECT_EQ(stream.GetCapacity(), 0);
    EXPECT_TRUE(stream.Append(kFour, 4));
    EXPECT_EQ(stream.GetLength(), 4);
}

// Nothing is asserted: a block left behind would show only under a leak checker.
TEST(ChatRec, FreesItsData) {
    CChatRec record;
    record.m_data = std::malloc(64);
    record.m_dataLength = 64;
}

}  // namespace
