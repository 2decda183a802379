/*
 * Checks how a byte buffer grows, refuses bad sizes and gives up or takes over its block. Size and
 * capacity are tracked apart, and detach leaves the buffer empty until attach or an append fills
 * it. A refused append or grow returns false and keeps the content.
 */
#include "base/vqByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ByteBuffer, GrowsInSteps) {
    vqByteBuffer buffer;
    EXPECT_EQ(buffer.getData(), nullptr);
    EXPECT_TRUE(buffer.append("0123456789", 10));
    EXPECT_EQ(buffer.capacity(), 4096);
    // grow raises the size itself: 10 + 4090 = 4100 no longer fits in 4096, so the capacity takes
    // another step to 8192.
    EXPECT_TRUE(buffer.grow(4090));
    EXPECT_EQ(buffer.capacity(), 8192);
    EXPECT_EQ(buffer.size(), 4100);
    EXPECT_EQ(std::memcmp(buffer.getData(), "0123456789", 10), 0);
    int size = 0;
    char* taken = buffer.detach(&size);
    EXPECT_EQ(size, 4100);
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_EQ(buffer.detach(), nullptr);
    // Only the first three bytes count as content now, and with a capacity of 3 the next append
    // has to enlarge the block.
    buffer.attach(taken, 3);
    EXPECT_EQ(buffer.capacity(), 3);
    EXPECT_TRUE(buffer.appendString("xyz"));
    EXPECT_EQ(std::string(buffer.getData(), 6), "012xyz");
    EXPECT_FALSE(buffer.append("x", -1));
}

TEST(ByteBuffer, SmallPiecesCollectWholeAndReserveKeepsTheBlockInPlace) {
    vqByteBuffer buffer(1024);
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        // The middle byte takes every value, zero included, so the contents are compared by
        // length.
        char piece[3] = {static_cast<char>('a' + i % 26), static_cast<char>(i), '|'};
        ASSERT_TRUE(buffer.append(piece, 3));
        expected.append(piece, 3);
    }
    ASSERT_EQ(buffer.size(), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(buffer.peek(), expected.size()), expected);
    EXPECT_LT(buffer.capacity(), 2 * buffer.size() + 1024) << "growth stays within a factor of the content";

    vqByteBuffer known(1024);
    ASSERT_TRUE(known.reserve(1 << 20));
    const char* block = known.peek();
    std::string slice(4096, 'k');
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(known.append(slice.data(), static_cast<int>(slice.size())));
    EXPECT_EQ(known.peek(), block) << "a reserved size is filled without moving the data";
    EXPECT_EQ(known.size(), 1 << 20);
}

TEST(ByteBuffer, RefusesSizesPastItsRangeAndStaysUnchanged) {
    vqByteBuffer buffer;
    ASSERT_TRUE(buffer.appendString("kept"));
    EXPECT_FALSE(buffer.append("x", -1));
    // With four bytes held, this sum would pass the largest int.
    EXPECT_FALSE(buffer.grow(0x7fffffff));
    EXPECT_EQ(std::string(buffer.peek(), static_cast<size_t>(buffer.size())), "kept");
}

}  // namespace
