/*
 * Opens the statistics screen of pupil 2001 for exam 6 and checks what the pupil, a parent, a
 * classmate and a teacher get to see. The fixture signs a user in, answers the score requests with
 * canned JSON and pushes the screen; the tests then read the labels, the sections in the list and
 * the trend points. A test calls start, then open, then loaded, and changes info before open if it
 * needs another reply. The mutex guards info, which the request handler reads.
 */
#include "features/scores/stats/vqStudentStatisticScene.h"

#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/vqChart.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using cocos2d::CCDirector;

namespace {

constexpr const char* kPath = "/score/score.ashx";
constexpr const char* kTexts =
    R"({"RscStrings":{"scorequery_no_statics":"n/a","scorequery_lost_test":"absent",)"
    R"("scorequery_line_notice":"no ranks"}})";
constexpr int kTeacherRole = 0x10;

// The number becomes publish_order, whose bits say who may see the ranks: 3 sets bits 0 and 1, 1
// sets bit 0 alone. The comment is pasted in unescaped, so it must hold no quote or backslash. The
// total of -1000 is what the card shows as absent.
std::string Info(int prk, const std::string& comment) {
    return R"({"c":200,"msg":"","v":{"info":{"student_id":2001,"student_name":"Ada","exam_score":-1000,)"
           R"("class_ranking":3,"grade_ranking":9,"exam_id":6,"exam_type_id":9,"exam_name":"Mid-term",)"
           R"("class_count":1,"students_count":30,"subject_count":2,"publish_order":)" +
           std::to_string(prk) + R"(,"exam_comment":")" + comment +
           R"(","exam_date":"2026-11-06"},"score":[{"subject_id":1,"subject_name":"Chinese","score_type":2,)"
           R"("exam_level":"","exam_score":88,"class_ranking":2},{"subject_id":2,"subject_name":"Math",)"
           R"("score_type":1,"exam_score":-1000,"class_high_score":135}]}})";
}

// Exam 3 carries bits 0 and 1 and exam 6 carries bit 0 alone, so the two exams tell apart a viewer
// who needs bit 0 from one who needs bit 1.
constexpr const char* kTrend =
    R"({"c":200,"msg":"","v":{"record":[{"exam_id":3,"class_ranking":1,"class_students_count":30,)"
    R"("grade_ranking":10,"grade_students_count":40,"publish_order":3},{"exam_id":6,"class_ranking":3,)"
    R"("class_students_count":30,"grade_ranking":9,"grade_students_count":40,"publish_order":1}]}})";

