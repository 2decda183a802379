/*
 * Tests the evaluation home of one pupil against canned server replies, first the apple rule by
 * itself and then the scene as the director runs it. A shared fixture pushes the scene, steps the
 * harness until no reply is pending and reads back what was drawn: list rows told apart by their
 * layoutOrder key, and the apples visible on the branches of the tree. Replies for the first
 * requests are registered before the scene is pushed, so that those requests find them. Two tests
 * hold a reply back to look at the screen between a request and its answer.
 */
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

#include "engine/core/CCScene.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

// The share is rounded down and kept within 0 to 6: 5 of 10 gives 6 * 5 / 10 = 3, 1 of 7 gives 6 /
// 7 and so 0, and 12 of 10 stays at 6. A negative score, or a total of zero or less, gives 0. The
// INT_MAX and INT_MIN rows catch a multiplication by six that overflows a 32-bit int.
TEST(EvaluationApples, AreTheSixPartsOfTheTotalHeldToTheTree) {
    struct Case {
        int score;
        int total;
        int apples;
    } cases[] = {{0, 0, 0}, {5, 0, 0}, {5, 10, 3}, {1, 7, 0}, {10, 10, 6}, {12, 10, 6}, {-3, 10, 0},
                 {INT_MAX, INT_MAX, 6}, {INT_MAX, 1, 6}, {INT_MIN, 1, 0}, {5, -10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.apples, stEvaluationItemScore::ApplesOf(c.score, c.total)) << c.score << "/" << c.total;
}

// Helpers that open the screen and turn what it drew into plain vectors and strings, so that a
// test can compare the whole list or the whole tree in one expectation.
class EvaluationHome : public vqtest::EvaluationFixture {
protected:
    // Returns null when no scene was made or when its user object is another type, so callers
    // assert on the result first. Replies may still be outstanding on return; settleHome waits for
    // them.
    vqEvaluationPersonalScene* open(int mode = 1) {
        cocos2d::CCScene* scene = vqEvaluationPersonalScene::scene(mode, vqtest::kEvalPupil);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        // In cocos2d a pushed scene becomes the running one with the next frame, hence this step.
        harness.step();
        return dynamic_cast<vqEvaluationPersonalScene*>(scene->getUserObject());
    }
    // An item that is no CLCBase stays in the result as null, so an index here is also the index
    // in the list.
    std::vector<CLCBase*> rows(vqEvaluationPersonalScene* home) {
        std::vector<CLCBase*> found;
        CLCListView* list = home->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i)
            found.push_back(dynamic_cast<CLCBase*>(list->GetItemAt(i)));
        return found;
    }
    // The text of the named label in the first row of the key.
    std::string textOf(vqEvaluationPersonalScene* home, int key, const char* name) {
        for (CLCBase* row : rows(home)) {
            if (row && row->layoutOrder == key)
                if (auto* label = FindChildAs<CLCText>(row, name))
                    return label->GetDisplayText();
        }
        return "<none>";
    }
    // Every reply the screen asked for handled.
    void settleHome(vqEvaluationPersonalScene* home) {
        // A failed ASSERT returns from this helper only; the calling test carries on with the
        // failure recorded. The extra step gives the screen one more frame after its last reply.
        ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
        harness.step();
    }
    // The header is the first row of the list, with key -1.
    CLCBase* headerOf(vqEvaluationPersonalScene* home) {
        std::vector<CLCBase*> all = rows(home);
        return all.empty() ? nullptr : all.front();
    }
    // Keys in list order: -1 for the header, 0 for status rows, then 1 for the pupil, 2 for the
    // parents and 3 for the teachers. -100 marks an item that is no CLCBase and cannot be mistaken
    // for one of these.
    std::vector<int> keys(vqEvaluationPersonalScene* home) {
        std::vector<int> found;
        for (CLCBase* row : rows(home))
            found.push_back(row ? row->layoutOrder : -100);
        return found;
    }
    // Apples shown on each branch of the tree drawn, -1 for a hidden branch.
    std::vector<int> apples(vqEvaluationPersonalScene* home) {
        std::vector<int> shown;
        // Branches and apples are numbered from 1. The tree must hold all six of each under these
        // names, as the lookups are used without a null check.
        for (int i = 1; i <= 6; ++i) {
            CLCBase* branch = home->GetTree()->FindByName(("Button_branch" + std::to_string(i)).c_str());
            int count = 0;
            for (int j = 1; j <= 6; ++j)
                count += branch->FindByName(("Image_apple_" + std::to_string(j)).c_str())->isVisible() ? 1 : 0;
            // A visible branch without apples gives 0, which keeps it apart from a hidden one.
            shown.push_back(branch->isVisible() ? count : -1);
        }
        return shown;
    }
};

