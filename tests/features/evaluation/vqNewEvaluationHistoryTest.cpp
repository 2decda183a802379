/*
 * Runs the evaluation history screens against canned server replies and checks the requests they
 * send, the rows they show and the screens their taps open. SetUp serves the replies the history
 * screen needs; tests of the scores and comments screen serve their own before opening it, because
 * opening already sends the request. openHistory and openBetween push a screen and settle it, so
 * rows and requests can be read as soon as they return. Requests add up over a test, so later
 * steps compare counts with an earlier value or a running total.
 */
#include "features/evaluation/second/comments/vqNewCommentDetailScene.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "features/evaluation/second/history/vqNewEvaHistoryFromScene.h"
#include "features/evaluation/second/history/vqNewEvaluationHistoryScene.h"

#include "engine/core/CCScene.h"
#include "tests/features/evaluation/NewEvaluationFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

// kTotal and kClassInfo are posted, so their parameters are read with formValue; the other three
// are fetched with GET and read with queryValue. The paths must match the requests letter for
// letter, including the single m in GetP2PComent.
constexpr const char* kTotal = "/evaluation2/History/HistoryTotal";
constexpr const char* kSelfTotal = "/evaluation2/History/SelfHistoryTotal";
constexpr const char* kClassInfo = "/platform/class/getclassinfo";
constexpr const char* kScores = "/evaluation2/History/GetP2PScore";
constexpr const char* kComments = "/evaluation2/History/GetP2PComent";

// The default replies name evaluators 1001 and 1002 on whichever tab is asked, so a difference
// between the teachers' and the parents' tab comes from the screen and not from the data.
class NewEvaluationHistory : public vqtest::NewEvaluationFixture {
protected:
    void SetUp() override {
        NewEvaluationFixture::SetUp();
        // The last element is a plain string among objects. The tests expect two rows from this
        // reply, so such an element has to be skipped without losing the others.
        serve("POST", kTotal,
              R"({"result":0,"data":[{"user":1001,"appraise_cou":2,"appraise_sco":30,"coment_cou":1},)"
              R"({"user":1002,"appraise_cou":1,"appraise_sco":12,"coment_cou":0},"x"]})");
        // The head teacher is 1002, the second evaluator above, so the badge belongs on row 1 and
        // row 0 serves as the counterexample.
        serve("POST", kClassInfo, R"({"result":0,"data":{"class_info":{"headmaster_user_id":1002}}})");
        // Role 3 comes first here although the self tab lists the totals from the last: role 2
        // with 9 points becomes row 0, role 3 with 20 points row 1, and the comment count 4 the
        // closing row.
        serve("GET", kSelfTotal,
              R"({"result":0,"data":{"historytotal":[{"role":3,"appraise_cou":2,"appraise_sco":20},)"
              R"({"role":2,"appraise_cou":1,"appraise_sco":9}],"coment_cou":4}})");
    }
    // The screen hangs on the running scene as its user object. A scene of another type gives
    // null, so the same call proves that a screen is open or that it has gone.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Both ids are set before the push, because the requests sent while the screen opens depend on
    // them. A classId of 0 means no class is given, and the screen may then find one itself.
    vqNewEvaluationHistoryScene* openHistory(int userId, int classId) {
        vqNewEvaluationHistoryScene* history = vqNewEvaluationHistoryScene::create();
        EXPECT_NE(nullptr, history);
        if (!history)
            return nullptr;
        history->SetUserId(userId);
        history->SetClassId(classId);
        harness.director().pushScene(CEasyScene::SceneHolding(history));
        harness.step();
        settle();
        return history;
    }
    // The evaluated pupil is fixed to kEvalPupil, and other is the id of the evaluator. The result
    // is null if a different screen ends up running.
    vqNewEvaHistoryFromScene* openBetween(int kind, int role, int other) {
        cocos2d::CCScene* scene = vqNewEvaHistoryFromScene::scene(kind, role, vqtest::kEvalPupil, other);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        settle();
        return running<vqNewEvaHistoryFromScene>();
    }
    // A missing row, a missing label and an invisible label all read as "<hidden>", so a broken
    // layout fails the comparison instead of crashing the test.
    std::string text(CLCBase* row, const char* name) {
        auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr;
        return label && label->isVisible() ? label->GetDisplayText() : "<hidden>";
    }
    // A row without a "ban" child counts as unmarked. The row itself must not be null.
    bool badgeShown(CLCBase* row) {
        CLCBase* badge = row->FindByName("ban");
        return badge && badge->isVisible();
    }
    size_t sent(const char* path) { return server.requestsTo(path).size(); }
};

