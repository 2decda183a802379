/*
 * Drives the term picker, the history overview and the score list through a fake server and a
 * cocos2d director, checking rows, requests and which screen is on top. A test registers its JSON
 * replies first, then pushes a scene built from ids, so that the data is there when the screen
 * asks for it. Taps go through a helper that moves a shared fake clock and steps the director
 * before the next check. The replies mix good entries with malformed ones to pin down what is
 * dropped, what is still counted and what can be opened.
 */
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "features/evaluation/first/history/vqEvaluationHistoryListScene.h"
#include "features/evaluation/first/history/vqEvaluationHistoryTotalScene.h"
#include "features/evaluation/first/term/vqEvaluationSelectScene.h"

#include "engine/core/CCScene.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using vqtest::Rsc;

// The time handed to the UI clock while a test runs. It only grows and is not reset between tests,
// so checks must not rely on its absolute value.
int64_t g_steadyMs = 0;

// Two usable evaluators and a plain string that must yield no row. The first has four scores, two
// of them with impossible periods (year 0, month 13), and one comment. The second has an empty
// score list and a string where the comment list belongs, which must count as nothing.
constexpr const char* kParents =
    R"({"result":0,"data":[{"id":3001,"name":"Ada's mother","title":"Mother","scores":[)"
    R"({"year":2026,"month":11,"score":40,"grade":3,"schoolid":501},{"year":2026,"month":12,"score":38,"grade":3,"schoolid":501},)"
    R"({"year":0,"month":0,"score":7,"grade":3,"schoolid":501},{"year":2026,"month":13,"score":9,"grade":3,"schoolid":501}],)"
    R"("comments":[{"year":2026,"month":11,"content":"Good"}]},)"
    R"({"id":3011,"name":"Ada's father","title":"Father","scores":[],"comments":"not a list"},"not an evaluator"]})";

class EvaluationHistory : public vqtest::EvaluationFixture {
protected:
    EvaluationHistory() {
        // The lambda captures nothing and reads the global, so it holds no pointer to the fixture.
        SetUiSteadyMsSource([] { return g_steadyMs; });
    }
    // The clock source is process-wide, so it is taken out again before another test runs.
    ~EvaluationHistory() override { SetUiSteadyMsSource(nullptr); }
    // Returns null both when no scene runs and when the top scene belongs to another screen type.
    // Tests use it to fetch a screen and also to prove that one has closed.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        // EXPECT with an early return, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        settle();
        // Asks the director again instead of using the scene passed in, so a screen that is not on
        // top after settling comes back as null.
        return running<Screen>();
    }
    void clickIn(CLCBase* row, const char* name) {
        // Time moves a full second before each tap, so no two taps carry the same clock value.
        g_steadyMs += 1000;
        click(row ? CLCBase::AsControl(row->FindByName(name)) : nullptr);
        // The director swaps scenes on its next step, so without this a caller would still see the
        // old screen.
        harness.step();
    }
    static std::string text(CLCBase* row, const char* name) {
        auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }
    // False for a missing child as well as for a hidden one, so a false result does not prove that
    // the child exists.
    static bool shown(CLCBase* row, const char* name) {
        CLCBase* child = row ? row->FindByName(name) : nullptr;
        return child && child->isVisible();
    }
    std::string title() { return text(CLCBase::AsControl(named("Image_1")), "Label_6"); }
};

TEST_F(EvaluationHistory, TheTermPickerListsThePupilsOrTheClasssTermsAndHandsOneBack) {
    // With neither a class nor a pupil there is nothing to ask for, and no scene is made.
    EXPECT_EQ(nullptr, vqEvaluationSelectScene::scene(0, 0, nullptr));
    serve("GET", "/evaluation/school/evaluate-history",
          R"({"result":0,"data":[{"grade":3,"term":1,"year":2026},{"grade":0,"term":2,"year":2025},)"
          R"({"grade":99,"term":1},"no term"]})");
    std::vector<std::tuple<int, int, int, int>> picked;
    auto remember = [&](int kind, int grade, int term, int year) {
        picked.emplace_back(kind, grade, term, year);
        return true;
    };
    auto* picker = push<vqEvaluationSelectScene>(vqEvaluationSelectScene::scene(601, 2001, remember));
    ASSERT_NE(nullptr, picker);
    // When both ids are given the pupil's wins, and class 601 is left out of the query.
    EXPECT_EQ("userid=2001", server.requestsTo("/evaluation/school/evaluate-history").back().query);
    // Four entries give three rows: the string is dropped, while the entry with grade 99 and no
    // year stays.
    ASSERT_EQ(3u, picker->GetRows().size());
    EXPECT_EQ(Rsc("btntxt_common_grade3") + Rsc("evaluation_time_term1"), text(picker->GetRows()[0], "Label_190"));
    // Grade 0 has no grade text, so the row shows the term alone.
    EXPECT_EQ(Rsc("evaluation_time_term2"), text(picker->GetRows()[1], "Label_190"));
    clickIn(picker->GetRows()[0], "Button_191");
    EXPECT_EQ((std::vector<std::tuple<int, int, int, int>>{{0, 3, 1, 2026}}), picked);
    EXPECT_EQ(nullptr, running<vqEvaluationSelectScene>());

    // A class's picker asks by class; a tap beside the list closes it with no term.
    picker = push<vqEvaluationSelectScene>(vqEvaluationSelectScene::scene(601, 0, remember));
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ("classid=601", server.requestsTo("/evaluation/school/evaluate-history").back().query);
    g_steadyMs += 1000;
    click(CLCBase::AsControl(named("Panel_25")));
    harness.step();
    EXPECT_EQ(nullptr, running<vqEvaluationSelectScene>());
    EXPECT_EQ(1u, picked.size());
}