TEST_F(EvaluationHome, OpensWithHeaderTreeStatusAndTheScoresOfEachKindOfEvaluator) {
    servePupilHome();
    vqEvaluationPersonalScene* home = open();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(waitForRequestsTo("/evaluation/student/itemscore"));
    settleHome(home);
    // Zones first, then the total score, the items, the pupil and his item scores of the current term.
    std::vector<std::string> order;
    // Paths are kept in the order in which the server recorded them, repeats included.
    for (const auto& request : server.requests())
        order.push_back(request.path);
    ASSERT_GE(order.size(), 5u);
    // Gives the index of the first request to a path, or order.size() for a path never asked. A
    // missing "/evaluation/user/basic" therefore fails the second comparison below, since its
    // index would lie after the item scores.
    const auto at = [&](const std::string& path) { return std::find(order.begin(), order.end(), path) - order.begin(); };
    EXPECT_LT(at("/evaluation/evaluate/items"), at("/evaluation/user/basic"));
    EXPECT_LT(at("/evaluation/user/basic"), at("/evaluation/student/itemscore"));
    const auto scores = server.requestsTo("/evaluation/student/itemscore");
    EXPECT_EQ("3", scores.back().queryValue("grade"));
    EXPECT_EQ("0", scores.back().queryValue("term"));
    EXPECT_EQ("501", server.requestsTo("/evaluation/school/leftdays").back().queryValue("schoolid"));
    // Grade 3 grows the middle tree; apples are the six parts of each item's total.
    EXPECT_EQ(home->GetTree(), headerOf(home)->FindByName("Panel_tree_4"));
    // Branches 3, 4 and 6 are drawn but bear no apple, so they count 0 and not -1.
    EXPECT_EQ((std::vector<int>{6, 3, 0, 0, 6, 0}), apples(home));
    EXPECT_EQ(6u, home->GetItemPanels().size());
    // Header, the start and date rows, then the pupil, the parents and the teachers.
    EXPECT_EQ((std::vector<int>{-1, 0, 0, 1, 2, 3}), keys(home));
    // Rows 1 and 2 expect different values for Label_166, 41 and 38, so scores put under the wrong
    // evaluator would show.
    EXPECT_EQ("3", textOf(home, 2, "Label_163"));
    EXPECT_EQ("38", textOf(home, 2, "Label_166"));
    EXPECT_EQ("41", textOf(home, 1, "Label_166"));
    EXPECT_EQ(Rsc("evaluation_now"), textOf(home, -1, "Label_148"));
    // The items were stored with the login.
    EXPECT_NE(std::string::npos,
              std::string(GetSettingsDocumentServices().GetUserSettingsDocument()->getString("EvaluationType", ""))
                  .find("Citizenship"));
}

