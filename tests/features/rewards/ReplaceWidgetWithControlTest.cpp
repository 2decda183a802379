#include "features/rewards/common/ReplaceWidgetWithControl.h"

#include "engine/core/ui/Slider.h"
#include "engine/core/ui/Widget.h"
#include "testing/ScopedSourceResources.h"
#include "testing/EngineHarness.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

namespace {

class Screen : public CEasyScene {
public:
    CREATE_FUNC(Screen);
    bool init() override { return CEasyScene::init() && LoadLayout("ui/RedFlower/flower.json"); }
};

TEST(ReplaceWidgetWithControl, ReplacesOnlyAWidgetTheFactoryKnows) {
    vqtest::EngineHarness harness;
    vqtest::ScopedSourceResources resources;
    Screen* screen = Screen::create();
    ASSERT_NE(screen, nullptr);
    screen->retain();
    cocos2d::ui::Slider* slider = cocos2d::ui::Slider::create();
    slider->setName("Unknown");
    screen->layoutRoot->addChild(slider);
    const unsigned children = screen->getChildrenCount();

    EXPECT_EQ(ReplaceWidgetWithControl(screen, "No such widget"), nullptr);
    EXPECT_EQ(ReplaceWidgetWithControl(screen, "Unknown"), nullptr);
    EXPECT_TRUE(slider->isVisible()) << "a kind without a control stays as it was";
    EXPECT_EQ(screen->getChildrenCount(), children);

    CLCBase* number = ReplaceWidgetWithControl(screen, "Number");
    ASSERT_NE(dynamic_cast<CLCText*>(number), nullptr);
    EXPECT_EQ(number->getParent(), screen);
    EXPECT_FALSE(screen->GetWidget(nullptr, "Number")->isVisible());
    screen->release();
}

}  // namespace