class PupilStatistics : public vqtest::SignedInScreenFixture {
protected:
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        // Both requests of the screen go to one path, so the method name in the call picks the
        // reply: getstudentexaminfo gets info and any other method gets the trend.
        server.on("POST", kPath, [this](const vqtest::RecordedRequest& request) {
            vqJson call;
            // The call is JSON, URL-encoded in the form field "args", so it has to be decoded
            // before parsing.
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            std::lock_guard<std::mutex> lock(mutex);
            const std::string method = call.getString("m", "");
            return vqtest::jsonReply(method == "getstudentexaminfo" ? info : kTrend);
        });
    }
    // Target and summary are handed over before the scene is pushed, so the screen has them when
    // it first runs. It keeps a pointer to the fixture's target, which therefore has to outlive
    // its use there.
    vqStudentStatisticScene* open(vqJson* summary = nullptr) {
        vqStudentStatisticScene* screen = vqStudentStatisticScene::create(2001, 6);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        target.classId = 601;
        target.studentId = 2001;
        screen->target = &target;
        if (summary)
            screen->SetSummary(summary);
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        // In cocos2d-x a pushed scene becomes the running one only on a later frame, hence the
        // steps before the screen is returned.
        harness.steps(2, 0);
        return screen;
    }
    // Waits for the exam info, the subject list, two score requests and the end of the waiting
    // dialog together, since no single one of them shows that the others are done. False means
    // they did not all come about.
    bool loaded(vqStudentStatisticScene* screen) {
        const bool ok = harness.stepUntil([&] {
            return screen->examInfo() && screen->subjectList() && server.requestsTo(kPath).size() >= 2 &&
                   !dialogs.waitingShown;
        });
        return ok;
    }
    // A null panel, an unknown name and a control that is no text all give "(none)", so a failed
    // lookup shows up as a readable mismatch.
    static std::string text(CLCBase* panel, const char* name) {
        auto* label = panel ? dynamic_cast<CLCText*>(panel->FindByName(name)) : nullptr;
        return label ? label->GetDisplayText() : "(none)";
    }
    // A section is present only while the list view holds it; asking the screen for the section is
    // not enough, because one left out of the list can be asked for too.
    static bool holds(vqStudentStatisticScene* screen, vqStudentStatisticScene::Order order) {
        return vqStatisticSections::Holds(screen->listView(), screen->section(order));
    }
    // Reads the control's own visible flag, not that of its parents; a missing control counts as
    // not shown.
    static bool shown(CLCBase* panel, const char* name) {
        CLCBase* control = panel ? panel->FindByName(name) : nullptr;
        return control && control->isVisible();
    }
    std::vector<CLCBase*> subjectRows(vqStudentStatisticScene* screen) {
        std::vector<CLCBase*> rows;
        CListView* list = screen->subjectList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i)
            rows.push_back(CLCBase::AsControl(list->GetNodeAt(i)));
        return rows;
    }

    // Members are destroyed in reverse order, so the server goes before the text and the mutex its
    // handler uses.
    std::mutex mutex;
    std::string info = Info(3, "");
    vqScoreQueryTarget target;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

}  // namespace

// The pupil himself with bit 0 sees his ranks and their trend; the card and subjects come from the reply.
TEST_F(PupilStatistics, ThePupilSeesHisCardTrendAndSubjects) {
    start(vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501));
    session.rankListEnabled = true;
    vqStudentStatisticScene* screen = open();
    ASSERT_TRUE(loaded(screen));
    CLCBase* card = screen->section(vqStudentStatisticScene::kCard);
    EXPECT_EQ(text(card, "Label_48"), "Mid-term");
    EXPECT_EQ(text(card, "Label_50_0_4"), "absent");
    // The class rank comes before the slash and the grade rank after it: 3 and 9 from the reply.
    EXPECT_EQ(text(card, "Label_50_0_4_5"), "3/9");
    EXPECT_TRUE(holds(screen, vqStudentStatisticScene::kTrend));
    // Both exams carry bit 0: a class point each, the exam shown marked.
    ASSERT_EQ(screen->trend().classPoints.size(), 2u);
    // A better rank stands higher: rank 1 of 30 gives 1.0 and rank 3 of 30 gives 0.9.
    EXPECT_FLOAT_EQ(screen->trend().classPoints[0].y, 1.0f);
    EXPECT_FLOAT_EQ(screen->trend().classPoints[1].y, 0.9f);
    EXPECT_EQ(screen->trend().classPoints[1].kind, 4);
    std::vector<CLCBase*> rows = subjectRows(screen);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(text(rows[0], "Label_50_0_1"), "-");
    EXPECT_EQ(text(rows[0], "Label_50_0_2"), "2");
    EXPECT_EQ(text(rows[1], "Label_50_0"), "absent");
    EXPECT_EQ(text(rows[1], "Label_50_1"), "Math");
    EXPECT_FALSE(shown(rows[1], "Label_50"));
    // Math has no full mark: its bars stand on the range of its high score, not past the chart's top.
    CLCBase* bars = rows[1]->FindByName("Panel_66");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->getChildrenCount(), 1u);
    // The array hands out plain objects, so the child is first cast to a node, and the dynamic
    // cast then proves that it is a chart.
    auto* chart =
        dynamic_cast<vqChart*>(static_cast<cocos2d::CCNode*>(bars->getChildren()->objectAtIndex(0)));
    ASSERT_NE(chart, nullptr);
    // The range is Math's class_high_score of 135.
    EXPECT_FLOAT_EQ(chart->barContext()->axes.yRange, 135.0f);
    EXPECT_EQ(chart->barContext()->axes.yTickCount, 6);
    EXPECT_EQ(chart->barContext()->bars.size(), 5u);
}

