#include "app/public/CNewRscInfo.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "features/teaching_resources/home/vqNewRscScene.h"
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"
#include "features/teaching_resources/show/vqNewRscShowScene.h"
#include "features/teaching_resources/vqTeachingResourcesRegistration.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kSpecialListApp = 1034;
constexpr int kLibraryApp = 1062;
constexpr int kReadingLargeNumbers = 9102;
constexpr int kPlanAndHomework = 9105;

// The teaching-resource library against the demo platform's seeded resources on the mathematics textbook.
class DemoTeachingResources : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        installTextTables(R"({"RscStrings":{"rsc_title":"Resources","rsc_from_weike":"Pick a lesson",
            "rsc_all_count":"%d in all","rsc_select_weike":"Use lesson","rsc_status_coding":"Being prepared",
            "rsc_status_codingfail":"Could not be prepared","rsc_rejected_codingfail":"The video failed."}})");
    }
    // The home on top, as the app's tile or a picking editor pushed it.
    vqNewRscScene* home() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        if (auto* screen = running<vqNewRscScene>())
            return screen;
        return top ? dynamic_cast<vqNewRscScene*>(static_cast<cocos2d::CCNode*>(top->getUserData()))
                   : nullptr;
    }
    static std::vector<int> ids(vqNewRscScene* home) {
        std::vector<int> shown;
        cocos2d::CCArray* records = home->GetRecords();
        for (unsigned i = 0; records && i < records->count(); ++i)
            shown.push_back(static_cast<CNewRscInfo*>(records->objectAtIndex(i))->template_id);
        return shown;
    }
    static CNewRscInfo* record(vqNewRscScene* home, int id) {
        cocos2d::CCArray* records = home->GetRecords();
        for (unsigned i = 0; records && i < records->count(); ++i) {
            auto* info = static_cast<CNewRscInfo*>(records->objectAtIndex(i));
            if (info->template_id == id)
                return info;
        }
        return nullptr;
    }
    bool listed(const std::vector<int>& wanted) {
        const bool shown =
            harness.stepUntil([&] { return home() && ids(home()) == wanted && !dialogs.waitingShown; });
        for (const auto& box : dialogs.boxes)
            ADD_FAILURE() << "message: " << box.text;
        if (!shown && home())
            ADD_FAILURE() << "listed: " << ::testing::PrintToString(ids(home()));
        return shown;
    }

    vqNewRscShowScene* viewer() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        for (unsigned i = 0; top && i < top->getChildrenCount(); ++i) {
            if (auto* screen = dynamic_cast<vqNewRscShowScene*>(top->getChildren()->objectAtIndex(i)))
                return screen;
        }
        return nullptr;
    }
    std::string dbValue(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    vqTeachingResourcesRegistration teachingResources;
};

TEST_F(DemoTeachingResources,
       TheSpecialListShowsTheVideoKindsWithTheirStatesAndDropsWhatTheTeacherMayNotSee) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openApp(kSpecialListApp), nullptr);
    ASSERT_NE(home(), nullptr);
    // Micro-lessons and worked examples, newest first; the rejected worked example is the auditors' concern.
    ASSERT_TRUE(listed({9103, 9104, 9102}));
    EXPECT_EQ(record(home(), 9102)->template_state, 0);
    EXPECT_EQ(record(home(), 9103)->template_state, 3);
    EXPECT_EQ(record(home(), 9104)->template_state, 4);
    EXPECT_EQ(record(home(), 9104)->reject, "The video failed.");
    EXPECT_EQ(home()->GetTotal(), 3);
}

TEST_F(DemoTeachingResources, APickedLessonIsRecordedAsUsedAndReachesTheEditorThatAsked) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_TRUE(vqLibraryPick::Open(vqLibraryPick::kVideoKinds));
    harness.step();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->GetTitle(), "Pick a lesson");
    ASSERT_TRUE(listed({9103, 9104, 9102}));
    CNewRscInfo* lesson = record(home(), kReadingLargeNumbers);
    ASSERT_NE(lesson, nullptr);
    lesson->OnSelectClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        return dbValue("SELECT COUNT(*) FROM resource_uses WHERE user_id = 1001 AND template_id = 9102") ==
               "1";
    }));
    ASSERT_TRUE(harness.stepUntil([] { return GetGlobalParam("SelectedRsc") != nullptr; }));
    harness.step();
    vqSelectedRsc* chosen = nullptr;
    ASSERT_EQ(vqLibraryPick::TakeAnswer(&chosen), 1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_NE(chosen->content.find("lesson-hls-1"), std::string::npos);
    EXPECT_EQ(chosen->kinds, 0x200);
    chosen->release();
    EXPECT_EQ(dbValue("SELECT cnt_buy FROM resource_templates WHERE id = 9102"), "8");
}

TEST_F(DemoTeachingResources, ATeacherOpensAResourceOfTwoKindsAndFiltersItsKinds) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openApp(kLibraryApp), nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return home() && record(home(), kPlanAndHomework) && !dialogs.waitingShown; }));
    // Her private resource waits in the private scope; the resource of another catalogue is not listed.
    EXPECT_EQ(record(home(), 9110), nullptr);
    EXPECT_EQ(record(home(), 9112), nullptr);
    CNewRscInfo* resource = record(home(), kPlanAndHomework);
    resource->OnOpenClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return viewer() != nullptr && !dialogs.waitingShown; }));
    vqNewRscShowScene* shown = viewer();
    std::vector<int> kinds;
    for (CNewRscShowTypeBase* kind : shown->GetKinds())
        kinds.push_back(kind->GetType());
    EXPECT_EQ(kinds, (std::vector<int>{16, 256}));
    // The question the author kept for teachers is not shown on the platform's list.
    EXPECT_EQ(resource->content.find("Teacher's check"), std::string::npos);
    ASSERT_NE(shown->GetKindFilter(), nullptr);
    const int before = shown->GetList()->listView->GetCellCount();
    shown->GetKindFilter()->SetItemSelected(1, false);
    shown->ApplyFilterAndScroll();
    EXPECT_LT(shown->GetList()->listView->GetCellCount(), before);
    EXPECT_EQ(dbValue("SELECT cnt_view FROM resource_templates WHERE id = 9105"), "19");
}

}  // namespace