// Grades 2, 4 and 5 each name their tree. Grade 3 has Panel_tree_4 in the test above, where it has
// scores, but Panel_tree_9 here with an empty score list. The number of panels follows the items
// and not the six branches: eight scored items give eight panels.
TEST_F(EvaluationHome, TreesFollowTheGradeAndATermWithoutScoresShowsEveryItemAtZero) {
    struct Case {
        int grade;
        const char* tree;
        const char* scores;
        size_t panels;
    } cases[] = {
        {2, "Panel_tree_2", kItemScores, 6},
        {5, "Panel_tree_9", kItemScores, 6},
        {3, "Panel_tree_9", R"({"result":0,"data":[]})", 6},
        {4, "Panel_tree_4",
         R"({"result":0,"data":[{"id":1,"score":1,"total":1},{"id":2},{"id":3},{"id":4},{"id":5},{"id":6},{"id":7},{"id":8}]})", 8},
    };
    for (const Case& c : cases) {
        servePupilHome(c.grade, c.scores);
        vqEvaluationPersonalScene* home = open();
        ASSERT_NE(nullptr, home);
        settleHome(home);
        EXPECT_EQ(headerOf(home)->FindByName(c.tree), home->GetTree()) << c.grade;
        EXPECT_EQ(c.panels, home->GetItemPanels().size()) << c.grade;
        // Only the case with an empty data list is checked for its apples. All six branches are
        // then hidden, although the six item panels are still there.
        if (std::string(c.scores).find("[]") != std::string::npos) {
            EXPECT_EQ((std::vector<int>{-1, -1, -1, -1, -1, -1}), apples(home));
        }
        // Each round leaves the director as it found it, so the next open() does not stack its
        // home on this one.
        harness.director().popScene();
        harness.step();
    }
}

// The number of rows with key 0 carries the meaning. A pupil who has evaluated, or a period not
// yet begun, gives one row; a period begun without his evaluation gives two, even when the date
// cannot be read; a reply without data gives none.
TEST_F(EvaluationHome, StatusRowsSayWhetherThePeriodBeganAndWhoEvaluated) {
    struct Case {
        std::string leftDays;
        std::vector<int> keys;
        std::string statusText;
    } cases[] = {
        {R"({"result":0,"data":{"isbegin":true,"date":"2027-01-04 08:00:00","evaluated":true}})", {-1, 0, 1, 2, 3},
         Rsc("evaluation_student_waiting_evaluate")},
        {R"({"result":0,"data":{"isbegin":false,"leftdays":12}})", {-1, 0, 1, 2, 3}, Rsc("evaluation_left_days")},
        {R"({"result":0,"data":{"isbegin":true,"date":"not a date"}})", {-1, 0, 0, 1, 2, 3}, "<none>"},
        {R"({"result":0})", {-1, 1, 2, 3}, "<none>"},
    };
    for (const Case& c : cases) {
        servePupilHome();
        // Registered after servePupilHome, so that this is the reply in force when the scene asks.
        serve("GET", "/evaluation/school/leftdays", c.leftDays);
        vqEvaluationPersonalScene* home = open();
        ASSERT_NE(nullptr, home);
        settleHome(home);
        EXPECT_EQ(c.keys, keys(home)) << c.leftDays;
        // For the other cases the row keys alone are compared.
        if (c.statusText != "<none>") {
            EXPECT_EQ(c.statusText, textOf(home, 0, "Label_167")) << c.leftDays;
        }
        harness.director().popScene();
        harness.step();
    }
}

