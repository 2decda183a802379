/*
 * Walks a teacher from the class feed through the level page to its rules page, checks the lines
 * laid out there, and goes back. Controls are tapped by name, and after a tap the new page is
 * fetched from the running scene, so a tap that leads nowhere shows up as a null page.
 */
#include "features/classmoments/contribution/vqClassMomentsContributionScene.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "features/media/public/vqUserRuleScene.h"

#include "app/zones/vqZoneList.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCFormatText.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoClassRulesPage : public vqtest::DemoClassMomentsShell {
protected:
    // The void pointer goes back to CCObject first, since dynamic_cast cannot start from void.
    // Gives null when no scene runs or the running one holds another type, so it can be polled.
    template <class Screen>
    Screen* runningScreen() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
};

TEST_F(DemoClassRulesPage, TheLevelPagesRulesShowThePlatformsTextForATeacher) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqClassMomentsScene* feed = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, feed);
    tapNode(CLCBase::AsControl(feed->FindControl("Image_14")));
    auto* level = runningScreen<vqClassMomentsContributionScene>();
    ASSERT_NE(nullptr, level);
    ASSERT_TRUE(settle());

    tapNode(CLCBase::AsControl(level->FindControl("Button_rule")));
    auto* rules = runningScreen<vqUserRuleScene>();
    ASSERT_NE(nullptr, rules);
    EXPECT_EQ(vqClassMomentsContributionScene::kRulesKind, rules->GetRuleType());
    // The text arrives from the platform (nothing is cached on a fresh login), then is laid out.
    ASSERT_TRUE(harness.stepUntil([&] { return !rules->GetLineNodes().empty() && !rules->IsLayingOut(); }));
    std::vector<std::string> shown;
    // The first headerLength characters are cut off, so the comparisons below see the bare text.
    for (CLCFormatText* line : rules->GetLineNodes())
        shown.push_back(line->text.substr(line->headerLength));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ("How a class earns its points", shown.front());
    EXPECT_EQ("The class rises a level when its experience reaches the next level's mark.", shown.back());
    // With position 0, rfind can match at the very start only, which makes this a prefix test.
    const auto has = [&](const char* start) {
        for (const std::string& text : shown)
            if (text.rfind(start, 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Teachers:"));
    EXPECT_FALSE(has("Pupils:")) << "a line meant for pupils only";
    EXPECT_EQ("Class contribution rules",
              dynamic_cast<CLCText*>(rules->FindControl("rule"))->GetDisplayText());

    tapNode(CLCBase::AsControl(rules->FindControl("Return")));
    // Compares with the pointer taken earlier: a newly built level page would not pass.
    ASSERT_TRUE(harness.stepUntil([&] { return runningScreen<vqClassMomentsContributionScene>() == level; }));
}

}  // namespace