TEST_F(NewEvaluationHistory, TabsAskTheirSideAndTheHeadTeacherOfThePupilsClassIsMarked) {
    vqNewEvaluationHistoryScene* history = openHistory(vqtest::kEvalPupil, 0);
    ASSERT_NE(nullptr, history);
    // His own history: the class is his zone of kind 201.
    EXPECT_EQ(vqtest::kEvalClass, history->GetClassId());
    ASSERT_EQ(1u, sent(kTotal));
    EXPECT_EQ("3", server.requestsTo(kTotal)[0].formValue("role"));
    EXPECT_EQ(std::to_string(vqtest::kEvalPupil), server.requestsTo(kTotal)[0].formValue("touser"));
    EXPECT_EQ(std::to_string(vqtest::kEvalClass), server.requestsTo(kClassInfo).at(0).formValue("zone_id"));
    ASSERT_EQ(2u, history->GetRows().size());
    EXPECT_FALSE(badgeShown(history->GetRows()[0]));
    EXPECT_TRUE(badgeShown(history->GetRows()[1]));
    EXPECT_EQ("30", text(history->GetRows()[0]->FindByName("dafen"), "shu"));

    // The selected tab again sends nothing; the parents' tab asks role 2 and no class.
    click(dynamic_cast<CLCBase*>(named("jiaos")));
    settle();
    EXPECT_EQ(1u, sent(kTotal));
    EXPECT_TRUE(dynamic_cast<CLCCheckButton*>(named("jiaos"))->checked);
    click(dynamic_cast<CLCBase*>(named("jiaz", named("xuex"))));
    settle();
    // This has to hold before the second request is indexed below; going on with one request would
    // read past the end.
    ASSERT_EQ(2u, sent(kTotal));
    EXPECT_EQ("2", server.requestsTo(kTotal)[1].formValue("role"));
    EXPECT_EQ(1u, sent(kClassInfo));
    EXPECT_FALSE(dynamic_cast<CLCCheckButton*>(named("jiaos"))->checked);
    // Row 1 is still evaluator 1002, who had the badge a moment ago. It must go because the
    // parents' tab has no head teacher to mark.
    EXPECT_FALSE(badgeShown(history->GetRows()[1]));

    // The self tab: the totals from the last, and the comment row at the end.
    click(dynamic_cast<CLCBase*>(named("ziwo1")));
    settle();
    // Two totals plus one comment row.
    ASSERT_EQ(3u, history->GetRows().size());
    EXPECT_EQ(Rsc("eva_family_scores"), text(history->GetRows()[0], "t1"));
    EXPECT_EQ("20", text(history->GetRows()[1], "t4"));
    std::string times;
    FormatRscString(&times, "@eva_times", 4);
    EXPECT_EQ(times, text(history->GetRows()[2], "t2"));
}

// User 2002 is not the pupil of the first test, so no class is filled in: the id stays 0 and the
// class request is left out, while the totals are still asked.
TEST_F(NewEvaluationHistory, AnotherPupilsHistoryWithoutHisClassAsksNoHeadTeacher) {
    vqNewEvaluationHistoryScene* history = openHistory(2002, 0);
    ASSERT_NE(nullptr, history);
    EXPECT_EQ(0, history->GetClassId());
    EXPECT_EQ(1u, sent(kTotal));
    EXPECT_EQ(0u, sent(kClassInfo));
    // The back key leaves the screen.
    history->keyBackClicked();
    // The director changes scenes on its next step, so the running screen can be checked only
    // after it.
    harness.step();
    EXPECT_EQ(nullptr, running<vqNewEvaluationHistoryScene>());
}

