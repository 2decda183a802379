/*
 * Flashes a frame around a node or a rectangle within it, and checks its place, its reach and its
 * lifetime. The frame is a draw node added to the running scene, not to the node it surrounds, so
 * it outlives that node and removes itself when its pulses end.
 */
#include "ui/common/FlashNodeFrame.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDrawNode.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// The harness window is 1080 wide.
class FlashNodeFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        // The director takes up the new scene with the next frame, so one has to pass before the
        // tests start.
        harness.step();
        field = cocos2d::CCNode::create();
        field->setContentSize(CCSize(200, 40));
        field->setPosition(CCPoint(100, 300));
        scene->addChild(field);
    }
    // Finds the frames by their type among the scene's children; the field is a plain node and is
    // passed over.
    std::vector<cocos2d::CCDrawNode*> frames() {
        std::vector<cocos2d::CCDrawNode*> found;
        for (unsigned int i = 0; scene->getChildren() && i < scene->getChildren()->count(); ++i)
            if (auto* frame = dynamic_cast<cocos2d::CCDrawNode*>(scene->getChildren()->objectAtIndex(i)))
                found.push_back(frame);
        return found;
    }

    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = nullptr;
    cocos2d::CCNode* field = nullptr;
};

// Where the frame sits and how far it reaches at its farthest, the frame's half sides times its scale.
TEST_F(FlashNodeFrameTest, FramesTheGivenRectangleOrTheWholeNodeAndNeverWiderThanTheWindow) {
    // The field stands at (100, 300), so the centre (50, 10) lands on (150, 310), and a width of
    // 40 reaches 20 + 6 = 26 to each side. A node 1200 wide is cut to 1060, which gives 530 + 6 =
    // 536.
    const struct {
        const char* what;
        CCSize nodeSize;
        CCPoint centre;
        CCSize size;
        CCPoint at;
        CCSize reach;
    } cases[] = {
        {"no size: the whole node", {200, 40}, {0, 0}, {0, 0}, {200, 320}, {106, 26}},
        {"a rectangle inside", {200, 40}, {50, 10}, {40, 20}, {150, 310}, {26, 16}},
        {"a line keeps its zero side", {200, 40}, {50, 10}, {40, 0}, {150, 310}, {26, 0}},
        {"wider than the window", {1200, 40}, {0, 0}, {0, 0}, {700, 320}, {536, 26}},
    };
    for (const auto& c : cases) {
        field->setContentSize(c.nodeSize);
        FlashNodeFrame(field, c.centre, c.size);
        ASSERT_EQ(frames().size(), 1u) << c.what;
        cocos2d::CCDrawNode* frame = frames()[0];
        EXPECT_EQ(frame->getPosition(), c.at) << c.what;
        // Taking the 6 off gives the unscaled half side. For the whole field that is 100, so the
        // horizontal scale must be 1.06. A zero side stays zero under whatever scale.
        const float halfWidth = c.reach.width > 0 ? (c.reach.width - 6) : 0;
        const float halfHeight = c.reach.height > 0 ? (c.reach.height - 6) : 0;
        EXPECT_FLOAT_EQ(frame->getScaleX() * halfWidth, c.reach.width) << c.what;
        EXPECT_FLOAT_EQ(frame->getScaleY() * halfHeight, c.reach.height) << c.what;
        // Clears the scene so that the next case again finds a single frame.
        frame->removeFromParent();
    }
}

// Two calls pulse two frames; both are gone after 1.2 s, also when the node went first, and nothing stays.
TEST_F(FlashNodeFrameTest, EachFrameGoesByItselfAfterItsPulses) {
    FlashNodeFrame(field);
    harness.advance(0.5f);
    FlashNodeFrame(field);
    EXPECT_EQ(frames().size(), 2u);
    field->removeFromParent();
    // Now 1.25 s have passed for the first frame but 0.75 s for the second, which ends during the
    // next half second.
    harness.advance(0.75f);
    EXPECT_EQ(frames().size(), 1u) << "the first one went after 1.2 s";
    harness.advance(0.5f);
    EXPECT_TRUE(frames().empty());
    FlashNodeFrame(nullptr);
    EXPECT_TRUE(frames().empty());
}

}  // namespace
