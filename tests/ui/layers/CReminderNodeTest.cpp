/*
 * Tests the reminder badge: the picture and number it picks for a count, when it rebuilds, and
 * where it sits on the node it is attached to. A count is either set directly or read from a
 * counter object each frame, so the tests that use a counter step the engine before they check. A
 * fake application switches the rotated layout on for the last test.
 */
#include "ui/layers/CReminderNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/CReminderObject.h"
#include "testing/EngineHarness.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/layers/ProgramPictures.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class SetCounter : public CReminderObject {
public:
    int GetCount() override { return count; }
    int count = 0;
};

class RotatedApp : public vqtest::FakeScreenApp {
public:
    bool IsRotatedLayout() override { return rotated; }
    bool rotated = false;
};

class ReminderNode : public ::testing::Test {
protected:
    ReminderNode() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }

    vqtest::EngineHarness harness;
    uilayerstest::ProgramPictures pictures;
};

TEST_F(ReminderNode, PicksThePictureAndNumberForTheCount) {
    // One digit fits the normal dot, two digits need the large one, and from 100 on a picture
    // without a number takes over. With numbers off, every positive count gives the same small
    // dot. Zero and negative counts show nothing.
    struct Case {
        int count;
        bool showNumber;
        const char* picture;  // null: nothing shown
        const char* number;   // null: no number
    } cases[] = {
        {0, true, nullptr, nullptr},
        {-1, true, nullptr, nullptr},
        {1, true, "images/reminderdot.png", "1"},
        {9, true, "images/reminderdot.png", "9"},
        {10, true, "images/reminderdotlarge.png", "10"},
        {99, true, "images/reminderdotlarge.png", "99"},
        {100, true, "images/reminderdotmore.png", nullptr},
        {1, false, "images/reminderdotsmall.png", nullptr},
        {250, false, "images/reminderdotsmall.png", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.showNumber ? " with number" : " without number"));
        CReminderNode* badge = CReminderNode::create();
        badge->SetShowNumber(c.showNumber);
        badge->SetCount(c.count);
        if (!c.picture) {
            EXPECT_EQ(badge->getChildrenCount(), 0u);
            continue;
        }
        ASSERT_NE(badge->GetDot(), nullptr);
        EXPECT_STREQ(badge->GetPicture(), c.picture);
        // The badge takes the size of its dot, so a parent can place it by its content size.
        EXPECT_EQ(badge->getContentSize(), badge->GetDot()->getContentSize());
        if (c.number) {
            ASSERT_NE(badge->GetNumber(), nullptr);
            EXPECT_STREQ(badge->GetNumber()->getString(), c.number);
        } else {
            EXPECT_EQ(badge->GetNumber(), nullptr);
        }
    }
}

TEST_F(ReminderNode, AnEmptyCountKeepsTheSizeAndTheSameCountDoesNotRebuild) {
    CReminderNode* badge = CReminderNode::create();
    badge->SetCount(5);
    const CCSize shown = badge->getContentSize();
    cocos2d::CCSprite* dot = badge->GetDot();
    badge->SetCount(5);
    // The same sprite pointer means that the children were kept. This matters because a badge with
    // a source gets its count every frame.
    EXPECT_EQ(badge->GetDot(), dot);
    badge->SetShowNumber(true);
    EXPECT_NE(badge->GetDot(), dot) << "switching the number rule rebuilds";
    badge->SetCount(0);
    // The dot and the number are gone, but the size of the last shown badge remains, so code that
    // reads it does not suddenly find zero.
    EXPECT_EQ(badge->getChildrenCount(), 0u);
    EXPECT_EQ(badge->getContentSize(), shown);
}

TEST_F(ReminderNode, FollowsItsSourceEveryFrameFromTheTopRightCorner) {
    CCNode* tab = CCNode::create();
    tab->setContentSize(CCSize(200, 100));
    tab->setAnchorPoint(ccp(0.5f, 0.5f));
    harness.director().getRunningScene()->addChild(tab);
    auto* counter = new SetCounter();
    counter->count = 3;
    CReminderNode* badge = CReminderNode::create();
    ASSERT_TRUE(badge->AttachToNode(tab, counter, true, 1.0f, 10, 20));
    // The test gives up its reference but writes to the counter again below. That works only
    // because the attached badge holds its own.
    counter->release();
    EXPECT_EQ(badge->getParent(), tab);
    // Starts at the top right corner (200, 100), takes off the margins 10 and 20, then the anchor
    // offset of half the tab, 100 and 50, which gives (90, 30).
    EXPECT_EQ(badge->getPosition(), CCPoint(200 - 10 - 100, 100 - 20 - 50));
    harness.step();
    EXPECT_STREQ(badge->GetNumber()->getString(), "3");
    // Nobody tells the badge about the new count; it finds 12 by itself in the next frame.
    counter->count = 12;
    harness.step();
    EXPECT_STREQ(badge->GetNumber()->getString(), "12");
    EXPECT_FALSE(CReminderNode::create()->AttachToNode(nullptr, nullptr, true, 1, 0, 0));
}

TEST_F(ReminderNode, CreateOnNodeSkipsTheAnchorOfANodeThatIgnoresItAndShrinksWhenRotated) {
    RotatedApp app;
    // Set before the badge is made, so that its first dot is already built for the rotated layout.
    app.rotated = true;
    CCNode* layer = CCNode::create();
    layer->setContentSize(CCSize(200, 100));
    layer->setAnchorPoint(ccp(0.5f, 0.5f));
    // With the anchor ignored, no half size is taken off, and with zero margins the badge lands
    // exactly on the corner (200, 100).
    layer->ignoreAnchorPointForPosition(true);
    auto* counter = new SetCounter();
    counter->count = 1;
    // The float comes before the bool here, the other way round than in AttachToNode. C++ converts
    // each to the other silently, so swapped arguments still compile.
    CReminderNode* badge = CReminderNode::CreateOnNode(layer, counter, 1.0f, true, 0, 0);
    counter->release();
    ASSERT_NE(badge, nullptr);
    harness.director().getRunningScene()->addChild(layer);
    harness.step();
    EXPECT_EQ(badge->getPosition(), CCPoint(200, 100));
    EXPECT_EQ(badge->getZOrder(), 1);
    EXPECT_EQ(badge->getTag(), CReminderNode::kTag);
    EXPECT_FLOAT_EQ(badge->GetDot()->getScale(), 0.8f);
    // The badge reports the size of the dot as drawn, at 0.8, and not the size of the picture.
    EXPECT_EQ(badge->getContentSize().width, badge->GetDot()->getContentSize().width * 0.8f);
}

}  // namespace