// Openers that know the status set it: (begun, pupil evaluated, viewer evaluated) by mode.
TEST_F(EvaluationHome, AGivenStatusChoosesTheRowWithoutAskingTheDaysLeft) {
    // The flags are weighed in order. Before the period begins, the days left are shown whatever
    // the other two say. Once it has begun, a pupil who has not evaluated comes first, even if the
    // viewer is done, and the text differs between mode 2 and mode 3. After that, the viewer gets
    // either the start button or the finished text.
    struct Case {
        bool begun;
        bool selfDone;
        bool viewerDone;
        int mode;
        const char* panel;
        std::string text;
    } cases[] = {
        {true, true, true, 2, "Label_167", Rsc("evaluation_finish_evaluate")},
        {true, true, false, 2, "Button_155", Rsc("evaluation_start_evaluate")},
        {true, true, false, 3, "Button_155", Rsc("evaluation_start_evaluate")},
        {true, false, false, 2, "Label_167", Rsc("evaluation_parent_let_student_evaluate")},
        {true, false, true, 3, "Label_167", Rsc("evaluation_teacher_let_student_evaluate")},
        {false, true, true, 2, "Label_175", ""},
    };
    for (const Case& c : cases) {
        servePupilHome();
        cocos2d::CCScene* scene = vqEvaluationPersonalScene::scene(c.mode, vqtest::kEvalPupil);
        auto* home = dynamic_cast<vqEvaluationPersonalScene*>(scene->getUserObject());
        // The status has to be set before the scene is pushed, which is why open() is not used
        // here. A home that knows its status does not ask for the days left, as the last line of
        // the test checks.
        home->SetStatus(c.begun, c.selfDone, c.viewerDone, 9);
        harness.director().pushScene(scene);
        harness.step();
        settleHome(home);
        std::vector<CLCBase*> status;
        // Exactly one status row may be drawn, unlike the start and date pair that a server reply
        // can give.
        for (CLCBase* row : rows(home))
            if (row->layoutOrder == 0)
                status.push_back(row);
        ASSERT_EQ(1u, status.size()) << c.text;
        CLCBase* shown = status[0]->FindByName(c.panel);
        ASSERT_NE(nullptr, shown) << c.text;
        // The expected control is either a button, whose text is its title, or a label. The button
        // cast is tried first because the static casts below hold only for a CLCText.
        if (auto* button = dynamic_cast<CLCButton*>(shown)) {
            EXPECT_EQ(c.text, button->title) << c.mode;
        } else if (!c.begun) {
            std::string days;
            // Formats the same 9 days that SetStatus was given, so the expectation follows the
            // shipped text.
            FormatRscString(&days, "@evaluation_left_days_count", 9);
            EXPECT_EQ(days, static_cast<CLCText*>(shown)->GetDisplayText());
        } else {
            EXPECT_EQ(c.text, static_cast<CLCText*>(shown)->GetDisplayText()) << c.mode;
            EXPECT_EQ(nullptr, status[0]->FindByName("Label_175"));
        }
        harness.director().popScene();
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo("/evaluation/school/leftdays").empty());
}

TEST_F(EvaluationHome, APupilWithoutASchoolGetsNoStatusRow) {
    servePupilHome();
    // The pupil's only zone has id 0, which counts as no school. Without a school there is nobody
    // to ask about the days left, so the list has no row with key 0.
    serve("GET", "/rest/user/2001/zone/school_class", R"({"result":0,"zone":[{"zone_id":0,"mode_form":300}]})");
    vqEvaluationPersonalScene* home = open();
    ASSERT_NE(nullptr, home);
    settleHome(home);
    EXPECT_TRUE(server.requestsTo("/evaluation/school/leftdays").empty());
    EXPECT_EQ((std::vector<int>{-1, 1, 2, 3}), keys(home));
}

TEST_F(EvaluationHome, StartOpensTheDetailsForThePupilsOwnGradeOnlyOnceItIsKnown) {
    servePupilHome(4);
    vqtest::CannedReply late = vqtest::jsonReply(R"({"result":0,"data":{"name":"Ada","grade":4}})");
    // Holding the pupil's record keeps the grade unknown while the zones and the status row
    // already arrive.
    late.holdUntilReleased = true;
    server.on("GET", "/evaluation/user/basic", late);
    serve("GET", "/evaluation/school/template", Template());
    vqEvaluationPersonalScene* home = open();
    ASSERT_NE(nullptr, home);
    // The start row comes with the zones, before the pupil's record.
    ASSERT_TRUE(harness.stepUntil([&] { return named("Button_155") != nullptr; }));
    click(dynamic_cast<CLCBase*>(named("Button_155")));
    // The early tap must do nothing: the home is still the running scene.
    EXPECT_EQ(home, harness.director().getRunningScene()->getUserObject());
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetShownGrade() == 4; }));
    settleHome(home);
    // The button is looked up again, so the tap does not depend on the row having survived the
    // pupil's record.
    click(dynamic_cast<CLCBase*>(named("Button_155")));
    harness.step();
    auto* details = dynamic_cast<vqTeacherEvaluationDetailsScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, details);
    // Mode 1 is the default of open(), handed on to the details. In this mode the pupil is his own
    // evaluator, so evaluatorId is his id, 2001.
    EXPECT_EQ(1, details->GetMode());
    EXPECT_EQ(4, details->GetParam().grade);
    EXPECT_EQ(501, details->GetParam().schoolId);
    EXPECT_EQ(2001, details->GetParam().evaluatorId);
    ASSERT_TRUE(waitForRequestsTo("/evaluation/school/template"));
    EXPECT_EQ("4", server.requestsTo("/evaluation/school/template").back().queryValue("grade"));
    ASSERT_TRUE(harness.stepUntil([&] { return details->GetManager()->templateLoaded; }));
}

