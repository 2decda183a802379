/*
 * Runs the stage mask lookup over a table of masks, once with a list to collect codes and once
 * without.
 */
#include "runtime/vqStageCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StageCodes, EachStageBitGivesItsCodeAndTheLastSetBitAnswers) {
    struct Case {
        int mask;
        std::vector<int> before;
        int answer;
        std::vector<int> after;
    };
    // Mask 8 | 16 appends 6, then 4, and answers 4. With 3 already in the list, 4 | 16 adds only
    // 4. Bits 64 and 128 have no code.
    const Case cases[] = {
        {0, {}, 0, {}},
        {1, {}, 1, {1}},
        {2, {}, 2, {2}},
        {4, {}, 3, {3}},
        {8, {}, 6, {6}},
        {16, {}, 4, {4}},
        {32, {}, 8, {8}},
        // The table's order, not the codes' size, decides the answer.
        {8 | 16, {}, 4, {6, 4}},
        {2 | 32, {}, 8, {2, 8}},
        {4 | 16, {3}, 4, {3, 4}},
        {64 | 128, {}, 0, {}},
        {-1, {}, 8, {1, 2, 3, 6, 4, 8}},
    };
    for (const Case& c : cases) {
        std::vector<int> codes = c.before;
        EXPECT_EQ(GetStageCodeOfMask(c.mask, &codes), c.answer) << "mask " << c.mask;
        EXPECT_EQ(codes, c.after) << "mask " << c.mask;
        EXPECT_EQ(GetStageCodeOfMask(c.mask, nullptr), c.answer) << "mask " << c.mask;
    }
}

}  // namespace
