#include "runtime/vqEngineHelpers.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace cocos2d;

namespace {

class Presses : public CCObject {
public:
    void OnTouch(CCObject*, int) {}
};

class UIButtonTest : public ::testing::Test {
protected:
    UIButtonTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"btntxt_ok":"OK"},"MsgStrings":{}})");
        vqSetTextTables(std::move(tables));
        harness.director().runWithScene(CCScene::create());
        harness.step();
    }
    ~UIButtonTest() override { vqSetTextTables(nullptr); }
    vqtest::EngineHarness harness;
};

TEST_F(UIButtonTest, TitleComesFromTheTableAtFortyPointsTimesTheScale) {
    Presses presses;
    ui::Button* button = CreateUIButton("images/btn/button1.png", &presses, toucheventselector(Presses::OnTouch),
                                        "images/btn/button2.png", "@btntxt_ok", 1.5f);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleFontSize(), 60);
    EXPECT_EQ(button->getAnchorPoint(), CCPoint(0, 0));
    EXPECT_STREQ(button->getNormalFileName(), "images/btn/button1.png");
    EXPECT_STREQ(button->getClickedFileName(), "images/btn/button2.png");

    ui::Button* bare = CreateUIButton("images/btn/button1.png", nullptr, nullptr, nullptr, nullptr, 1);
    ASSERT_NE(bare, nullptr);
    EXPECT_STREQ(bare->getTitleText(), "");
}

TEST_F(UIButtonTest, AButtonTakesTheSizeOfItsPictureAndTouchesAnywhereOnIt) {
    const char* source = std::getenv("VQ_SOURCE_DIR");
    CCFileUtils::sharedFileUtils()->addSearchPath(std::string(source ? source : ".") + "/res/");
    Presses presses;
    ui::Button* button = CreateUIButton("images/btn/button1.png", &presses, toucheventselector(Presses::OnTouch),
                                        "images/btn/button2.png", "@btntxt_ok", 1);
    ASSERT_NE(button, nullptr);
    CCFileUtils::purgeFileUtils();
    EXPECT_EQ(button->getContentSize(), CCSize(240, 96)) << "the picture's size";
    button->setPosition(CCPoint(100, 100));
    harness.director().getRunningScene()->addChild(button);
    EXPECT_TRUE(button->hitTest(CCPoint(100 + 180, 100 + 70)));
    EXPECT_FALSE(button->hitTest(CCPoint(100 + 250, 100 + 70)));
}

}  // namespace
