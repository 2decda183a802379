/*
 * Checks a progress bar made from a "LoadingBar" widget: its cut picture, its percent text and its
 * clone. The fixture writes the widget as JSON, reads it with GUIReader and converts it through
 * CLCBase::CreateFromWidget. The bar's picture follows SetPercent at once, while the text label
 * first appears with a frame after textFormat is set, so tests step the harness before they look
 * for it.
 */
#include "ui/widgets/controls/CLCProgress.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/GUIReader.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

class ProgressTest : public UiSceneTest {
protected:
    // A "LoadingBar" widget of 200 x 20 at (50, 60) over the test's 64 x 64 picture.
    CLCProgress* FromWidget(const char* texture = "images/btn/round.png", int percent = 40) {
        const std::string json =
            std::string(
                R"({"version":1,"designSize":[1080,1920],"root":{"kind":"loadingbar","name":"bar&1",)") +
            R"("pos":[50,60],"anchor":[0,0],"size":[200,20],"color":[255,0,0],"texture":")" + texture +
            R"(","percent":)" + std::to_string(percent) + "}}";
        ui::Widget* widget = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        EXPECT_NE(widget, nullptr);
        // The cast gives null if the widget was turned into some other control. The expectation
        // doesn't stop the helper, so callers assert the result before using it.
        auto* control = dynamic_cast<CLCProgress*>(CLCBase::CreateFromWidget(CCPoint(0, 0), widget));
        EXPECT_NE(control, nullptr);
        if (control)
            scene->addChild(control);
        return control;
    }
    // Measures the part of the picture in use, in texture pixels and before scaling. GetBar() must
    // not be null here.
    static float ShownWidth(CLCProgress* control) { return control->GetBar()->getTextureRect().size.width; }

    vqtest::FakeScreenApp app;
};

TEST_F(ProgressTest, ALoadingBarWidgetShowsItsPictureCutToThePercent) {
    // Only the horizontal scale differs from 1, so x goes from 50 to 75 and the width from 200 to
    // 300, while y and the height stay as they are.
    app.layoutScales = CCPoint(1.5f, 1);
    CLCProgress* control = FromWidget();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->typeCode, CLCProgress::kTypeCode);
    EXPECT_EQ(control->name, "bar");
    EXPECT_EQ(control->getPosition(), CCPoint(75, 60));
    EXPECT_EQ(control->getContentSize(), CCSize(300, 20));
    EXPECT_EQ(control->GetPercent(), 40);
    ASSERT_NE(control->GetBar(), nullptr);
    EXPECT_FLOAT_EQ(control->GetBar()->getScaleX(), 300.0f / kSpinnerSize);  // the whole picture fills it
    EXPECT_FLOAT_EQ(control->GetBar()->getScaleY(), 20.0f / kSpinnerSize);
    // The scale stays that of the full picture and only the texture rectangle shrinks: 64 * 0.4 =
    // 25.6 pixels, drawn at 300 / 64, cover 120 of the 300 units.
    EXPECT_FLOAT_EQ(ShownWidth(control), kSpinnerSize * 0.4f);
    EXPECT_EQ(control->GetBar()->getColor().g, 0);  // tinted with the widget's colour
    EXPECT_EQ(control->GetTextLabel(), nullptr);
}

TEST_F(ProgressTest, ALoadingBarAtZeroShowsNoneOfItsPicture) {
    CLCProgress* control = FromWidget("images/btn/round.png", 0);
    ASSERT_NE(control, nullptr);
    // At zero the sprite still exists; it is the rectangle that has no width.
    ASSERT_NE(control->GetBar(), nullptr);
    EXPECT_EQ(control->GetPercent(), 0);
    EXPECT_FLOAT_EQ(ShownWidth(control), 0);
}

TEST_F(ProgressTest, KeepsThePercentWithinZeroAndAHundredAndPrintsIt) {
    CLCProgress* control = FromWidget();
    ASSERT_NE(control, nullptr);
    control->textFormat = "%d%%";
    harness.step();  // the text comes with the next frame
    ASSERT_NE(control->GetTextLabel(), nullptr);
    EXPECT_STREQ(control->GetTextLabel()->getString(), "40%");
    // The label sits in the middle of the 200 x 20 control.
    EXPECT_EQ(control->GetTextLabel()->getPosition(), CCPoint(100, 10));
    EXPECT_EQ(control->GetTextLabel()->getZOrder(), 10);
    struct Case {
        int set;
        int kept;
    } cases[] = {{-5, 0}, {150, 100}, {73, 73}};
    // No frame runs inside this loop: once the label exists, SetPercent must renew both its text
    // and the picture immediately.
    for (const Case& c : cases) {
        control->SetPercent(c.set);
        EXPECT_EQ(control->GetPercent(), c.kept);
        EXPECT_FLOAT_EQ(ShownWidth(control), kSpinnerSize * c.kept / 100.0f) << c.set;
        EXPECT_EQ(control->GetTextLabel()->getString(), std::to_string(c.kept) + "%");
    }
    // A marker text shows whether the label gets rewritten. 73 is the value kept by the last case,
    // so setting it again must leave the marker alone.
    control->GetTextLabel()->setString("untouched");
    control->SetPercent(73);  // the same value again does nothing
    EXPECT_STREQ(control->GetTextLabel()->getString(), "untouched");
}

TEST_F(ProgressTest, ALongFormatShowsNoTextAndAMissingPictureNoBar) {
    CLCProgress* control = FromWidget("images/none.png", 20);
    ASSERT_NE(control, nullptr);
    // Without a picture there is no bar sprite, but the percent is still kept and can still be
    // printed.
    EXPECT_EQ(control->GetBar(), nullptr);
    EXPECT_EQ(control->GetPercent(), 20);
    // A format of exactly kMaxFormatLength characters is already too long, so the limit itself is
    // excluded. A shorter format set later brings the label with the next frame.
    control->textFormat = std::string(CLCProgress::kMaxFormatLength, 'x');
    harness.step();
    EXPECT_EQ(control->GetTextLabel(), nullptr);
    control->textFormat = "%d";
    harness.step();
    ASSERT_NE(control->GetTextLabel(), nullptr);
    EXPECT_STREQ(control->GetTextLabel()->getString(), "20");
}

TEST_F(ProgressTest, ClonesWithItsPictureValueAndFormat) {
    CLCProgress* source = FromWidget();
    ASSERT_NE(source, nullptr);
    source->textFormat = "%d%%";
    source->SetPercent(65);
    auto* copy = dynamic_cast<CLCProgress*>(CLCBase::Clone(source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPercent(), 65);
    EXPECT_EQ(copy->getContentSize(), source->getContentSize());
    ASSERT_NE(copy->GetBar(), nullptr);
    EXPECT_FLOAT_EQ(ShownWidth(copy), kSpinnerSize * 0.65f);
    // The clone comes without a parent. It has to be in the scene before the step for its own
    // label to be made.
    scene->addChild(copy);
    harness.step();
    ASSERT_NE(copy->GetTextLabel(), nullptr);
    EXPECT_STREQ(copy->GetTextLabel()->getString(), "65%");
}

}  // namespace
