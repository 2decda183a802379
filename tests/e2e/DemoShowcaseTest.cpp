#include "app/shell/AppDelegate.h"
#include "app/shell/vqAppList.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/scores/demo/CDemoInfo.h"
#include "features/scores/demo/CDemoScene.h"
#include "features/scores/demo/CLCDemoCell.h"
#include "features/scores/vqScoresRegistration.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCTitleWithIcon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The demo showcase (app 1132) against the demo platform's key-value store: the seeded document's entries
// grouped by feature in the showcase's order.
class DemoShowcase : public vqtest::DemoPlatformShell {
protected:
    DemoShowcase() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    CDemoScene* openShowcase() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        int handled = -1;
        cocos2d::CCScene* opened = app->OpenApp(CDemoScene::kAppId, true, nullptr, &handled);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        harness.step();
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return dynamic_cast<CDemoScene*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()));
    }
    vqScoresRegistration scores;
};

TEST_F(DemoShowcase, ATeacherSeesTheSamplesGroupedByFeatureWithoutTheLinkToNoApp) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    CDemoScene* showcase = openShowcase();
    ASSERT_NE(showcase, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return showcase->GetEntries()->count() == 4; }));
    std::vector<std::string> rows;
    CListView* list = showcase->GetList();
    for (int i = 0; i < list->GetCellCount(); ++i) {
        cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
        if (auto* header = dynamic_cast<CLCIconText*>(node))
            rows.push_back("# " + header->text);
        else if (auto* cell = dynamic_cast<CLCDemoCell*>(node))
            rows.push_back(std::to_string(cell->GetInfo()->type) + " " + std::to_string(cell->GetInfo()->id));
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"# Homework (first design)", "20 2001", "# Class moments", "21 601",
                                        "# News channels", "25 7", "# Exam scores", "24 602"}));
}

}  // namespace
