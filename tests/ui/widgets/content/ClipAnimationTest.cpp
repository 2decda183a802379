/*
 * Builds the icon menu and the two clip animations in a UI test scene, drives them with simulated
 * taps and elapsed time, and checks sizes, positions, parents and reported events. Both clips move
 * the node into themselves and change their own width while the node's x follows as width minus
 * 200. A finished reveal hands the node back to its panel, while a finished shrink keeps it. The
 * menu and the shrink report through the same recorder, and both use event id 4001.
 */
#include "ui/widgets/content/CExpandNode.h"
#include "ui/widgets/content/CHorImageMenu.h"
#include "ui/widgets/content/CShrinkNode.h"

#include "engine/core/CCLayerColor.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records events in three parallel lists, so one index describes one event. The second argument is
// a number packed into a pointer and is unpacked through intptr_t.
class MenuEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        ids.push_back(id);
        senders.push_back(p1);
        values.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
        return true;
    }
    std::vector<int> ids, values;
    std::vector<void*> senders;
};

class ClipAnimationTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The caps are 10 and 12 wide and the middle tile 25, so the expected menu widths can be
        // added up from these sizes.
        SavePicture("images/multicontent/left.png", 10, 60);
        SavePicture("images/multicontent/mid.png", 25, 60);
        SavePicture("images/multicontent/right.png", 12, 60);
        SavePicture("images/multicontent/edit.png", 40, 40);
        SavePicture("images/multicontent/delete.png", 50, 40);
    }
    // Items get the ids 7, 8 and so on, which are also their child tags. They are added before
    // Build, which lays out what is there.
    CHorImageMenu* Menu(std::vector<const char*> icons) {
        CHorImageMenu* menu = CHorImageMenu::create();
        menu->SetDefaultCaps(nullptr, "ignored", nullptr);
        for (size_t i = 0; i < icons.size(); ++i)
            EXPECT_TRUE(menu->AddItem(icons[i], static_cast<int>(7 + i)));
        menu->Build();
        menu->SetHandler(&events, event_selector(MenuEvents::OnEvent), nullptr);
        scene->addChild(menu);
        return menu;
    }
    // A 200 x 100 node at (300, 400) in a panel, anchored at its centre.
    CCNode* Panelled() {
        panel = CCNode::create();
        scene->addChild(panel);
        CCNode* node = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 255), 200, 100);
        // A CCLayer ignores its anchor when positioned. Without this call (300, 400) would be the
        // lower left corner and not the centre.
        node->ignoreAnchorPointForPosition(false);
        node->setAnchorPoint(ccp(0.5f, 0.5f));
        node->setPosition(ccp(300, 400));
        panel->addChild(node, 5);
        return node;
    }

    MenuEvents events;
    CCNode* panel = nullptr;
};

