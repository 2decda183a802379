#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/homes/vqNewEvaluationTeacherHomeScene.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/report/vqNewEvaluationPersonReportScene.h"
#include "features/evaluation/second/scores/vqNewEvaluationRecentStudentScoreListScene.h"
#include "features/evaluation/vqEvaluationRegistration.h"

#include "engine/core/CCFileUtils.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "app/names/vqDisplayNames.h"
#include "runtime/vqNameServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNewEvaluationShell.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A teacher opens the second evaluation design from the student client against the demo platform: her
// classes, a class's latest scores, a pupil's home and term report, and the completion of one of the
// school's months.
class DemoNewEvaluationTeacher : public vqtest::DemoNewEvaluationShell {};

TEST_F(DemoNewEvaluationTeacher, ATeacherGoesFromHerClassToItsLatestScoresAPupilsHomeAndReportAndTheMonthsCompletion) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    // The main screen reads the zones after the login; the home is the school's and needs its record.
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

    // Her class 601: fifteen pupils, none of whom has evaluated himself this January.
    ASSERT_TRUE(harness.stepUntil([&] { return home->RowsOf(0).size() == 1; }));
    CLCBase* classRow = home->RowsOf(0)[0];
    ASSERT_TRUE(harness.stepUntil([&] { return text(classRow, "nj") == "Primary 3, Class 1"; }));
    EXPECT_EQ("15", text(classRow, "shu"));
    EXPECT_EQ("0%", text(classRow, "bl"));

    // The class's latest scores are December's: pupil03 evaluated himself for 13 points.
    tapNode(classRow->FindByName("beij"));
    auto* scores = arrived<vqNewEvaluationRecentStudentScoreListScene>();
    ASSERT_NE(nullptr, scores);
    ASSERT_TRUE(harness.stepUntil([&] { return scores->GetRows().size() == 15; }));
    EXPECT_EQ(601, scores->GetClassId());
    CLCBase* pupil03 = scores->GetRows()[2];
    EXPECT_EQ("xs01", pupil03->name);
    EXPECT_EQ("13", text(pupil03, "zf"));
    EXPECT_EQ("xs02", scores->GetRows()[0]->name);

    // Ada's home opens for her as her teacher, and on to Ada's autumn term report.
    tapNode(scores->GetRows()[0]->FindByName("dit"));
    auto* pupil = arrived<vqNewEvaluationPersonalScene>();
    ASSERT_NE(nullptr, pupil);
    EXPECT_EQ(2001, pupil->GetStudentId());
    ASSERT_TRUE(harness.stepUntil([&] { return pupil->GetTrees().size() == 5; }));
    EXPECT_EQ(601, pupil->GetClassId());
    tapNode(CLCBase::AsControl(pupil->FindControl("xinx"))->FindByName("baob"));
    auto* terms = arrived<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, terms);
    EXPECT_EQ(18, terms->GetMode());
    ASSERT_TRUE(harness.stepUntil([&] { return terms->GetRows().size() == 2; }));
    EXPECT_EQ("Autumn term 2026", text(terms->GetRows()[0], "nj"));
    // Two exams in the autumn term's course step of the score service.
    EXPECT_EQ("2", text(terms->GetRows()[0], "bl"));
    tapNode(terms->GetRows()[0]);
    auto* report = arrived<vqNewEvaluationPersonReportScene>();
    ASSERT_NE(nullptr, report);
    ASSERT_TRUE(harness.stepUntil([&] { return !report->GetRows().empty(); }));
    std::vector<std::string> subjects;
    for (CLCBase* row : report->GetRows())
        for (const char* half : {"km01", "km02"})
            if (CLCBase* part = row->name == "kemu" ? row->FindByName(half) : nullptr; part && part->isVisible())
                subjects.push_back(text(part, "t1") + " " + text(part, "t2"));
    EXPECT_EQ((std::vector<std::string>{"Chinese 78.0", "Chinese 87.5", "Mathematics 90.0", "Music A"}), subjects);
    back();
    back();
    back();
    back();
    ASSERT_EQ(home, running<vqNewEvaluationTeacherHomeScene>());

    // The school's months, newest first; December's completion of her class and its pupils.
    tapNode(home->FindControl("touji"));
    ASSERT_TRUE(harness.stepUntil([&] { return home->RowsOf(1).size() == 4; }));
    CLCBase* december = home->RowsOf(1)[2];
    EXPECT_EQ("2026-12", text(december, "t1"));
    tapNode(december->FindByName("dit"));
    auto* classes = arrived<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, classes);
    EXPECT_EQ(16, classes->GetMode());
    ASSERT_TRUE(harness.stepUntil([&] { return classes->GetRows().size() == 1; }));
    EXPECT_EQ("1/15", text(classes->GetRows()[0]->FindByName("xues"), "cis"));
    tapNode(classes->GetRows()[0]->FindByName("dit"));
    harness.stepUntil([&] { return running<vqNewEvaluationItemListScene>() != classes; });
    auto* pupils = running<vqNewEvaluationItemListScene>();
    ASSERT_NE(nullptr, pupils);
    EXPECT_EQ(17, pupils->GetMode());
    ASSERT_TRUE(harness.stepUntil([&] { return pupils->GetRows().size() == 15; }));
    EXPECT_EQ("1/1", text(pupils->GetRows()[2]->FindByName("zw"), "t2"));
    EXPECT_EQ("0/1", text(pupils->GetRows()[0]->FindByName("zw"), "t2"));
}

}  // namespace