// Picks two terms while both score replies are held, then lets both go at once.
TEST_F(EvaluationHome, AScoreReplyOfATermNoLongerShownIsDropped) {
    servePupilHome();
    vqEvaluationPersonalScene* home = open();
    ASSERT_NE(nullptr, home);
    settleHome(home);
    vqtest::CannedReply late = vqtest::jsonReply(kItemScores);
    late.holdUntilReleased = true;
    server.on("GET", "/evaluation/student/itemscore", late);
    ASSERT_TRUE(home->OnTermSelected(0, 2, 1, 2025));
    // Choosing the term already shown returns false.
    EXPECT_FALSE(home->OnTermSelected(0, 2, 1, 2025));
    ASSERT_TRUE(home->OnTermSelected(0, 1, 2, 2024));
    // The replies are still held here, so the tree and the term label follow the selection itself
    // and not the scores.
    EXPECT_EQ(headerOf(home)->FindByName("Panel_tree_2"), home->GetTree());
    EXPECT_EQ(Rsc("btntxt_common_grade1") + Rsc("evaluation_time_term2"), textOf(home, -1, "Label_148"));
    // Three requests: one from opening the home and one for each accepted selection.
    ASSERT_TRUE(waitForRequestsTo("/evaluation/student/itemscore", 3));
    const auto asked = server.requestsTo("/evaluation/student/itemscore");
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const vqtest::RecordedRequest& r) {
        return r.queryValue("year") == "2024" && r.queryValue("grade") == "1" && r.queryValue("term") == "2";
    }));
    server.release();
    settleHome(home);
    // Only the reply of the last request was drawn.
    EXPECT_EQ(6u, home->GetItemPanels().size());
}

// A tap marks the item panel of the same position, so branch 2 marks panel index 1, and hangs a
// child named "x5" on it. One panel at most is marked: a tap on another branch clears the first
// panel before its time is up.
TEST_F(EvaluationHome, ABranchTapCelebratesForAWhileAndNewScoresEndItFirst) {
    servePupilHome();
    vqEvaluationPersonalScene* home = open();
    ASSERT_NE(nullptr, home);
    settleHome(home);
    CLCBase* branch = home->GetTree()->FindByName("Button_branch2");
    ASSERT_NE(nullptr, branch);
    click(branch);
    ASSERT_NE(nullptr, home->GetCelebrated());
    EXPECT_EQ(home->GetItemPanels()[1], home->GetCelebrated());
    EXPECT_NE(nullptr, home->GetCelebrated()->FindByName("x5"));
    harness.advance(1.0f);
    click(home->GetTree()->FindByName("Button_branch1"));
    EXPECT_EQ(home->GetItemPanels()[0], home->GetCelebrated());
    EXPECT_EQ(nullptr, home->GetItemPanels()[1]->FindByName("x5"));
    // Two seconds have now passed since the first tap but only one since the second, so a
    // celebration that still runs shows that the second tap started its own time. It is over by
    // 1.8 seconds.
    harness.advance(1.0f);
    EXPECT_NE(nullptr, home->GetCelebrated());
    harness.advance(0.8f);
    EXPECT_EQ(nullptr, home->GetCelebrated());
    EXPECT_EQ(nullptr, home->GetItemPanels()[0]->FindByName("x5"));

    // Scores arriving while a celebration runs end it before the panels go.
    click(home->GetTree()->FindByName("Button_branch3"));
    ASSERT_NE(nullptr, home->GetCelebrated());
    ASSERT_TRUE(home->OnTermSelected(0, 0, 1, 0));
    ASSERT_TRUE(waitForRequestsTo("/evaluation/student/itemscore", 2));
    settleHome(home);
    EXPECT_EQ(nullptr, home->GetCelebrated());
    // Runs past the time at which the celebration would have ended by itself, so that a callback
    // left behind for the replaced panels would fire within the test.
    harness.advance(2.0f);
}

}  // namespace