TEST_F(NewEvaluationHistory, EachSideAsksItsPathAndOtherRolesAskNothing) {
    // Kinds 2 and 3 ask for scores and send no role. Kind 1 asks for comments and sends one, with
    // 0 standing for the pupil's own.
    struct Case {
        int kind, role;
        const char* path;
        std::string from, to, roleSent;
    } cases[] = {
        {3, 1, kScores, "2001", "2001", ""},  {2, 2, kScores, "3001", "2001", ""},  {3, 3, kScores, "1001", "2001", ""},
        {1, 1, kComments, "2001", "2001", "0"}, {1, 2, kComments, "3001", "2001", "2"}, {1, 3, kComments, "1001", "2001", "3"},
    };
    // Indexed by role - 1. Role 1 has no other side and passes 0, and the request then carries the
    // pupil's own id 2001 as from.
    const int others[] = {0, vqtest::kEvalParent, vqtest::kEvalTeacher};
    serve("GET", kScores, R"({"result":0,"data":[]})");
    serve("GET", kComments, R"({"result":0,"data":[]})");
    for (const Case& c : cases) {
        const size_t before = sent(c.path);
        ASSERT_NE(nullptr, openBetween(c.kind, c.role, others[c.role - 1]));
        ASSERT_EQ(before + 1, sent(c.path)) << c.kind << " " << c.role;
        const auto request = server.requestsTo(c.path).back();
        EXPECT_EQ(c.from, request.queryValue("from"));
        EXPECT_EQ(c.to, request.queryValue("to"));
        EXPECT_EQ(c.roleSent, request.queryValue("role"));
    }
    // The screen still opens for role 5 but sends no request, so the count stays at the three
    // score cases above.
    ASSERT_NE(nullptr, openBetween(2, 5, 3001));
    EXPECT_EQ(3u, sent(kScores));
}

TEST_F(NewEvaluationHistory, ScoresOfTheKindAreListedCountedAndOpenTheirMonth) {
    // Five entries, of which the one with role 3 does not belong to kind 2. The four left include
    // the versions 0 and 202613, which are not months.
    serve("GET", kScores,
          R"({"result":0,"data":[{"version":202611,"role":2,"total":12},{"version":202612,"role":3,"total":40},)"
          R"({"version":202701,"role":2,"total":9},{"version":0,"role":2,"total":1},{"version":202613,"role":2,"total":2}]})");
    // The question has option 1 worth 5 points and option 2 worth 3, and answered_me picks option
    // 2. That is why the second box is ticked and the total is 3 further down.
    serve("GET", "/evaluation2/Question/GetAnsweredQuestions",
          vqtest::DataReply(vqtest::QuestionElement(4, 41, {{1, 5}, {2, 3}}, R"(,"answered_stu":1,"answered_me":2)")));
    vqNewEvaHistoryFromScene* between = openBetween(2, 2, vqtest::kEvalParent);
    ASSERT_NE(nullptr, between);
    ASSERT_EQ(4u, between->GetRows().size());
    EXPECT_EQ("2026-11", text(between->GetRows()[0], "t1"));
    EXPECT_EQ("12", text(between->GetRows()[0], "t3"));
    std::string times;
    FormatRscString(&times, "@eva_times", 4);
    EXPECT_EQ(times, text(between->GetSummary(), "t2"));
    // 12 + 9 + 1 + 2 = 24: entries without a valid month still count in the sum and in the number
    // of times, while the 40 points of role 3 stay out.
    EXPECT_EQ("24", text(between->GetSummary(), "t4"));
    // A month that is no month is listed but opens nothing.
    for (size_t i : {2u, 3u}) {
        tap(between->GetRows()[i]);
        settle();
        EXPECT_EQ(between, running<vqNewEvaHistoryFromScene>());
    }
    tap(between->GetRows()[1]);
    settle();
    auto* details = running<vqNewTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(5, details->GetMode());
    ASSERT_TRUE(harness.stepUntil([&] { return details->IsLoaded(); }));
    // Read-only: the parent's answer is the one ticked, and the total is his.
    std::vector<bool> ticked;
    // The rows mix several kinds, told apart by layoutOrder. The check box is looked up on option
    // rows alone, as the result is used without a null check.
    for (CLCBase* row : details->GetRows())
        if (row->layoutOrder == vqNewTeacherEvaluationDetailsScene::kOption)
            ticked.push_back(FindChildAs<CLCCheckButton>(row, "CheckBox_35_0")->checked);
    EXPECT_EQ((std::vector<bool>{false, true}), ticked);
    EXPECT_EQ("3", text(dynamic_cast<CLCBase*>(named("Panel_27")), "Label_91_0"));
    const auto asked = server.requestsTo("/evaluation2/Question/GetAnsweredQuestions").back();
    EXPECT_EQ("202701", asked.queryValue("version"));
    EXPECT_EQ(std::to_string(vqtest::kEvalParent), asked.queryValue("appraiserid"));
    EXPECT_EQ("2", asked.queryValue("role"));
}

