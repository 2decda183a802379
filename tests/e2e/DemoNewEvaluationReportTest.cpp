/*
 * Follows a teacher from her management entry through her class and its terms to the report
 * screen, then through making the report and saving it to disk. The class list and the term list
 * are the same screen type, so their modes tell them apart. The download list is a shared object
 * that outlives the test, and the fixture clears it at the end.
 */
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "features/evaluation/second/homes/vqNewEvaluationTeacherHomeScene.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/report/vqNewEvaluationDownloadReportScene.h"

#include "engine/core/CCScene.h"
#include "runtime/CDownloadDocs.h"
#include "tests/e2e/DemoNewEvaluationShell.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A teacher downloads her class's autumn report in the student client against the demo platform.
class DemoNewEvaluationReport : public vqtest::DemoNewEvaluationShell {
protected:
    // The finished count below is compared with exactly 1, so a download left in the shared list
    // could upset another test that counts.
    ~DemoNewEvaluationReport() override { CDownloadDocs::Get()->Clear(); }
};

TEST_F(DemoNewEvaluationReport, ATeacherGoesFromHerClassToItsTermsAndSavesTheTermsReport) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolZoneId() == 501; }));
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1230, true, nullptr, &handled);
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(scene);
    auto* home = arrived<vqNewEvaluationTeacherHomeScene>();
    ASSERT_NE(nullptr, home);

    // Management, the report download: her class, then its terms.
    tapNode(home->FindControl("guanl"));
    // A teacher's one management entry is the report download.
    ASSERT_EQ(1u, home->RowsOf(2).size());
    tapNode(home->RowsOf(2)[0]->FindByName("dit"));
    auto* classes = arrived<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, classes);
    ASSERT_EQ(10, classes->GetMode());
    ASSERT_TRUE(harness.stepUntil([&] { return classes->GetRows().size() == 1; }));
    EXPECT_EQ(601, classes->GetClassEntries()[0].classId);
    tapNode(classes->GetRows()[0]->FindByName("dit"));
    auto* terms = arrived<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, terms);
    // The running class list would satisfy arrived as well, since both lists have this type. Mode
    // 9 instead of 10 proves that the terms are on top.
    ASSERT_EQ(9, terms->GetMode());
    ASSERT_TRUE(harness.stepUntil([&] { return terms->GetRows().size() == 2; }));
    EXPECT_EQ(5, terms->GetTerms()[0]->evaluationCount);

    // The autumn report is made and saved into the folder she chooses.
    platformServices.saveFolder = harness.home().root().string() + "/reports";
    CDownloadDocs::Get()->SetFolder("");
    tapNode(terms->GetRows()[0]);
    auto* report = arrived<vqNewEvaluationDownloadReportScene>();
    ASSERT_NE(nullptr, report);
    tapNode(report->FindControl("xiazhai"));
    // The folder is asked for once the report is made, which is why the progress must stand at 100
    // and the polling must have ended by now.
    ASSERT_TRUE(harness.stepUntil([&] { return platformServices.folderAsks == 1; }));
    EXPECT_EQ(100, report->GetProgress());
    EXPECT_FALSE(report->IsPolling());
    // Answering the folder question only starts the saving. The file is read after the download
    // counts as finished, or it might be missing or cut short.
    ASSERT_TRUE(harness.stepUntil([&] { return CDownloadDocs::Get()->GetFinished() == 1; }));
    EXPECT_EQ(22u, harness.home().readFile("reports/eval2-report-601.zip").size());
}

}  // namespace