TEST_F(ClipAnimationTest, TheMenuSpreadsItsIconsOverWholeMiddleTiles) {
    struct Case {
        std::vector<const char*> icons;
        float width;  // caps and tiles
        std::vector<float> iconX;
    } const cases[] = {
        // One icon: no gaps; two tiles of 25 cover its 40.
        {{"images/multicontent/edit.png"}, 10 + 50 + 12, {10}},
        // 40 + 50 + a fifth of 50 = 100 is four tiles; the gap grows to fill them: 10.
        {{"images/multicontent/edit.png", "images/multicontent/delete.png"}, 10 + 100 + 12, {10, 60}},
    };
    for (const Case& c : cases) {
        CHorImageMenu* menu = Menu(c.icons);
        EXPECT_FLOAT_EQ(menu->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(menu->getContentSize().height, 60);
        for (size_t i = 0; i < c.iconX.size(); ++i) {
            auto* icon = menu->getChildByTag(static_cast<int>(7 + i));
            // Stops the test here, as the next line dereferences the icon.
            ASSERT_NE(icon, nullptr);
            EXPECT_FLOAT_EQ(icon->getPosition().x, c.iconX[i]) << i;
        }
    }
    CHorImageMenu* empty = CHorImageMenu::create();
    EXPECT_FALSE(empty->AddItem("", 1));
    EXPECT_FALSE(empty->AddItem(nullptr, 1));
}

TEST_F(ClipAnimationTest, ATappedIconReportsItsId) {
    CHorImageMenu* menu = Menu({"images/multicontent/edit.png", "images/multicontent/delete.png"});
    CCNode* icon = menu->getChildByTag(8);
    // (25, 20) is the centre of the 50 x 40 delete icon, the second item, hence id 8.
    harness.tap(icon->convertToWorldSpace(CCPoint(25, 20)));
    harness.step();
    EXPECT_EQ(events.ids, std::vector<int>{4001});
    EXPECT_EQ(events.values, std::vector<int>{8});
    EXPECT_EQ(events.senders[0], static_cast<void*>(menu));
}

TEST_F(ClipAnimationTest, ARevealFromTheLeftShowsTheRightPartFirstAndPutsTheNodeBack) {
    CCNode* node = Panelled();
    CExpandNode* reveal = CExpandNode::create();
    // The clip leaves its parent when it finishes. This reference keeps it alive for the checks
    // after that.
    reveal->retain();
    ASSERT_TRUE(reveal->Reveal(0.3f, node, 1));
    EXPECT_EQ(node->getParent(), reveal);
    EXPECT_EQ(reveal->getParent(), panel);
    harness.advance(0.15f);
    EXPECT_NEAR(reveal->getContentSize().width, 100, 8) << "half-way";
    EXPECT_FLOAT_EQ(reveal->getContentSize().height, 100);
    // At half time the width is about 100, so x is about -100 and the node's left half lies
    // outside the clip.
    EXPECT_FLOAT_EQ(node->getPosition().x, reveal->getContentSize().width - 200) << "its right part shows";
    harness.advance(0.3f);
    EXPECT_EQ(node->getParent(), panel);
    EXPECT_EQ(node->getZOrder(), 5);
    EXPECT_EQ(node->getPosition().x, 300);
    EXPECT_EQ(node->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(reveal->getParent(), nullptr) << "the clip is gone";
    reveal->release();
}

TEST_F(ClipAnimationTest, AShrinkSlidesTheNodeOutToTheLeftAndReportsItGone) {
    CCNode* node = Panelled();
    // The test holds the node itself, since it is still the clip's child when the clip leaves the
    // panel.
    node->retain();
    CShrinkNode* shrink = CShrinkNode::create();
    shrink->retain();
    shrink->SetHandler(&events, event_selector(MenuEvents::OnEvent), nullptr);
    ASSERT_TRUE(shrink->Hide(0.3f, node));
    harness.advance(0.1f);
    EXPECT_LT(shrink->getContentSize().width, 200);
    EXPECT_FLOAT_EQ(node->getPosition().x, shrink->getContentSize().width - 200);
    EXPECT_TRUE(events.ids.empty());
    // 0.4 s have now passed, more than the 0.3 s asked for. The event arrives only at the end, not
    // at 0.1 s.
    harness.advance(0.3f);
    EXPECT_EQ(events.ids, std::vector<int>{4001});
    EXPECT_EQ(node->getParent(), shrink) << "the node left with the clip";
    EXPECT_EQ(shrink->getParent(), nullptr);
    shrink->release();
    node->release();
}

// Both animations put their clip in the node's parent, so a loose node is turned down with false,
// and so is null.
TEST_F(ClipAnimationTest, ANodeWithoutAParentIsRefused) {
    CCNode* loose = CCNode::create();
    EXPECT_FALSE(CExpandNode::create()->Reveal(0.3f, loose, 0));
    EXPECT_FALSE(CShrinkNode::create()->Hide(0.3f, loose));
    EXPECT_FALSE(CExpandNode::create()->Reveal(0.3f, nullptr, 0));
}

}  // namespace
