/*
 * Drives a bottom sheet through real taps and checks its layout, the order of closing and calling
 * back, and what its mask holds off. A sheet is created, filled with items and added to the
 * running scene; a step of the harness then has to pass before it is tapped. The owner object logs
 * each callback and whether the sheet still had a parent at that moment. Tests that look at a
 * sheet after it has closed keep a hold of their own on it.
 */
#include "ui/scene/vqBottomPopupLayer.h"

#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using cocos2d::CCPoint;

namespace {

// Hears the sheet's items; may open a new sheet from inside a handler.
class SheetOwner : public cocos2d::CCObject {
public:
    // The number given to addItem comes back packed in the tag pointer, so it is cast back to an
    // integer and not dereferenced. The parent is noted before openAnother runs, as that may
    // change the scene.
    bool OnItem(int id, void* button, void*, void* tag) {
        calls.push_back("item " + std::to_string(static_cast<int>(reinterpret_cast<intptr_t>(tag))));
        sheetHadParent.push_back(sheet && sheet->getParent());
        EXPECT_EQ(CLCButton::kEventClicked, id);
        EXPECT_NE(nullptr, button);
        if (openAnother)
            openAnother();
        return true;
    }
    void OnPlainItem(cocos2d::CCObject* button, int phase) {
        calls.push_back("plain " + std::to_string(phase));
        EXPECT_NE(nullptr, button);
    }
    std::vector<std::string> calls;
    std::vector<bool> sheetHadParent;
    vqBottomPopupLayer* sheet = nullptr;
    std::function<void()> openAnother;
};

class ActionSheet : public ::testing::Test {
protected:
    ActionSheet() {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    // Drops the holds taken in make(). This body runs before the members are destroyed, so the
    // sheets go while the engine is still up.
    ~ActionSheet() override {
        for (vqBottomPopupLayer* sheet : kept)
            sheet->release();
    }
    // Made and held by the test, so that a closed sheet can still be looked at.
    vqBottomPopupLayer* make() {
        vqBottomPopupLayer* sheet = vqBottomPopupLayer::create();
        EXPECT_NE(nullptr, sheet);
        if (sheet) {
            sheet->retain();
            kept.push_back(sheet);
        }
        return sheet;
    }
    // Items are tagged from 1, so button index 0 reports "item 1". The step at the end lets the
    // sheet settle in the scene before a test taps it.
    vqBottomPopupLayer* open(int items) {
        vqBottomPopupLayer* sheet = make();
        if (!sheet)
            return nullptr;
        for (int i = 0; i < items; ++i)
            sheet->addItem("@btntxt_ok", &owner, event_selector(SheetOwner::OnItem), i + 1);
        scene->addChild(sheet);
        owner.sheet = sheet;
        harness.step();
        return sheet;
    }
    // boundingBox() is in the parent's coordinates, hence the parent does the conversion to world
    // space.
    static CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCRect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace(CCPoint(box.getMidX(), box.getMidY()));
    }

