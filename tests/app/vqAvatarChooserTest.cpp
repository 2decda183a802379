/*
 * Opens the avatar menu from its real layout on a running scene and checks which choice it
 * reports, that it then leaves the scene, and that taps beside its buttons go nowhere. Taps pass
 * through the harness as world positions, so they meet the menu first and the TapCounter layer
 * below only if nothing above takes them. The callback given to Open collects the choices.
 */
#include "app/public/vqAvatarChooser.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/AppTestFixture.h"
#include "testing/ScopedService.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A touch layer under the menu that counts the taps reaching it.
class TapCounter : public CTouchLayerColor {
public:
    CREATE_FUNC(TapCounter);
    // The handler is told the phase of a touch; counting just the tapped phase makes one tap add
    // one.
    void OnTap(cocos2d::CCNode*, int phase) { taps += phase == kTouchNodeTapped; }
    int taps = 0;
};

// The program's chooser layout on a running scene over a layer that takes taps anywhere.
class AvatarChooser : public vqtest::AppTestFixture {
protected:
    void SetUp() override {
        // The layout is loaded from the source tree; without VQ_SOURCE_DIR the working directory
        // has to be its root.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        scene = cocos2d::CCScene::create();
        below = TapCounter::create();
        below->setContentSize(cocos2d::CCSize(1080, 1920));
        below->AddTouchNode(below, below, touchnode_selector(TapCounter::OnTap), false);
        below->EnsureTouchPriority(0);
        scene->addChild(below);
        // The director takes hold of the scene here, before the first step. That step makes it the
        // running scene, so the menu can be opened on it.
        harness.director().runWithScene(scene);
        harness.step();
    }
    vqAvatarChooser* open() {
        return vqAvatarChooser::Open(scene, 200, {-110, -120},
                                     [this](vqAvatarChooser::Choice choice) { choices.push_back(choice); });
    }
    // The position is in the node's own coordinates. The extra steps give the menu time to close
    // and report before the caller checks.
    void tap(cocos2d::CCNode* node, cocos2d::CCPoint at) {
        harness.tap(node->convertToWorldSpace(at));
        harness.steps(3);
    }
    void tapMiddle(cocos2d::CCNode* node) {
        const cocos2d::CCSize& size = node->getContentSize();
        tap(node, cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    cocos2d::CCScene* scene = nullptr;
    TapCounter* below = nullptr;
    std::vector<vqAvatarChooser::Choice> choices;
};

// Each button closes the menu and says which it was; the shade around them keeps taps from what lies below.
TEST_F(AvatarChooser, EachButtonClosesTheMenuAndTheShadeTakesEveryOtherTap) {
    struct Case {
        const char* button;
        vqAvatarChooser::Choice choice;
    } cases[] = {{"Button_2", vqAvatarChooser::kCancel},
                 {"Button_3", vqAvatarChooser::kTakePhoto},
                 {"Button_4", vqAvatarChooser::kPickPicture}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        choices.clear();
        vqAvatarChooser* chooser = open();
        ASSERT_NE(chooser, nullptr);
        harness.step();
        EXPECT_EQ(chooser->GetMenu()->FindByName("Button_5"), nullptr) << "no picture to look at here";
        // This point lies on the shade, away from the buttons: it must neither choose, nor close
        // the menu, nor reach the layer below.
        tap(chooser->GetMenu(), cocos2d::CCPoint(540, 1800));
        EXPECT_TRUE(choices.empty());
        EXPECT_EQ(below->taps, 0) << "the shade keeps the tap";
        EXPECT_EQ(chooser->getParent(), scene);
        // Closing takes the chooser off its parent, which may drop the last reference. The extra
        // one keeps it alive for the getParent check.
        chooser->retain();
        tapMiddle(chooser->GetMenu()->FindByName(c.button));
        EXPECT_EQ(choices, std::vector<vqAvatarChooser::Choice>{c.choice});
        EXPECT_EQ(chooser->getParent(), nullptr);
        chooser->release();
    }
    // The same point as on the shade now counts, which shows that the zeros above came from the
    // shade and not from a layer that hears no taps.
    tap(below, cocos2d::CCPoint(540, 1800));
    EXPECT_EQ(below->taps, 1) << "with the menu gone taps reach the page again";
}

// The back key cancels the menu as its cancel button does, and leaves the page below where it is.
TEST_F(AvatarChooser, TheBackKeyCancelsTheMenu) {
    vqAvatarChooser* chooser = open();
    ASSERT_NE(chooser, nullptr);
    harness.step();
    chooser->retain();
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_EQ(choices, std::vector<vqAvatarChooser::Choice>{vqAvatarChooser::kCancel});
    EXPECT_EQ(chooser->getParent(), nullptr);
    chooser->release();
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

}  // namespace
