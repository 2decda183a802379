#include "features/live/vqLiveBarrage.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqLiveVideoV2::vqLiveBarrage;

class LiveBarrage : public ::testing::Test {
protected:
    void SetUp() override {
        surface = cocos2d::CCNode::create();
        surface->retain();
        surface->setContentSize(cocos2d::CCSize(800, 600));
        // Even draws: every comment flies at the base speed plus nothing.
        barrage.setRandom([] { return 0; });
    }
    void TearDown() override {
        barrage.clear();
        surface->release();
    }
    std::vector<int> lanes() const {
        std::vector<int> out;
        for (const vqLiveBarrage::Comment& comment : barrage.comments())
            out.push_back(comment.lane);
        return out;
    }

    vqtest::EngineHarness harness;
    cocos2d::CCNode* surface = nullptr;
    vqLiveBarrage barrage;
};

TEST_F(LiveBarrage, TheUpperHalfHoldsTheLanesAndNothingFliesBeforeThem) {
    barrage.add("too early");
    EXPECT_TRUE(barrage.comments().empty());
    barrage.load(800, 600, surface, false);
    EXPECT_EQ(10, barrage.laneCount());
}

TEST_F(LiveBarrage, CommentsTakeAFreeLaneThenTheLanesInTurn) {
    barrage.load(800, 120, surface, false);
    ASSERT_EQ(2, barrage.laneCount());
    for (int i = 0; i < 5; ++i)
        barrage.add("line " + std::to_string(i));
    // Every comment starts beyond the right edge, so each lane is busy once it has one.
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0}), lanes());
}

TEST_F(LiveBarrage, AWiderSurfaceScalesTheCommentsInFlight) {
    barrage.load(800, 600, surface, false);
    barrage.add("hello");
    barrage.move(1);
    const vqLiveBarrage::Comment& before = barrage.comments()[0];
    const float x = barrage.xOf(before);
    const float speed = before.speed;
    barrage.detach();
    surface->setContentSize(cocos2d::CCSize(1600, 1200));
    barrage.load(1600, 1200, surface, false);
    const vqLiveBarrage::Comment& after = barrage.comments()[0];
    EXPECT_FLOAT_EQ(2 * vqLiveBarrage::kFirstLaneHeight, barrage.laneHeight());
    EXPECT_FLOAT_EQ(2 * vqLiveBarrage::kFirstFontSize, barrage.fontSize());
    EXPECT_FLOAT_EQ(vqLiveBarrage::kFirstSpeed, barrage.baseSpeed());
    EXPECT_FLOAT_EQ(2 * speed, after.speed);
    EXPECT_FLOAT_EQ(2 * x, barrage.xOf(after));
}

TEST_F(LiveBarrage, TheLimitDropsCommentsAndTheLeftEdgeRemovesThem) {
    barrage.load(800, 600, surface, false);
    for (int i = 0; i < 101; ++i)
        barrage.add("c" + std::to_string(i));
    EXPECT_EQ(100u, barrage.comments().size());
    barrage.clear();
    barrage.load(800, 600, surface, false);
    barrage.add("bye");
    const vqLiveBarrage::Comment& comment = barrage.comments()[0];
    // Fly until its right edge is exactly the gap past the left edge: it is kept, one more step removes it.
    const float right = barrage.xOf(comment) + comment.label->getContentSize().width;
    barrage.move((right + vqLiveBarrage::kEdgeGap) / comment.speed);
    EXPECT_EQ(1u, barrage.comments().size());
    barrage.move(0.1f);
    EXPECT_TRUE(barrage.comments().empty());
}

}  // namespace