    // Members are built in this order and destroyed in reverse: the resources are there before the
    // engine starts and outlast it.
    vqtest::ScopedSourceResources resources;
    vqtest::EngineHarness harness{cocos2d::CCSize(1080, 1920), 160};
    cocos2d::CCScene* scene = nullptr;
    SheetOwner owner;
    std::vector<vqBottomPopupLayer*> kept;
};

// The sheet is never added to a scene: addItem places the button and resizes the panel at once,
// without a step.
TEST_F(ActionSheet, ItemsStackUpwardsInTheOrderAddedAndThePanelGrowsWithEach) {
    vqBottomPopupLayer* sheet = vqBottomPopupLayer::create();
    ASSERT_NE(nullptr, sheet);
    const float firstY = sheet->GetCancelButton()->getPositionY() + sheet->GetCancelButton()->getContentSize().height;
    // heights[0] is the empty sheet and heights[i + 1] the panel after item i, so neighbours
    // differ by one item's height.
    std::vector<float> heights{sheet->GetBackgroundPanel()->getContentSize().height};
    for (int i = 0; i < 3; ++i) {
        sheet->addItem("@btntxt_ok", &owner, event_selector(SheetOwner::OnItem), i);
        heights.push_back(sheet->GetBackgroundPanel()->getContentSize().height);
    }
    const std::vector<CLCButton*> buttons = sheet->GetItemButtons();
    ASSERT_EQ(3u, buttons.size());
    EXPECT_GT(buttons[0]->getPositionY(), firstY - 1) << "the first item sits above the cancel button";
    for (size_t i = 1; i < buttons.size(); ++i) {
        const float itemHeight = buttons[i - 1]->getContentSize().height;
        EXPECT_FLOAT_EQ(buttons[i - 1]->getPositionY() + itemHeight, buttons[i]->getPositionY());
        EXPECT_FLOAT_EQ(heights[i] + itemHeight, heights[i + 1]) << "item " << i;
    }
    EXPECT_FLOAT_EQ(buttons[2]->getPositionY() + buttons[2]->getContentSize().height, heights.back())
        << "the panel reaches the top of the last item";
}

TEST_F(ActionSheet, ATapClosesTheSheetBeforeTheHandlerRunsAndTheHandlerMayOpenAnother) {
    // Held by the scene alone: closing drops the last hold while the handler and the button still run.
    vqBottomPopupLayer* sheet = vqBottomPopupLayer::create();
    ASSERT_NE(nullptr, sheet);
    for (int i = 0; i < 3; ++i)
        sheet->addItem("@btntxt_ok", &owner, event_selector(SheetOwner::OnItem), i + 1);
    scene->addChild(sheet);
    owner.sheet = sheet;
    harness.step();
    vqBottomPopupLayer* second = nullptr;
    owner.openAnother = [&] {
        owner.openAnother = nullptr;
        // Comes from make() because its parent is read after its own item has closed it.
        second = make();
        ASSERT_NE(nullptr, second);
        second->addItemWithSelector("@btntxt_cancel", &owner, bottompopupitem_selector(SheetOwner::OnPlainItem));
        scene->addChild(second);
    };
    // Index 1 is the middle item, which was added with tag 2.
    harness.tap(centreOf(sheet->GetItemButtons()[1]));
    harness.step();
    EXPECT_EQ((std::vector<std::string>{"item 2"}), owner.calls);
    EXPECT_EQ((std::vector<bool>{false}), owner.sheetHadParent) << "closed before the handler ran";
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(scene, second->getParent());

    harness.step();
    harness.tap(centreOf(second->GetItemButtons()[0]));
    harness.step();
    // The plain handler is called once for the whole tap, with phase 2; a call for another phase
    // would show up in this list.
    EXPECT_EQ((std::vector<std::string>{"item 2", "plain 2"}), owner.calls);
    EXPECT_EQ(nullptr, second->getParent());
}

TEST_F(ActionSheet, CancelANullTargetAndTheMaskCallNothingAndNothingBeneathIsTouched) {
    auto* beneath = CTouchLayerColor::create();
    beneath->setContentSize(cocos2d::CCSize(1080, 1920));
    // The layer below listens over the whole screen and counts phase 2 only, so one complete tap
    // adds one.
    beneath->EnsureTouchPriority(0);
    beneath->SetKeepUnhandled(true);
    int touchedBeneath = 0;
    struct Counter : cocos2d::CCObject {
        int* count = nullptr;
        void OnTouch(cocos2d::CCNode*, int phase) {
            if (phase == 2)
                ++*count;
        }
    } counter;
    counter.count = &touchedBeneath;
    beneath->AddTouchNode(beneath, &counter, touchnode_selector(Counter::OnTouch), false);
    scene->addChild(beneath);

    vqBottomPopupLayer* sheet = make();
    ASSERT_NE(nullptr, sheet);
    // The selector is set but the target is null, so there is no object to call it on.
    sheet->addItem("@btntxt_ok", nullptr, event_selector(SheetOwner::OnItem), 7);
    scene->addChild(sheet);
    harness.step();
    harness.tap(CCPoint(540, 1500));  // on the mask
    harness.step();
    EXPECT_EQ(scene, sheet->getParent());
    EXPECT_EQ(0, touchedBeneath);

    harness.tap(centreOf(sheet->GetItemButtons()[0]));
    harness.step();
    EXPECT_EQ(nullptr, sheet->getParent()) << "an item without a target only closes";
    EXPECT_TRUE(owner.calls.empty());

    // This item does have a target, so an empty log shows that cancelling does not pass through
    // the item's handler.
    vqBottomPopupLayer* again = open(1);
    ASSERT_NE(nullptr, again);
    harness.tap(centreOf(again->GetCancelButton()));
    harness.step();
    EXPECT_EQ(nullptr, again->getParent());
    EXPECT_TRUE(owner.calls.empty());

    // The same point as the tap on the mask. That it counts now proves that the 0 above came from
    // the sheet and not from a deaf layer.
    harness.tap(CCPoint(540, 1500));
    harness.step();
    EXPECT_EQ(1, touchedBeneath) << "with the sheet gone the screen takes touches again";
}

}  // namespace
