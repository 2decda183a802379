/*
 * Loads small layout files into a CEasyScene and checks the root control the screen ends up with,
 * for a layout read as controls and for a plain one.
 */
#include "ui/scene/vqWidgetControls.h"

#include "testing/FakeScreenApp.h"
#include "testing/FakeScreenPeers.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCLayout.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class WidgetControlsTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
    vqtest::FakeScreenPeers peers;
};

TEST_F(WidgetControlsTest, AScreenFindsTheControlsOfItsLayoutByName) {
    WriteLayout("ui/Test/Screen.json", "root",
                R"({"kind":"Layout","name":"panel&2","size":[100,50],)"
                R"("children":[{"kind":"Layout","name":"ok&1","size":[10,10]}]})");
    CEasyScene* screen = CEasyScene::create();
    scene->addChild(screen);
    ASSERT_TRUE(screen->LoadLayoutAsControls("ui/Test/Screen.json"));
    auto* root = dynamic_cast<CLCLayout*>(screen->rootControl);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), screen);
    auto* ok = dynamic_cast<CLCLayout*>(screen->FindControl("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->layoutOrder, 1);
    EXPECT_EQ(ok->GetOwnerScene(), screen);
    // An unknown name gives null, not the root.
    EXPECT_EQ(screen->FindControl("missing"), nullptr);
}

TEST_F(WidgetControlsTest, AScreenWithAPlainLayoutGetsATransparentRootControl) {
    WriteLayout("ui/Test/Screen.json", "plain", "", CCSize(720, 1280));
    CEasyScene* screen = CEasyScene::create();
    scene->addChild(screen);
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    auto* root = dynamic_cast<CLCLayout*>(screen->rootControl);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), CCPoint(0, 0));
    // The root covers the screen's area without painting over the plain layout.
    EXPECT_EQ(root->getOpacity(), 0);
    EXPECT_GT(root->getContentSize().width, 0);
    // A null root is accepted and finds nothing.
    EXPECT_EQ(vqWidgetControls::FindControl(nullptr, "x"), nullptr);
}

}  // namespace