TEST_F(EvaluationHistory, TheParentsOverviewHasOneRowPerEvaluator) {
    serve("GET", "/evaluation/student/evaluate-parents", kParents);
    auto* overview = push<vqEvaluationHistoryTotalScene>(vqEvaluationHistoryTotalScene::scene(2, 2001, 601));
    ASSERT_NE(nullptr, overview);
    EXPECT_EQ(Rsc("evaluation_parent_evaluate"), title());
    ASSERT_EQ(2u, overview->GetRows().size());
    CLCBase* mother = overview->GetRows()[0];
    CLCBase* father = overview->GetRows()[1];
    EXPECT_EQ("Ada's mother", text(mother, "Label_username"));
    EXPECT_EQ("Mother", text(mother, "Label_23"));
    // All four scores count, bad periods included, and 40 + 38 + 7 + 9 gives the 94 below.
    EXPECT_EQ("4", text(mother, "Label_25"));
    EXPECT_EQ("94", text(mother, "Label_166"));
    EXPECT_EQ("1", text(mother, "Label_25_0"));
    EXPECT_TRUE(shown(mother, "Image_18"));
    EXPECT_FALSE(shown(father, "Image_18"));
    EXPECT_EQ("0", text(father, "Label_25"));
    EXPECT_FALSE(shown(mother, "Image_18_1"));
    // The pupil's header and the two evaluators, without a separator.
    EXPECT_EQ(3, overview->GetList()->GetCellCount());
    // Parents have no head teacher: no class post.
    EXPECT_TRUE(server.requestsTo("/platform/class/getclassinfo").empty());

    // An evaluator without any scores can still be opened.
    clickIn(father, "Button_score");
    EXPECT_NE(nullptr, running<vqEvaluationHistoryListScene>());
}

TEST_F(EvaluationHistory, TheTeachersOverviewMarksTheHeadTeacherOfTheClass) {
    serve("GET", "/evaluation/student/evaluate-teachers",
          R"({"result":0,"data":[{"id":1003,"name":"Zhao Lan","scores":[]},{"id":1001,"name":"Wang Fang"}]})");
    serve("POST", "/platform/class/getclassinfo",
          R"({"result":0,"data":{"class_info":{"zone_id":601,"headmaster_user_id":1001}}})");
    auto* overview = push<vqEvaluationHistoryTotalScene>(vqEvaluationHistoryTotalScene::scene(3, 2001, 601));
    ASSERT_NE(nullptr, overview);
    // The class post is awaited separately, and the settle after it lets the reply reach the rows
    // before the marks are checked.
    ASSERT_TRUE(waitForRequestsTo("/platform/class/getclassinfo"));
    settle();
    EXPECT_EQ("601", server.requestsTo("/platform/class/getclassinfo")[0].formValue("zone_id"));
    ASSERT_EQ(2u, overview->GetRows().size());
    EXPECT_FALSE(shown(overview->GetRows()[0], "Panel_22"));
    EXPECT_FALSE(shown(overview->GetRows()[0], "Image_18_1"));
    // Rows keep the reply's order, so the second one is id 1001, which matches headmaster_user_id.
    EXPECT_TRUE(shown(overview->GetRows()[1], "Image_18_1"));
    harness.director().popScene();
    harness.step();

    // Without the pupil's class no post goes out.
    ASSERT_NE(nullptr, push<vqEvaluationHistoryTotalScene>(vqEvaluationHistoryTotalScene::scene(3, 2001, 0)));
    // The request log covers both pushes, so a count still at one means the second sent nothing.
    EXPECT_EQ(1u, server.requestsTo("/platform/class/getclassinfo").size());
}

