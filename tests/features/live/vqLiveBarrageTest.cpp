#include "features/live/vqLiveBarrage.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "engine/core/text/FixedMetricsFontProvider.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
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
    // The draws come from the list, in order, then 0.
    void draw(std::vector<int> values) {
        auto queue = std::make_shared<std::deque<int>>(values.begin(), values.end());
        barrage.setRandom([queue] {
            if (queue->empty())
                return 0;
            const int value = queue->front();
            queue->pop_front();
            return value;
        });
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

// Three draws per comment: the sign of the speed change (odd slows), its size (mod 15) and the colour (mod
// 12).
TEST_F(LiveBarrage, EachCommentDrawsItsSpeedAndColour) {
    struct Case {
        std::vector<int> draws;
        float speed;
        cocos2d::ccColor3B colour;
    };
    const Case cases[] = {
        {{0, 7, 3}, 37, {154, 194, 67}},   {{1, 7, 0}, 23, {70, 157, 228}},  {{3, 29, 11}, 16, {66, 149, 77}},
        {{2, 15, 12}, 30, {70, 157, 228}}, {{4, 44, 20}, 44, {212, 45, 38}},
    };
    barrage.load(800, 600, surface, false);
    for (const Case& c : cases) {
        barrage.clear();
        barrage.load(800, 600, surface, false);
        draw(c.draws);
        barrage.add("hello");
        ASSERT_EQ(1u, barrage.comments().size());
        const vqLiveBarrage::Comment& comment = barrage.comments()[0];
        EXPECT_FLOAT_EQ(c.speed, comment.speed) << c.draws[0] << " " << c.draws[1];
        const cocos2d::ccColor3B colour = comment.label->getColor();
        EXPECT_EQ((std::vector<int>{c.colour.r, c.colour.g, c.colour.b}),
                  (std::vector<int>{colour.r, colour.g, colour.b}))
            << c.draws[2];
    }
}

// A lane whose last comment has fully come in takes the next one even when another lane is next in turn.
TEST_F(LiveBarrage, TheFirstLaneThatHasRoomComesBeforeTheLanesInTurn) {
    barrage.load(800, 120, surface, false);
    ASSERT_EQ(2, barrage.laneCount());
    // The first comment flies at 16 points a second, the second at 44.
    draw({1, 14, 0, 0, 14, 0});
    barrage.add("slow");
    barrage.add("fast");
    const float fastWidth = barrage.comments()[1].label->getContentSize().width;
    // Long enough for the fast one to come in whole, not the slow one.
    barrage.move((vqLiveBarrage::kEdgeGap + fastWidth + 1) / 44);
    EXPECT_LT(barrage.usedWidth(1), 800);
    EXPECT_GE(barrage.usedWidth(0), 800);
    barrage.add("into the free lane");
    barrage.add("in turn");
    EXPECT_EQ((std::vector<int>{0, 1, 1, 0}), lanes());
}

// Comments carried onto lane 0 by a rebuild with fewer lanes count in its used width, so the next comment
// does not fly over them.
TEST_F(LiveBarrage, CommentsCarriedOntoLaneZeroKeepItBusy) {
    barrage.load(800, 240, surface, false);
    ASSERT_EQ(4, barrage.laneCount());
    for (const char* text : {"a", "b", "c", "a much longer line"})
        barrage.add(text);
    barrage.detach();
    barrage.load(800, 60, surface, false);
    ASSERT_EQ(1, barrage.laneCount());
    barrage.move(1);
    for (const vqLiveBarrage::Comment& comment : barrage.comments()) {
        EXPECT_EQ(0, comment.shownLane) << comment.text;
        EXPECT_NE(nullptr, comment.label->getParent()) << comment.text;
    }
    const vqLiveBarrage::Comment& longest = barrage.comments()[3];
    EXPECT_EQ(3, longest.lane);
    EXPECT_EQ(0, longest.shownLane);
    EXPECT_FLOAT_EQ(barrage.xOf(longest) + longest.label->getContentSize().width, barrage.usedWidth(0));
}

// The width a comment may take is its text measured in bold and a letter and a half, or the widest line
// when the bold text would not fit the surface.
TEST_F(LiveBarrage, ALineMayTakeItsBoldWidthAndALetterAndAHalf) {
    // Bold letters are half as wide again as plain ones.
    class BoldIsWider : public cocos2d::text::FixedMetricsFontProvider {
    public:
        float advance(const cocos2d::text::FontSpec& font, char32_t codepoint) override {
            const float plain = FixedMetricsFontProvider::advance(font, codepoint);
            return font.bold && font.weight >= 700 ? 1.5f * plain : plain;
        }
    };
    cocos2d::text::setFontProvider(std::make_shared<BoldIsWider>());
    barrage.load(800, 600, surface, false);
    struct Case {
        std::string text;
        float limit;
    };
    const Case cases[] = {
        {"abcd", 4 * 15 + 1.5f * vqLiveBarrage::kFirstFontSize},
        {std::string(53, 'x'), 53 * 15 + 1.5f * vqLiveBarrage::kFirstFontSize},
        {std::string(54, 'x'), vqLiveBarrage::kWidestLine},
    };
    EXPECT_FLOAT_EQ(vqLiveBarrage::kWidestLine, barrage.widthLimit(""));
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.limit, barrage.widthLimit(c.text)) << c.text;
        barrage.clear();
        barrage.load(800, 600, surface, false);
        barrage.add(c.text);
        ASSERT_EQ(1u, barrage.comments().size());
        EXPECT_FLOAT_EQ(c.limit, barrage.comments()[0].label->getDimensions().width) << c.text;
    }
}

}  // namespace
