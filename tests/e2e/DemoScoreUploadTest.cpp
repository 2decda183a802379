#include "app/session/vqSessionUser.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/upload/vqScoreUploadScene.h"
#include "features/scores/vqScoreQueryScene.h"
#include "features/scores/vqScoresRegistration.h"
#include "testing/PinnedLocalTime.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// 2026-12-28 12:00 in Asia/Shanghai: the first semester of the 2026 school year.
int64_t WinterDay() {
    return 1798430400;
}

class DemoScoreUpload : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream shipped(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(shipped), {}).c_str());
    }
    // The exam rows of the upload's list, below its page, header and filter rows.
    static std::vector<CLCBase*> examRows(vqScoreUploadScene* screen) {
        std::vector<CLCBase*> found;
        for (CLCBase* row : rows(screen->GetExamList()->listView))
            if (row->FindByName("Button_82"))
                found.push_back(row);
        return found;
    }
    static std::string text(CLCBase* row, const char* name) {
        auto* label = dynamic_cast<CLCText*>(row->FindByName(name));
        return label ? label->GetDisplayText() : "(none)";
    }

    vqtest::PinnedLocalTime pinned{WinterDay};
    vqScoresRegistration scores;
    vqSessionUser sessionUser{stores.Zones()};
    vqtest::ScopedService<vqSessionUserServices> sessionUserRegistered{sessionUser};
};

}  // namespace

// A head teacher opens the upload from her class's page: the class's exams of the semester, newest first, ten
// on the first page, with the delete offered only on the exams she created herself.
TEST_F(DemoScoreUpload, ATeacherSeesTheClassExamsAndDeletesOnlyHerOwn) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores.ReadZoneList();
    stores.ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores.GetZoneList().empty(); }));
    cocos2d::CCScene* scene = openApp(vqScoreQueryScene::kAppId);
    ASSERT_NE(scene, nullptr);
    auto* query = dynamic_cast<vqScoreQueryScene*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(query, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return query->GetTarget(0) && !query->GetTarget(0)->pageRequestOut; }));
    ASSERT_EQ(query->GetTarget(0)->classId, 601);
    cocos2d::CCNode* upload = vqtest::FindNamed(query, "Button_55_0");
    ASSERT_NE(upload, nullptr);
    ASSERT_TRUE(upload->isVisible());
    auto* button = dynamic_cast<CLCButton*>(upload);
    ASSERT_NE(button, nullptr);
    button->event.Fire(CLCButton::kEventClicked, button, nullptr);
    harness.steps(2);
    cocos2d::CCScene* opened = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(opened, scene);
    auto* screen = dynamic_cast<vqScoreUploadScene*>(opened->getChildren()->objectAtIndex(0));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return examRows(screen).size() == 10; }));
    std::vector<CLCBase*> exams = examRows(screen);
    EXPECT_EQ(text(exams[0], "Label_169_0_0_1"), "Final review quiz");
    EXPECT_EQ(text(exams[0], "Label_169_0_0_1_0"), "2026-12-19");
    EXPECT_EQ(text(exams[0], "Label_169_0_0_1_0_0"), "Primary 3");
    struct Case {
        size_t row;
        const char* name;
        bool deletable;
    } cases[] = {{0, "Final review quiz", true}, {3, "Monthly test November", true}, {4, "Unit 3 test", false},
                 {6, "Mid-term exam", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(exams[c.row], "Label_169_0_0_1"), c.name);
        EXPECT_EQ(exams[c.row]->FindByName("Button_82")->isVisible(), c.deletable);
    }
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetFilterDocument()->getObject("examtypes", false); }));
    screen->onExamListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return examRows(screen).size() == 12; }));
    EXPECT_EQ(text(examRows(screen)[11], "Label_169_0_0_1"), "Unit 1 test");
}
