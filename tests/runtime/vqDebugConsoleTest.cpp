/*
 * Follows the debug console through its life in a running scene: the first DebugPrint creates the
 * panel and later ones append a line to its single label. Closing removes the panel but lets the
 * next print make a new one, while disabling removes it and turns later prints into nothing.
 */
#include "runtime/vqDebugConsole.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugConsole, PrintsLinesIntoAPanelUntilLaunchingDisablesIt) {
    vqtest::EngineHarness harness(cocos2d::CCSize(1000, 500));
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    // The console hangs its panel on the running scene, so the scene has to be running before the
    // first print.
    harness.director().runWithScene(scene);
    harness.step();

    DebugPrint("state %d", 5);
    DebugPrint("%s", "next");
    cocos2d::CCLayerColor* panel = GetDebugConsole();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), scene);
    EXPECT_EQ(panel->getOpacity(), 200);
    EXPECT_EQ(panel->getContentSize(), cocos2d::CCSize(700, 100));
    // The origin is at the bottom left, so a panel 100 high touches the top of a 500 high window
    // at y = 400.
    EXPECT_EQ(panel->getPosition(), cocos2d::CCPoint(0, 400)) << "top left";
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    auto* text = static_cast<cocos2d::CCLabelTTF*>(panel->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(text->getString(), "state 5\nnext\n");

    CloseDebugConsole();
    EXPECT_EQ(GetDebugConsole(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    DebugPrint("again");
    ASSERT_NE(GetDebugConsole(), nullptr) << "a new panel after closing";

    DisableDebugConsole();
    EXPECT_EQ(GetDebugConsole(), nullptr);
    DebugPrint("after launch");
    EXPECT_EQ(GetDebugConsole(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