// The entry has role 3 while the screen is opened with role 1 and kind 3, and it is still listed:
// the filter follows the kind, not the role. The details open in mode 4 here, against mode 5 for
// another person's evaluation.
TEST_F(NewEvaluationHistory, ThePupilsOwnScoresOpenHisOwnEvaluation) {
    serve("GET", kScores, R"({"result":0,"data":[{"version":202611,"role":3,"total":12}]})");
    serve("GET", "/evaluation2/Question/GetAnsweredQuestions", R"({"result":0,"data":[]})");
    vqNewEvaHistoryFromScene* between = openBetween(3, 1, 0);
    ASSERT_NE(nullptr, between);
    ASSERT_EQ(1u, between->GetRows().size());
    tap(between->GetRows()[0]);
    settle();
    auto* details = running<vqNewTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(4, details->GetMode());
    EXPECT_EQ(std::to_string(vqtest::kEvalPupil),
              server.requestsTo("/evaluation2/Question/GetAnsweredQuestions").back().queryValue("appraiserid"));
}

TEST_F(NewEvaluationHistory, EachCommentRowOpensItsOwnCommentWhole) {
    // One character over the limit: the row shows 60 characters and "..", while the detail screen
    // must show all 61.
    const std::string first(61, 'a');
    serve("GET", kComments,
          R"({"result":0,"data":[{"version":202611,"content":")" + first +
              R"("},{"version":202611,"content":"The second of November."},{"version":202612,"content":"December."}]})");
    vqNewEvaHistoryFromScene* between = openBetween(1, 2, vqtest::kEvalParent);
    ASSERT_NE(nullptr, between);
    ASSERT_EQ(3u, between->GetRows().size());
    EXPECT_EQ(std::string(60, 'a') + "..", text(between->GetRows()[0], "t2"));
    const std::string whole[] = {first, "The second of November.", "December."};
    for (size_t i = 0; i < 3; ++i) {
        tap(between->GetRows()[i]);
        settle();
        auto* detail = running<vqNewCommentDetailScene>();
        ASSERT_NE(nullptr, detail) << i;
        EXPECT_EQ(whole[i], detail->GetText());
        // The list must be the running scene again before its next row is tapped.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NewEvaluationHistory, AnEvaluatorsPartsOpenHisScoresOrHisComments) {
    serve("GET", kScores, R"({"result":0,"data":[]})");
    serve("GET", kComments, R"({"result":0,"data":[]})");
    vqNewEvaluationHistoryScene* history = openHistory(vqtest::kEvalPupil, 0);
    ASSERT_NE(nullptr, history);
    struct Case {
        const char* tabName;
        const char* part;
        const char* path;
        std::string role;
    } cases[] = {{"jiaos", "dafen", kScores, ""},
                 {"jiaos", "pingl", kComments, "3"},
                 {"jiaz", "dafen", kScores, ""},
                 {"jiaz", "pingl", kComments, "2"}};
    // The first click lands on the tab that is already selected and changes nothing. Row 0 is
    // evaluator 1001 on both tabs, so from stays the same while the role follows the tab.
    for (const Case& c : cases) {
        click(dynamic_cast<CLCBase*>(named(c.tabName, named("xuex"))));
        settle();
        ASSERT_FALSE(history->GetRows().empty()) << c.tabName;
        // Taken after the tab change and right before the tap, so the difference of one belongs to
        // the tap alone.
        const size_t before = sent(c.path);
        tap(history->GetRows()[0]->FindByName(c.part));
        settle();
        ASSERT_EQ(before + 1, sent(c.path)) << c.tabName << " " << c.part;
        EXPECT_EQ("1001", server.requestsTo(c.path).back().queryValue("from"));
        EXPECT_EQ(c.role, server.requestsTo(c.path).back().queryValue("role"));
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
