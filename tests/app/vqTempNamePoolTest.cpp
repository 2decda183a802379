/*
 * Checks the pool that numbers temporary files: Take hands out numbers, and Release reads one back
 * from a path.
 */
#include "app/common/vqTempNamePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> take(vqTempNamePool& pool, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(pool.Take());
    return numbers;
}

TEST(TempNamePool, AReleasedNumberComesBackAfterTheOnesAlreadyWaiting) {
    vqTempNamePool pool;
    EXPECT_EQ(take(pool, 12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    pool.Release("/home/u/tmp/tmp3.dat");
    // Twelve taken leave 13 to 20 waiting, so 3 queues behind them and 21 follows.
    EXPECT_EQ(take(pool, 10), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20, 3, 21}));
}

TEST(TempNamePool, PathsWithoutANumberInUseChangeNothing) {
    vqTempNamePool pool;
    take(pool, 10);
    // No number, one not in use, an empty path and one too large for an int.
    for (const char* path : {"/tmp/tmp.dat", "/tmp/tmp77.dat", "", "/tmp/tmp99999999999999999999.dat"})
        pool.Release(path);
    pool.Release("/tmp/tmp7.dat");
    pool.Release("/tmp/tmp7.dat");  // no longer in use
    EXPECT_EQ(take(pool, 2), (std::vector<int>{7, 11}));
}

}  // namespace
