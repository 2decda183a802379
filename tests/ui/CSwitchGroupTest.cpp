/*
 * Loads three check boxes from a layout, puts them in one switch group and checks that tapping one
 * unchecks the others. The layout gives the widgets, AddItem ties each to a value, and taps sent
 * through the harness change both the checked states and the group's selected value. The test
 * holds its own reference to the group until the end.
 */
#include "ui/scene/CSwitchGroup.h"

#include "tests/ui/UiTestScene.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CSwitchNode.h"
#include "testing/FakeScreenApp.h"
#include "testing/FakeScreenPeers.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;

namespace {

class SwitchGroupTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
    vqtest::FakeScreenPeers peers;
};

TEST_F(SwitchGroupTest, OneItemIsCheckedAtATime) {
    WriteLayout("ui/Test/Screen.json", "plain",
                R"({"kind":"CheckBox","name":"day","pos":[100,900],"size":[96,96],"label":"Day"},
                   {"kind":"CheckBox","name":"week","pos":[100,700],"size":[96,96],"label":"Week"},
                   {"kind":"CheckBox","name":"month","pos":[100,500],"size":[96,96],"label":"Month"})");
    CEasyScene* screen = CEasyScene::create();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    scene->addChild(screen);
    // The group starts with value 2 selected, which belongs to "week", hence {false, true, false}
    // before any tap.
    CSwitchGroup* group = CSwitchGroup::create(2);
    group->retain();  // as the owning screen keeps it
    ASSERT_TRUE(group->AddItem(screen, screen->GetWidget(nullptr, "day"), 1));
    ASSERT_TRUE(group->AddItem(screen, screen->GetWidget(nullptr, "week"), 2));
    ASSERT_TRUE(group->AddItem(screen, screen->GetWidget(nullptr, "month"), 3));
    // A null widget is refused and adds no item: the lists compared below have three entries, not
    // four.
    EXPECT_FALSE(group->AddItem(screen, nullptr, 4));
    harness.step();

    auto checked = [&] {
        std::vector<bool> states;
        for (CSwitchNode* item : group->GetItems())
            states.push_back(item->IsChecked());
        return states;
    };
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));

    CSwitchNode* month = group->GetItems()[2];
    // Point (5, 5) is local to the item, so the tap lands on it wherever the layout puts it.
    harness.tap(month->convertToWorldSpace(CCPoint(5, 5)));
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->GetSelectedValue(), 3);

    harness.tap(month->convertToWorldSpace(CCPoint(5, 5)));  // a radio item stays checked
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->GetSelectedValue(), 3);
    group->release();
}

}  // namespace
