#include "features/comment/vqCommentIdSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

TEST(CommentIdSet, AnswersLikeASetThroughGrowthErasuresAndReuse) {
    vqCommentIdSet ids;
    std::set<int> expected;
    std::mt19937 random(5);
    // Ids that collide, erased and taken again, past several growths.
    for (int round = 0; round < 3; ++round) {
        std::vector<int> added;
        for (int i = 0; i < 500; ++i) {
            const int value = static_cast<int>(random() % 100000) + 1;
            EXPECT_EQ(ids.insert(value), expected.insert(value).second) << value;
            EXPECT_FALSE(ids.insert(value)) << "held twice: " << value;
            added.push_back(value);
        }
        for (size_t i = 0; i < added.size(); i += 3) {
            ids.erase(added[i]);
            expected.erase(added[i]);
        }
    }
    // The held ones first, while the erased ones still lie in their probe chains.
    for (int value : expected)
        ASSERT_FALSE(ids.insert(value)) << "held: " << value;
    for (int value = 1; value <= 100000; ++value) {
        if (expected.count(value) == 0) {
            ASSERT_TRUE(ids.insert(value)) << "not held: " << value;
        }
    }
}

TEST(CommentIdSet, HoldsNoIdBelowOneAndForgetsAllOnClear) {
    vqCommentIdSet ids;
    for (int id : {0, -1, -7}) {
        EXPECT_TRUE(ids.insert(id));
        EXPECT_TRUE(ids.insert(id)) << "not held: " << id;
    }
    ids.erase(5);
    EXPECT_TRUE(ids.insert(5));
    EXPECT_FALSE(ids.insert(5));
    ids.clear();
    EXPECT_TRUE(ids.insert(5));
}

}  // namespace
