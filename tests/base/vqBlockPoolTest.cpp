#include "base/vqBlockPool.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BlockPool, AllocatesAdjacentPiecesAndOversizedBlocks) {
    vqBlockPool pool(4096);
    char* first = static_cast<char*>(pool.alloc(100));
    char* second = static_cast<char*>(pool.alloc(100));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first + 100);

    char* big = static_cast<char*>(pool.alloc(5000));
    ASSERT_NE(big, nullptr);
    std::memset(big, 0x5A, 5000);  // the whole piece is usable (ASan checks the block size)

    // The first block still has room, so a reservation lands behind its used part.
    EXPECT_EQ(pool.reserve(300), first + 200);
}

TEST(BlockPool, AllocSkipsABlockWithAPendingReservationUntilCommit) {
    vqBlockPool pool(4096);
    char* start = static_cast<char*>(pool.alloc(10));
    char* reserved = static_cast<char*>(pool.reserve(1000));
    ASSERT_EQ(reserved, start + 10);

    char* during = static_cast<char*>(pool.alloc(10));
    EXPECT_NE(during, start + 10);  // came from a new block

    pool.commit(reserved, 40);
    EXPECT_EQ(pool.alloc(8), start + 50);  // only the committed part was handed out
}

TEST(BlockPool, ClearReusesBlocksFromTheStart) {
    vqBlockPool pool(256);
    char* first = static_cast<char*>(pool.alloc(200));
    pool.clear(false);
    EXPECT_EQ(pool.alloc(200), first);
    pool.clear(true);
    EXPECT_NE(pool.alloc(16), nullptr);
}

}  // namespace