// A parent without bit 1 sees no ranks and none of their sections, and no trend points.
TEST_F(PupilStatistics, RanksHiddenFromAParentTakeTheirSectionsAway) {
    start(vqtest::SessionUser::parent(3001, "Parent"));
    // Declared before its registration, so it is still there when the registration ends.
    vqtest::RecordingSessionUser relations;
    relations.userRole = 2;
    relations.classFriends = {2001};
    vqtest::ScopedService<vqSessionUserServices> relationsRegistered{relations};
    // The ranks are switched on here, so what hides them is the missing bit 1.
    session.rankListEnabled = true;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Replaced before the screen opens, so the first reply already carries publish_order 1.
        info = Info(1, "");
    }
    vqStudentStatisticScene* screen = open();
    ASSERT_TRUE(loaded(screen));
    CLCBase* card = screen->section(vqStudentStatisticScene::kCard);
    EXPECT_FALSE(shown(card, "Label_50_0_4_5"));
    EXPECT_FALSE(shown(card, "Label_50_0_3"));
    for (auto order : {vqStudentStatisticScene::kTrend, vqStudentStatisticScene::kRanks1,
                       vqStudentStatisticScene::kRanks2})
        EXPECT_FALSE(holds(screen, order));
    // Of the trend only the exam whose bit 1 is set would give the parent a point.
    EXPECT_EQ(screen->trend().classPoints.size(), 1u);
    EXPECT_FALSE(shown(subjectRows(screen)[0], "Label_50_0_2"));
}

// A classmate who reaches the pupil's exam does not see the ranks bit 0 shows to the pupil himself.
TEST_F(PupilStatistics, AClassmateSeesNoRanks) {
    // The signed-in pupil is 2002 while the screen is about 2001. The reply keeps both bits set,
    // so the ranks are withheld because of who is looking.
    start(vqtest::SessionUser::pupil(2002, "Ben").inClass(601, 501));
    session.rankListEnabled = true;
    vqStudentStatisticScene* screen = open();
    ASSERT_TRUE(loaded(screen));
    EXPECT_FALSE(shown(screen->section(vqStudentStatisticScene::kCard), "Label_50_0_4_5"));
    EXPECT_FALSE(holds(screen, vqStudentStatisticScene::kTrend));
    EXPECT_TRUE(screen->trend().classPoints.empty());
}

// A handed-in summary fills the card at once and is kept; a long comment is cut at 100 characters.
TEST_F(PupilStatistics, AHandedInSummaryIsKeptAndTheCommentIsCut) {
    start(vqtest::SessionUser::teacher(1001, "Wang").inClass(601, 501));
    // The class is looked up after the sign-in and gets the role before the screen opens.
    session.findZone(601)->m_nEduRole = kTeacherRole;
    vqJson summary;
    summary.setString("exam_name", "From the list");
    // The reply's own comment is empty, so the 150 characters that get cut can only come from this
    // summary.
    summary.setString("exam_comment", std::string(150, 'x').c_str());
    summary.setInt("crk", 4);
    summary.setInt("grk", 0);
    vqStudentStatisticScene* screen = open(&summary);
    EXPECT_EQ(text(screen->section(vqStudentStatisticScene::kCard), "Label_48"), "From the list");
    ASSERT_TRUE(loaded(screen));
    // The reply names the exam "Mid-term", so the unchanged label shows that it did not overwrite
    // the summary.
    EXPECT_EQ(text(screen->section(vqStudentStatisticScene::kCard), "Label_48"), "From the list");
    EXPECT_EQ(text(screen->section(vqStudentStatisticScene::kComment), "Label_148_0"),
              std::string(100, 'x') + "..");
    EXPECT_TRUE(holds(screen, vqStudentStatisticScene::kComment));
    // The summary has no subjects; these two rows come from the reply, which is still requested.
    EXPECT_EQ(subjectRows(screen).size(), 2u);
}
