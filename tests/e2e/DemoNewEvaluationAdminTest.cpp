/*
 * Walks one administrator's session through app 1231, first from a grade to its classes and their
 * latest scores, then from the management list to the month picker. The shell fixture supplies
 * sign-in, taps and the wait for the next screen, and each screen is fetched before its rows are
 * read. The months are checked three times: in the picker's selection, in the mode screen's config
 * after the return, and in the platform's database.
 */
#include "features/evaluation/second/data/vqEvalutionConfigMgrData.h"
#include "features/evaluation/second/homes/vqNewEvaluationAdminHomeScene.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/mode/vqNewEvaluationSetEvaDateScene.h"
#include "features/evaluation/second/mode/vqNewEvaluationSetModeScene.h"
#include "features/evaluation/second/scores/vqNewEvaluationRecentStudentScoreListScene.h"
#include "features/evaluation/vqEvaluationRegistration.h"

#include "app/names/vqDisplayNames.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNewEvaluationShell.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The school's administrator opens the second evaluation design from the student client against the demo
// platform: the school's grades, a grade's classes and their latest scores, and the parents' months.
class DemoNewEvaluationAdmin : public vqtest::DemoNewEvaluationShell {
protected:
    // Reads straight from the platform's database, past the client, so a check here can't be met
    // by what a screen holds in memory. No parameters are bound, so the values stand in the SQL
    // text itself.
    std::string dbValue(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }
};

// ASSERT guards what later lines dereference or index, so the test stops there. EXPECT marks
// values that nothing after them depends on.
TEST_F(DemoNewEvaluationAdmin, TheAdministratorSeesTheGradesAClassesScoresAndSetsTheParentsMonths) {
    ASSERT_TRUE(signIn("13700005013", "admin123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    stores->ReadZoneList();
    // The zone list is answered while the harness steps, so the school's id is waited for before
    // the app is opened.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolZoneId() == 501; }));
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1231, true, nullptr, &handled);
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(scene);
    auto* home = arrived<vqNewEvaluationAdminHomeScene>();
    ASSERT_NE(nullptr, home);

    // The school's grades; Primary 3 opens its classes, class 601 its latest scores.
    ASSERT_TRUE(harness.stepUntil([&] { return home->RowsOf(0).size() == 3; }));
    // The name is checked next because the row is picked by position: if the grades came in
    // another order, the test would otherwise open the wrong one.
    CLCBase* primary3 = home->RowsOf(0)[1];
    EXPECT_EQ("Primary 3", text(primary3, "nj"));
    tapNode(primary3->FindByName("beij"));
    auto* classes = arrived<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, classes);
    // The same list screen serves several lists, and the mode tells which one is showing.
    EXPECT_EQ(0, classes->GetMode());
    ASSERT_TRUE(harness.stepUntil([&] { return !classes->GetRows().empty(); }));
    tapNode(classes->GetRows()[0]->FindByName("beij"));
    auto* scores = arrived<vqNewEvaluationRecentStudentScoreListScene>();
    ASSERT_NE(nullptr, scores);
    ASSERT_TRUE(harness.stepUntil([&] { return scores->GetRows().size() == 15; }));
    // Two screens were pushed on top of the home, the classes and then the scores, so two pops
    // bring the same home object back and its pointer can be used again.
    back();
    back();

    // The parents evaluate in January and November; the administrator makes it January and March.
    tapNode(home->FindControl("guanl"));
    ASSERT_EQ(4u, home->RowsOf(2).size());
    tapNode(home->RowsOf(2)[0]->FindByName("dit"));
    auto* mode = arrived<vqNewEvaluationSetModeScene>();
    ASSERT_NE(nullptr, mode);
    ASSERT_TRUE(harness.stepUntil([&] { return mode->IsLoaded(); }));
    EXPECT_EQ((std::vector<int>{1, 11}), mode->GetConfig()->parentMonths);
    tapNode(mode->GetRow("jiatb")->FindByName("xiug"));
    auto* picker = arrived<vqNewEvaluationSetEvaDateScene>();
    ASSERT_NE(nullptr, picker);
    auto* calendar = dynamic_cast<CLCListView*>(picker->FindControl("rili"));
    ASSERT_NE(nullptr, calendar);
    CLCBase* firstRow = dynamic_cast<CLCBase*>(calendar->listView->GetNodeAt(0));
    CLCBase* lastRow = dynamic_cast<CLCBase*>(calendar->listView->GetNodeAt(3));
    ASSERT_TRUE(firstRow && lastRow);
    // With three months to a row, r3 of row 0 is 0 * 3 + 3 = 3 and r2 of row 3 is 3 * 3 + 2 = 11.
    // One tap adds March and the other takes November out, so {1, 11} becomes {1, 3}.
    tapNode(firstRow->FindByName("r3"));
    tapNode(lastRow->FindByName("r2"));
    EXPECT_EQ((std::vector<int>{1, 3}), picker->GetSelection());
    tapNode(picker->GetConfirmButton());
    // Comparing with the earlier pointer shows that confirming returns to the same mode screen and
    // doesn't open a second one.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewEvaluationSetModeScene>() == mode; }));
    EXPECT_EQ((std::vector<int>{1, 3}), mode->GetConfig()->parentMonths);
    // The inner SELECT sorts the months before they are joined, so the text doesn't depend on the
    // order the rows were stored in.
    EXPECT_EQ("1,3", dbValue("SELECT group_concat(month) FROM (SELECT month FROM eval2_role_months WHERE "
                             "school_id = 501 AND role = 2 ORDER BY month)"));
    // The teachers' months stayed.
    EXPECT_EQ("1,12", dbValue("SELECT group_concat(month) FROM (SELECT month FROM eval2_role_months WHERE "
                              "school_id = 501 AND role = 3 ORDER BY month)"));
}

}  // namespace
