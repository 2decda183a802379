/*
 * Checks how a control of several buttons places them, and how it reports taps. Buttons sets up
 * buttons of a fixed size and hooks the control's event to Answers, but leaves Build to the test.
 * Since building fires an event too, the tap test clears the recorded ids after each Build.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/controls/CLCMultiButton.h"

#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CCLayerRound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class MultiButtonTest : public UiSceneTest {
protected:
    // Fixed 100 x 60 buttons in a control of the given width with gap 40.
    CLCMultiButton* Buttons(float width, int count) {
        CLCMultiButton* control = CLCMultiButton::create();
        control->lrBorderGap = control->tbBorderGap = control->borderGap = 0;
        control->InitMultiButton(40, 0);
        control->layoutWidth = width;
        control->fixedSize = true;
        control->buttonSize = {100, 60};
        for (int i = 0; i < count; ++i)
            control->AddButton(std::to_string(i).c_str());
        control->event.SetHandler(&answers, event_selector(Answers::OnEvent), nullptr);
        scene->addChild(control);
        return control;
    }

    vqtest::FakeScreenApp app;
    Answers answers;
};

TEST_F(MultiButtonTest, PutsButtonsInOneRowOrAGrid) {
    struct Case {
        const char* what;
        float width;
        int count;
        // Three buttons leave 500 - 300 = 200, four gaps of 50, so the centres are at 100, 250 and
        // 400. Six would need 800 with their gaps of 40, so they go into the three columns that
        // fit, and the upper row is centred at 60 + 40 + 30 = 130. Without a width the buttons
        // stand in one column at 0.
        std::vector<CCPoint> centres;
        float height;
    } cases[] = {
        {"three in a row", 500, 3, {{100, 30}, {250, 30}, {400, 30}}, 60},
        {"six in three columns",
         500,
         6,
         {{100, 130}, {250, 130}, {400, 130}, {100, 30}, {250, 30}, {400, 30}},
         160},
        {"no width", 0, 2, {{0, 130}, {0, 30}}, 160},
    };
    for (const Case& c : cases) {
        CLCMultiButton* control = Buttons(c.width, c.count);
        ASSERT_TRUE(control->Build()) << c.what;
        ASSERT_EQ(control->GetButtons().size(), c.centres.size()) << c.what;
        for (size_t i = 0; i < c.centres.size(); ++i)
            EXPECT_EQ(control->GetButtons()[i]->getPosition(), c.centres[i]) << c.what << " " << i;
        EXPECT_FLOAT_EQ(control->contentNode->getContentSize().height, c.height) << c.what;
        control->removeFromParent();
    }
}

TEST_F(MultiButtonTest, ATapFiresTheButtonsIndexUnlessDisabled) {
    CLCMultiButton* control = Buttons(500, 3);
    ASSERT_TRUE(control->Build());
    answers.ids.clear();
    CCLayerRound* second = control->GetButtons()[1];
    harness.touchBegin(second->convertToWorldSpace(ccp(50, 30)));
    // 215 * 0.92 is 197.8, cut down to 197.
    EXPECT_EQ(second->getColor().r, 197) << "darkened while pressed";
    harness.touchEnd(second->convertToWorldSpace(ccp(50, 30)));
    harness.step();
    EXPECT_EQ(answers.ids, std::vector<int>{vqEvents::kClicked});
    EXPECT_EQ(control->lastTapped, 1);
    EXPECT_EQ(second->getColor().r, 215);

    // The test builds again after disabling, and fetches the button anew instead of relying on the
    // pointer from before the rebuild.
    control->disabled = true;
    ASSERT_TRUE(control->Build());
    answers.ids.clear();
    EXPECT_EQ(control->GetButtons()[1]->getColor().r, 128) << "grey";
    harness.tap(control->GetButtons()[1]->convertToWorldSpace(ccp(50, 30)));
    harness.step();
    EXPECT_TRUE(answers.ids.empty());
}

}  // namespace