TEST_F(EvaluationHistory, ThePupilsOverviewCountsHisScoresAndRemarks) {
    serve("GET", "/evaluation/student/evaluate-self",
          R"({"result":0,"data":{"scores":[{"year":2026,"month":12,"score":41},{"score":2147483647},{"score":5}],)"
          R"("comments":[{"content":"a"},{"content":"b"}]}})");
    auto* overview = push<vqEvaluationHistoryTotalScene>(vqEvaluationHistoryTotalScene::scene(1, 2001, 601));
    ASSERT_NE(nullptr, overview);
    ASSERT_EQ(2u, overview->GetRows().size());
    std::string times;
    // Three scores count although two carry no year or month.
    FormatRscString(&times, "@evaluation_self_mark_times", 3);
    EXPECT_EQ(times, text(overview->GetRows()[0], "Label_103"));
    // The sum of outside scores is held to the int range.
    EXPECT_EQ("2147483647", text(overview->GetRows()[0], "Label_105"));
    EXPECT_EQ(nullptr, overview->GetRows()[1]->FindByName("Label_105"));
    // The pupil's header and a separator before his two rows.
    EXPECT_EQ(4, overview->GetList()->GetCellCount());
    clickIn(overview->GetRows()[1], "Button_158");
    // Proves only that the tap left the overview, not which screen took its place.
    EXPECT_EQ(nullptr, running<vqEvaluationHistoryTotalScene>());
}

TEST_F(EvaluationHistory, AScoreRowOpensOnlyThePeriodItShows) {
    serve("GET", "/evaluation/student/evaluate-parents", kParents);
    serve("GET", "/evaluation/school/template", Template());
    auto* list = push<vqEvaluationHistoryListScene>(vqEvaluationHistoryListScene::scene(2, 2001, 3001));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(Rsc("evaluation_parent_mark_list"), title());
    ASSERT_EQ(4u, list->GetRows().size());
    std::string period;
    FormatRscString(&period, "@mysetup_year_month", 2026, 12);
    EXPECT_EQ(period, text(list->GetRows()[1], "Label_103"));
    EXPECT_EQ("38", text(list->GetRows()[1], "Label_105"));
    // Year 0 and month 13 are listed and counted, but open nothing.
    for (size_t bad : {2u, 3u}) {
        clickIn(list->GetRows()[bad], "Button_158");
        // Compares the pointer, so the very same list must still be on top, not a fresh one.
        EXPECT_EQ(list, running<vqEvaluationHistoryListScene>()) << bad;
    }
    clickIn(list->GetRows()[1], "Button_158");
    auto* details = running<vqTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(5, details->GetMode());
    const stEvaluationParam& param = details->GetParam();
    // School 501, grade 3 and the period come from the tapped score, while the pupil and evaluator
    // ids are those the list was opened with.
    EXPECT_EQ((std::vector<int>{501, 3, 2001, 3001, 2026, 12}),
              (std::vector<int>{param.schoolId, param.grade, param.studentId, param.evaluatorId, param.year, param.month}));
    settle();
    // Two screens are stacked here, so the details go first and then the list, with a step after
    // each pop.
    harness.director().popScene();
    harness.step();
    harness.director().popScene();
    harness.step();

    // An evaluator missing from the reply: the title only.
    list = push<vqEvaluationHistoryListScene>(vqEvaluationHistoryListScene::scene(2, 2001, 3999));
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(list->GetRows().empty());
    EXPECT_EQ(0, list->GetList()->GetCellCount());
}

TEST_F(EvaluationHistory, AThousandEvaluatorsAreListedWithinTheBound) {
    std::string evaluators;
    // Ids run from 5000 to 6199, and a comma precedes every entry but the first. The scores are a
    // string, which must not cost an evaluator its row.
    for (int i = 0; i < 1200; ++i)
        evaluators += std::string(i ? "," : "") + R"({"id":)" + std::to_string(5000 + i) + R"(,"name":"P","scores":"x"})";
    serve("GET", "/evaluation/student/evaluate-parents", R"({"result":0,"data":[)" + evaluators + "]}");
    auto* overview = push<vqEvaluationHistoryTotalScene>(vqEvaluationHistoryTotalScene::scene(2, 2001, 601));
    ASSERT_NE(nullptr, overview);
    // Holds only while the bound is at most 1200; a higher bound needs a longer loop above.
    EXPECT_EQ(vqEvaluationHistoryTotalScene::kMaxEntries, overview->GetRows().size());
}

}  // namespace
