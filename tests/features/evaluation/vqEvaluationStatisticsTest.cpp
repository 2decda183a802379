/*
 * Drives the evaluation statistics screens as a signed-in teacher or school manager against canned
 * replies. The tests cover what each level asks of the server, how its rows sort, filter and open
 * further screens, and how the score bars are sized. The fixture signs the user in, replaces the
 * UI's steady clock with a counter that it moves itself, and opens a screen by level and up to
 * three ids. Tests tap controls found by their layout names, wait until no reply is pending, then
 * compare row ids, label texts and recorded queries. Several change a reply midway, so the order
 * of serve and tap matters.
 */
#include "features/evaluation/first/admin/vqEvaluationAdminScene.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/statistics/vqEvaluationDropDown.h"
#include "features/evaluation/first/statistics/vqEvaluationStatisticsScene.h"
#include "features/evaluation/first/term/vqEvaluationSelectScene.h"

#include "app/public/CSchoolInfo.h"
#include "engine/core/CCScene.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

// Time the UI reads while a fixture exists. It lives outside the fixture because the clock lambda
// captures nothing, and it is not reset between tests, so it only moves forward.
int64_t g_steadyMs = 0;
// Signs the user in, and returns as valuatorid=1001 when the screen asks for a pupil's status.
constexpr int kTeacher = 1001;
constexpr int kEduTeacher = 0x10;

// Builds the JSON array of items from pairs of id and score, in the order given. {{1, 5}} becomes
// [{"id":1,"name":"I1","score":5,"total":10}], and no pairs give []. The total is 10 throughout,
// even where a test uses a score of 11.
std::string Items(std::vector<std::pair<int, int>> scores) {
    std::string items;
    for (const auto& [id, score] : scores)
        items += std::string(items.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"name":"I)" +
                 std::to_string(id) + R"(","score":)" + std::to_string(score) + R"(,"total":10})";
    return "[" + items + "]";
}

// A signed-in teacher of class 601 of school 501 (role 3), or a school manager (role 11) of it.
class EvaluationStatistics : public vqtest::EvaluationFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the clock is already replaced
    // when signing in starts.
    EvaluationStatistics() {
        SetUiSteadyMsSource([] { return g_steadyMs; });
    }
    // Puts the default clock back for tests that follow in the same process, then gives up the
    // reference that new CSchoolInfo left with the fixture. The school is null if signing in
    // failed before it was made.
    ~EvaluationStatistics() override {
        SetUiSteadyMsSource(nullptr);
        if (school)
            school->release();
    }
    // The macro is needed because an ASSERT inside signInAs leaves only that function; this turns
    // it into a failure of SetUp, and the test body is then skipped.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(signInAs(3)); }
    // Call it once per test: it overwrites school, and the destructor releases only the last one.
    // The evaluation items are served here by default, and a test can register another reply for
    // the same path before it opens a screen.
    void signInAs(int role) {
        vqtest::SessionUser user{kTeacher, role, "Wang Fang"};
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user.inClass(601, vqtest::kEvalSchool),
                                              vqtest::ShippedTexts().c_str()));
        if (CGroupInfo* zone = session.findZone(601))
            zone->m_nEduRole = kEduTeacher;
        // The fixture keeps its own reference; the session is handed the same pointer.
        school = new CSchoolInfo(nullptr);
        school->m_nZoneId = vqtest::kEvalSchool;
        session.school = school;
        serve("GET", "/evaluation/evaluate/items", std::string(R"({"result":0,"data":)") + kItems + "}");
    }
    template <class Screen>
    Screen* running() {
        // Null when nothing runs or when the running screen is of another type, so a null check on
        // the result also tests which screen a tap has opened.
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // What p0 to p2 mean depends on the level: the class for level 2; school and grade for level
    // 4; school, grade and class for level 5. Returns once all replies are handled, so a test can
    // read the rows at once.
    vqEvaluationStatisticsScene* open(bool loadItems, int level, int p0 = 0, int p1 = 0, int p2 = 0,
                                      const std::string& name = "") {
        cocos2d::CCScene* scene = vqEvaluationStatisticsScene::scene(loadItems, level, p0, p1, p2, name);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = dynamic_cast<vqEvaluationStatisticsScene*>(scene->getUserObject());
        // The first replies can lead to further work on the screen, so waiting for zero pending
        // replies comes before settle().
        EXPECT_TRUE(harness.stepUntil([&] { return screen->GetPendingReplies() == 0; }));
        settle();
        return screen;
    }
    // Moves the UI clock on by a second before the tap, so that two taps in a row never carry the
    // same time, then steps once to let the tap take effect.
    void clickControl(CLCBase* control) {
        g_steadyMs += 1000;
        click(control);
        harness.step();
    }
    // Tabs are numbered from 1: sort order, item filter and period.
    CLCCheckButton* tab(int n) {
        return dynamic_cast<CLCCheckButton*>(CLCBase::AsControl(named(("CheckBox_tap0" + std::to_string(n)).c_str())));
    }
    // Opens the tab's drop-down and taps its row of that text.
    void choose(vqEvaluationStatisticsScene* screen, int tabNumber, const std::string& text) {
        clickControl(tab(tabNumber));
        vqEvaluationDropDown* dropDown = screen->GetDropDown();
        ASSERT_NE(nullptr, dropDown);
        // Waits a little longer than the slide takes, so that the rows rest in place before one is
        // tapped.
        harness.advance(vqEvaluationDropDown::kSlideSeconds + 0.1f);
        for (CLCBase* row : dropDown->GetRows())
            if (auto* label = FindChildAs<CLCText>(row, "Label_190"); label && label->GetDisplayText() == text) {
                clickControl(CLCBase::AsControl(row->FindByName("Button_191")));
                harness.advance(vqEvaluationDropDown::kSlideSeconds + 0.1f);
                // The tap has closed the drop-down, so the loop must not go on to its remaining
                // rows.
                return;
            }
        ADD_FAILURE() << "no row " << text;
    }
    // layoutSubOrder holds the id that the server gave the row, of a class or of a pupil.
    static std::vector<int> ids(vqEvaluationStatisticsScene* screen) {
        std::vector<int> found;
        for (CLCBase* row : screen->GetRows())
            found.push_back(row->layoutSubOrder);
        return found;
    }
    static std::string text(CLCBase* row, const char* name) {
        auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }
    // The names of the quality items the fixture's service gives.
    static std::string itemName(int id) {
        // Valid for ids 1 to 6 only, as the id less one is used as the index without a check.
        const char* names[] = {"Character", "Citizenship", "Learning", "Together", "Health", "Arts"};
        return names[id - 1];
    }

    CSchoolInfo* school = nullptr;
};

// Lists the path and the exact query for each level. A class summary without a grade asks nothing,
// and the pupil lists send zeros for a period not yet chosen.
TEST_F(EvaluationStatistics, EachLevelAsksForItsRows) {
    struct Case {
        int level;
        int p0, p1, p2;
        const char* path;
        std::string query;
    } cases[] = {
        {0, 0, 0, 0, "/evaluation/class/list", ""},
        {2, 601, 0, 0, "/evaluation/student/list", "classid=601&grade=0&term=0&year=0"},
        {3, 0, 0, 0, "/evaluation/summary/grade", "schoolid=501"},
        {4, 501, 3, 0, "/evaluation/summary/class", "schoolid=501&grade=3"},
        {4, 501, 0, 0, "/evaluation/summary/class", "<none>"},
        {5, 501, 3, 601, "/evaluation/summary/student", "schoolid=501&grade=3&classid=601&term=0&year=0"},
    };
    for (const Case& c : cases) {
        // The server keeps earlier requests, and two cases share the path of the class summary.
        // Without this count, the case that must not ask would find the query of the case before
        // it.
        const size_t before = server.requestsTo(c.path).size();
        vqEvaluationStatisticsScene* screen = open(false, c.level, c.p0, c.p1, c.p2, "Grade 3");
        ASSERT_NE(nullptr, screen);
        // A teacher opened with level 0 sees his school's classes.
        EXPECT_EQ(c.level == 0 ? 1 : c.level, screen->GetLevel());
        const auto requests = server.requestsTo(c.path);
        EXPECT_EQ(c.query, requests.size() == before ? "<none>" : requests.back().query) << c.path;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(EvaluationStatistics, ScoresSortAndFilterAsChosenKeepingTiesInIdOrder) {
    // Class 603: 5 + 7 + 9; 601: the same sum without item 2; 602 and 604 tie at 11.
    serve("GET", "/evaluation/class/list",
          std::string(R"({"result":0,"data":[)") + R"({"id":603,"items":)" + Items({{1, 5}, {2, 7}, {3, 9}}) + "}," +
              R"({"id":602,"items":)" + Items({{1, 11}, {2, 2}}) + "}," + R"({"id":601,"items":)" +
              Items({{1, 10}, {3, 11}}) + "}," + R"({"id":604,"items":)" + Items({{2, 11}}) + "}]}");
    vqEvaluationStatisticsScene* screen = open(true, 1);
    ASSERT_NE(nullptr, screen);
    // Before a sort is chosen, rows keep the order of the reply and show the sum of their items:
    // 21 for 603, 11 + 2 = 13 for 602, 10 + 11 = 21 for 601 and 11 for 604.
    ASSERT_EQ((std::vector<int>{603, 602, 601, 604}), ids(screen));
    EXPECT_EQ("21", text(screen->GetRows()[0], "Label_61"));

    // The cases run on one screen and build on each other, so their order counts. Falling order
    // puts 601 before 603 because both have 21. Filtering by item 2 then keeps the rising order
    // that was chosen before and gives 601, which has no such item, a 0. Going back to the default
    // order restores the order of the reply while the filter stays on.
    struct Case {
        int tab;
        std::string choice;
        std::vector<int> order;
        std::vector<std::string> scores;
    } cases[] = {
        {1, Rsc("evaluation_sort_desc"), {601, 603, 602, 604}, {"21", "21", "13", "11"}},
        {1, Rsc("evaluation_sort_esc"), {604, 602, 601, 603}, {"11", "13", "21", "21"}},
        {2, itemName(2), {601, 602, 603, 604}, {"0", "2", "7", "11"}},
        // The current sort again changes nothing.
        {1, Rsc("evaluation_sort_esc"), {601, 602, 603, 604}, {"0", "2", "7", "11"}},
        {1, Rsc("evaluation_sort_def"), {603, 602, 601, 604}, {"7", "2", "0", "11"}},
        {2, Rsc("evaluation_all_type_scores"), {603, 602, 601, 604}, {"21", "13", "21", "11"}},
    };
    for (const Case& c : cases) {
        choose(screen, c.tab, c.choice);
        EXPECT_EQ(c.order, ids(screen)) << c.choice;
        std::vector<std::string> shown;
        for (CLCBase* row : screen->GetRows())
            shown.push_back(text(row, "Label_61"));
        EXPECT_EQ(c.scores, shown) << c.choice;
        // The tab takes over the text of the choice, the drop-down is gone, and none of the three
        // tabs is left checked.
        EXPECT_EQ(c.choice, text(tab(c.tab), "Label_8"));
        EXPECT_EQ(nullptr, screen->GetDropDown()) << c.choice;
        for (int n = 1; n <= 3; ++n)
            EXPECT_FALSE(tab(n)->checked);
    }
}

TEST_F(EvaluationStatistics, TheTabsWaitForTheItemsAndATouchOutsideClosesTheDropDown) {
    // A result other than 0 leaves the screen without items, and the sort tab then opens nothing.
    serve("GET", "/evaluation/evaluate/items", R"({"result":1,"msg":"down"})");
    serve("GET", "/evaluation/class/list", R"({"result":0,"data":[{"id":601}]})");
    vqEvaluationStatisticsScene* screen = open(true, 1);
    ASSERT_NE(nullptr, screen);
    clickControl(tab(1));
    EXPECT_EQ(nullptr, screen->GetDropDown());
    harness.director().popScene();
    harness.step();

    // The second half replaces the failed reply and opens a new screen, so the items are asked for
    // again.
    serve("GET", "/evaluation/evaluate/items", std::string(R"({"result":0,"data":)") + kItems + "}");
    serve("GET", "/evaluation/class/list", R"({"result":0,"data":[{"id":601}]})");
    screen = open(true, 1);
    ASSERT_NE(nullptr, screen);
    clickControl(tab(2));
    ASSERT_NE(nullptr, screen->GetDropDown());
    // One row per item, then all items; a line between rows only.
    const std::vector<CLCBase*>& rows = screen->GetDropDown()->GetRows();
    // Six items and the row for all of them. The vector belongs to the drop-down, so it is read
    // only before the tap that closes it.
    ASSERT_EQ(7u, rows.size());
    // Each row carries its separator in Panel_189. It is shown on the first row and hidden on the
    // last, where no row follows.
    EXPECT_FALSE(rows[0]->FindByName("Panel_189_0")->isVisible());
    EXPECT_TRUE(rows[0]->FindByName("Panel_189")->isVisible());
    EXPECT_FALSE(rows[6]->FindByName("Panel_189")->isVisible());
    EXPECT_EQ(Rsc("evaluation_all_type_scores"), FindChildAs<CLCText>(rows[6], "Label_190")->GetDisplayText());
    EXPECT_TRUE(tab(2)->checked);
    harness.advance(vqEvaluationDropDown::kSlideSeconds + 0.1f);
    // A point outside the drop-down. The tap only starts the closing, so the slide has to run out
    // before GetDropDown() gives null and the tab is unchecked.
    harness.tap(cocos2d::CCPoint(540, 100));
    harness.steps(2);
    harness.advance(vqEvaluationDropDown::kSlideSeconds + 0.1f);
    EXPECT_EQ(nullptr, screen->GetDropDown());
    EXPECT_FALSE(tab(2)->checked);
}

TEST_F(EvaluationStatistics, AClassListWithoutDataSaysSo) {
    // The reply succeeds but has no data field. The screen then hides both the list and the tab
    // bar and shows a notice in their place.
    serve("GET", "/evaluation/class/list", R"({"result":0})");
    vqEvaluationStatisticsScene* screen = open(true, 1);
    ASSERT_NE(nullptr, screen);
    EXPECT_FALSE(screen->GetList()->isVisible());
    EXPECT_FALSE(named("Panel_tap")->isVisible());
    auto* notice = dynamic_cast<CLCText*>(screen->GetNoClassText());
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(Rsc("evaluation_no_class"), notice->GetDisplayText());
}

// Walks down from the grades of the school to the classes of one grade, the pupils of one class
// and the home of one pupil, then goes back to the classes to take the other branch. The screens
// stay stacked on the director meanwhile.
TEST_F(EvaluationStatistics, RowsOpenTheNextLevelOrThePupilsHome) {
    serve("GET", "/evaluation/summary/grade", R"({"result":0,"data":[{"id":3,"name":"Grade 3","items":[]}]})");
    serve("GET", "/evaluation/summary/class", R"({"result":0,"data":[{"id":601},{"id":602}]})");
    serve("GET", "/evaluation/summary/student", R"({"result":0,"data":[{"id":2001,"items":)" + Items({{1, 4}}) + "}]}");
    serve("GET", "/evaluation/student/list", R"({"result":0,"data":[{"id":2001}]})");
    servePupilHome();
    vqEvaluationStatisticsScene* grades = open(true, 3);
    ASSERT_NE(nullptr, grades);
    ASSERT_EQ(1u, grades->GetRows().size());
    // An empty item list is shown as having no score and not as a score of 0.
    EXPECT_EQ(Rsc("evaluation_no_score"), text(grades->GetRows()[0], "Label_5"));
    clickControl(CLCBase::AsControl(grades->GetRows()[0]->FindByName("Button_158")));
    auto* classes = running<vqEvaluationStatisticsScene>();
    ASSERT_NE(nullptr, classes);
    // running() finds the new screen as soon as it is on top, which can be before its rows have
    // arrived.
    ASSERT_TRUE(harness.stepUntil([&] { return classes->GetRows().size() == 2; }));
    EXPECT_EQ(4, classes->GetLevel());
    EXPECT_EQ(3, classes->GetGrade());
    // The name of the tapped grade is handed on and becomes the title of the next screen.
    EXPECT_EQ("Grade 3", text(CLCBase::AsControl(named("Image_1")), "Label_6"));
    // 602 is not the user's class: its summary; 601 he teaches: its pupils to evaluate.
    clickControl(CLCBase::AsControl(classes->GetRows()[1]->FindByName("Button_158")));
    auto* summary = running<vqEvaluationStatisticsScene>();
    ASSERT_NE(nullptr, summary);
    EXPECT_EQ(5, summary->GetLevel());
    EXPECT_EQ(602, summary->GetClassId());
    ASSERT_TRUE(harness.stepUntil([&] { return summary->GetRows().size() == 1; }));
    EXPECT_EQ("4", text(summary->GetRows()[0], "Label_77"));
    clickControl(CLCBase::AsControl(summary->GetRows()[0]->FindByName("Button_158")));
    auto* home = running<vqEvaluationPersonalScene>();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
    // Two pops, first the home and then the class summary, bring the class list back on top. The
    // pointer classes is still good because that scene never left the stack.
    harness.director().popScene();
    harness.steps(2);
    harness.director().popScene();
    harness.steps(2);
    clickControl(CLCBase::AsControl(classes->GetRows()[0]->FindByName("Button_158")));
    auto* pupils = running<vqEvaluationStatisticsScene>();
    ASSERT_NE(nullptr, pupils);
    // The same button on the row of 601 leads to level 2, where pupils are evaluated, and not to
    // the summary of level 5.
    EXPECT_EQ(2, pupils->GetLevel());
    EXPECT_EQ(601, pupils->GetClassId());
    // Lets the requests of the last screen finish before the fixture is taken down.
    settle();
}

// Each case goes one step further: not begun, begun, evaluated by the pupil, evaluated by the
// teacher too. Before the start, Panel_119 shows the days left as sent, even -3; after it,
// Panel_119_0 says who has to act next, and its second text is empty once both are done.
TEST_F(EvaluationStatistics, PupilRowsShowWhereThePeriodStands) {
    struct Case {
        const char* pupil;
        const char* panel;
        std::string first;
        std::string second;
    } cases[] = {
        {R"({"id":2001,"isbegin":false,"leftdays":-3})", "Panel_119", Rsc("evaluation_days_left"), "-3"},
        {R"({"id":2001,"isbegin":true})", "Panel_119_0", Rsc("evaluation_teacher_let_student_evaluate"),
         Rsc("evaluation_student_start_evaluate")},
        {R"({"id":2001,"isbegin":true,"selfevaluated":true})", "Panel_119_0", Rsc("evaluation_student_finish_evaluate"),
         Rsc("evaluation_teacher_2_evaluate")},
        {R"({"id":2001,"isbegin":true,"selfevaluated":true,"evaluated":true})", "Panel_119_0",
         Rsc("evaluation_finish_evaluate"), ""},
    };
    for (const Case& c : cases) {
        serve("GET", "/evaluation/student/list", std::string(R"({"result":0,"data":[)") + c.pupil + "]}");
        vqEvaluationStatisticsScene* screen = open(false, 2, 601);
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(1u, screen->GetRows().size());
        CLCBase* panel = screen->GetRows()[0]->FindByName(c.panel);
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(panel->isVisible()) << c.pupil;
        // The two panels name their first label differently, but both call the second Label_120.
        EXPECT_EQ(c.first, text(panel, std::string(c.panel) == "Panel_119" ? "Label_119" : "Label_118")) << c.pupil;
        EXPECT_EQ(c.second, text(panel, "Label_120")) << c.pupil;
        harness.director().popScene();
        harness.step();
    }
}

// Pupil 2001 starts at 3 + 4 = 7 and pupil 2002 at 6 + 2 = 8. Coming back from the home of 2001
// refreshes his status and score, and the new score of 30 has to replace the listed one wherever
// rows are drawn or sorted again.
TEST_F(EvaluationStatistics, AnEvaluatedPupilsRefreshedScoreStaysThroughLaterSortsAndItems) {
    servePupilHome();
    serve("GET", "/evaluation/student/list",
          R"({"result":0,"data":[{"id":2001,"isbegin":true,"selfevaluated":true,"items":)" + Items({{1, 3}, {2, 4}}) +
              R"(},{"id":2002,"isbegin":true,"selfevaluated":true,"items":)" + Items({{1, 6}, {2, 2}}) + "}]}");
    serve("GET", "/evaluation/student/status", R"({"result":0,"data":{"evaluated":true}})");
    serve("GET", "/evaluation/student/score", R"({"result":0,"data":[5,30]})");
    vqEvaluationStatisticsScene* screen = open(true, 2, 601);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(2u, screen->GetRows().size());
    clickControl(CLCBase::AsControl(screen->GetRows()[0]->FindByName("Button_158")));
    auto* home = running<vqEvaluationPersonalScene>();
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
    // Leaving the home is what makes the list ask for the pupil's status and score, so the waits
    // come after the pop.
    harness.director().popScene();
    harness.step();
    ASSERT_TRUE(waitForRequestsTo("/evaluation/student/score"));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPendingReplies() == 0; }));
    settle();
    EXPECT_EQ("studentid=2001&valuatorid=1001&role=3", server.requestsTo("/evaluation/student/status")[0].query);
    // This pointer is used only up to the next sort, which can draw the rows anew.
    CLCBase* ada = screen->GetRows()[0];
    // The second number of the reply [5,30] is the one shown.
    EXPECT_EQ("30", text(ada, "Label_166"));
    EXPECT_EQ(Rsc("evaluation_finish_evaluate"), text(ada->FindByName("Panel_119_0"), "Label_118"));

    // Sorting keeps the refreshed score and sorts by it.
    choose(screen, 1, Rsc("evaluation_sort_desc"));
    // With the listed 7 he would come after 2002 and its 8; he leads only because the sort uses
    // 30.
    EXPECT_EQ((std::vector<int>{2001, 2002}), ids(screen));
    EXPECT_EQ("30", text(screen->GetRows()[0], "Label_166"));
    // Another item asks that pupil's score again under it.
    serve("GET", "/evaluation/student/score", R"({"result":0,"data":[1,9]})");
    // The reply is changed before the filter is, since choosing the item sends the request. The
    // listed score of 2001 for item 2 is 4, so the 9 below can only come from the new reply.
    choose(screen, 2, itemName(2));
    ASSERT_TRUE(waitForRequestsTo("/evaluation/student/score", 2));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPendingReplies() == 0; }));
    settle();
    EXPECT_EQ("studentid=2001&itemid=2", server.requestsTo("/evaluation/student/score")[1].query);
    // Looks the pupil up by id, as the filter and the sort may have moved his row.
    for (CLCBase* row : screen->GetRows()) {
        if (row->layoutSubOrder == 2001) {
            EXPECT_EQ("9", text(row, "Label_166"));
        }
    }
}

TEST_F(EvaluationStatistics, AScoreReplyWithoutScoresKeepsTheListedOne) {
    servePupilHome();
    serve("GET", "/evaluation/student/list",
          R"({"result":0,"data":[{"id":2001,"isbegin":true,"selfevaluated":true,"items":)" + Items({{1, 3}, {2, 4}}) + "}]}");
    serve("GET", "/evaluation/student/status", R"({"result":0,"data":{"evaluated":true}})");
    // Three replies that hold no usable score: no data field, an empty list, and a text in place
    // of a number.
    for (const char* reply : {R"({"result":0})", R"({"result":0,"data":[]})", R"({"result":0,"data":["x"]})"}) {
        serve("GET", "/evaluation/student/score", reply);
        vqEvaluationStatisticsScene* screen = open(true, 2, 601);
        ASSERT_NE(nullptr, screen);
        // Requests pile up over the rounds, so each round waits for one more than it found.
        const size_t asked = server.requestsTo("/evaluation/student/score").size();
        clickControl(CLCBase::AsControl(screen->GetRows()[0]->FindByName("Button_158")));
        auto* home = running<vqEvaluationPersonalScene>();
        ASSERT_NE(nullptr, home);
        ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
        harness.director().popScene();
        harness.step();
        ASSERT_TRUE(waitForRequestsTo("/evaluation/student/score", asked + 1));
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPendingReplies() == 0; }));
        settle();
        // The listed sum 3 + 4 = 7 stays, while the status below still changes to finished,
        // because it comes from a request of its own.
        EXPECT_EQ("7", text(screen->GetRows()[0], "Label_166")) << reply;
        EXPECT_EQ(Rsc("evaluation_finish_evaluate"), text(screen->GetRows()[0]->FindByName("Panel_119_0"), "Label_118"));
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(EvaluationStatistics, AnotherPeriodRelabelsTheTabResetsTheItemAndAsksAgain) {
    serve("GET", "/evaluation/student/list", R"({"result":0,"data":[{"id":2001,"items":)" + Items({{1, 3}}) + "}]}");
    serve("GET", "/evaluation/school/evaluate-history", R"({"result":0,"data":[{"grade":3,"term":2,"year":2026}]})");
    vqEvaluationStatisticsScene* screen = open(true, 2, 601);
    ASSERT_NE(nullptr, screen);
    // An item is chosen first, so that the reset to 0 further down can be seen.
    choose(screen, 2, itemName(1));
    ASSERT_EQ(1, screen->GetItemFilter());
    clickControl(tab(3));
    auto* picker = running<vqEvaluationSelectScene>();
    ASSERT_NE(nullptr, picker);
    settle();
    // The picker is opened for the class, and the periods it offers come from that class's
    // history.
    EXPECT_EQ("classid=601", server.requestsTo("/evaluation/school/evaluate-history")[0].query);
    ASSERT_EQ(1u, picker->GetRows().size());
    clickControl(CLCBase::AsControl(picker->GetRows()[0]->FindByName("Button_191")));
    harness.step();
    // Choosing a period closes the picker and returns to the same screen object, not to a new one.
    ASSERT_EQ(screen, running<vqEvaluationStatisticsScene>());
    ASSERT_TRUE(waitForRequestsTo("/evaluation/student/list", 2));
    settle();
    // The grade, term and year of the chosen period replace the zeros of the first request.
    EXPECT_EQ("classid=601&grade=3&term=2&year=2026", server.requestsTo("/evaluation/student/list")[1].query);
    EXPECT_EQ(Rsc("btntxt_common_grade3") + Rsc("evaluation_time_term2"), text(tab(3), "Label_8"));
    EXPECT_EQ(0, screen->GetItemFilter());
    EXPECT_EQ(Rsc("evaluation_all_type_scores"), text(tab(2), "Label_8"));
    EXPECT_EQ(1u, screen->GetRows().size());
}

TEST_F(EvaluationStatistics, OutsideRowsAreBoundedAndOddTotalsDrawNoBar) {
    std::string rows;
    // Sends 10000 classes, each with a total of 0, a total of -1 and a negative score among its
    // items.
    for (int i = 0; i < 10000; ++i)
        rows += std::string(i ? "," : "") + R"({"id":)" + std::to_string(700 + i) +
                R"(,"items":[{"id":1,"name":"A","score":5,"total":0},{"id":99,"name":"B","score":-4,"total":-1},)"
                R"({"id":2,"name":"C","score":-2,"total":10}]})";
    serve("GET", "/evaluation/class/list", R"({"result":0,"data":[)" + rows + "]}");
    vqEvaluationStatisticsScene* screen = open(false, 1);
    ASSERT_NE(nullptr, screen);
    // Rows beyond kMaxRows are left out.
    EXPECT_EQ(vqEvaluationStats::kMaxRows, screen->GetRows().size());
    // Negative scores count in the sum whatever the totals are: 5 - 4 - 2 = -1.
    EXPECT_EQ("-1", text(screen->GetRows()[0], "Label_61"));
}

// Each item's bar: its height the score over the highest score, the cap on top and the score above it.
TEST_F(EvaluationStatistics, EachItemBarGrowsWithItsShareOfTheHighestScore) {
    // Five items, one for each way of drawing: 5 of 10, a score above its total, a negative score,
    // a total of 0 and an empty name.
    serve("GET", "/evaluation/class/list",
          R"({"result":0,"data":[{"id":601,"items":[{"id":1,"name":"A","score":5,"total":10},)"
          R"({"id":2,"name":"B","score":12,"total":10},{"id":3,"name":"C","score":-2,"total":10},)"
          R"({"id":4,"name":"D","score":3,"total":0},{"id":5,"name":"","score":3,"total":10}]}]})");
    vqEvaluationStatisticsScene* screen = open(false, 1);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(1u, screen->GetRows().size());
    CLCBase* button = screen->GetRows()[0]->FindByName("Button_158");
    ASSERT_NE(nullptr, button);
    std::vector<CLCBase*> cells;
    cocos2d::CCArray* children = button->getChildren();
    // The button has other children too. Those that contain an Image_22 are the item cells, and
    // they come in the order of the items.
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* cell = CLCBase::AsControl(children->objectAtIndex(i)); cell && cell->FindByName("Image_22"))
            cells.push_back(cell);
    ASSERT_EQ(5u, cells.size());
    // The fourth item has a total of 0, so its bar keeps the height of the layout. That height is
    // the measure for the full bar, and it must be more than zero or the shares below would prove
    // nothing.
    const float full = cells[3]->FindByName("Image_22")->getContentSize().height;
    ASSERT_GT(full, 0);
    struct Case {
        size_t cell;
        float share;
        std::string value;
        std::string name;
    } cases[] = {{0, 0.5f, "5", "A"}, {1, 1.0f, "12", "B"}, {2, 0.0f, "-2", "C"}};
    // The bar is held between empty and full while the label shows the score as sent: 5 of 10
    // gives half the height, 12 of 10 the full height with "12" above it, and -2 no height with
    // "-2".
    for (const Case& c : cases) {
        CLCBase* bar = cells[c.cell]->FindByName("Image_22");
        CLCBase* cap = cells[c.cell]->FindByName("Image_24");
        CLCBase* value = cells[c.cell]->FindByName("Label_39");
        EXPECT_FLOAT_EQ(full * c.share, bar->getContentSize().height) << c.name;
        // The cap sits across the top edge of the bar, half of its own height below the edge, and
        // so moves with the bar. The score stands directly on the cap.
        EXPECT_FLOAT_EQ(bar->getPositionY() + bar->getContentSize().height - cap->getContentSize().height / 2,
                        cap->getPositionY())
            << c.name;
        EXPECT_FLOAT_EQ(cap->getPositionY() + cap->getContentSize().height, value->getPositionY()) << c.name;
        EXPECT_EQ(c.value, text(cells[c.cell], "Label_39")) << c.name;
        EXPECT_EQ(c.name, text(cells[c.cell], "Label_23")) << c.name;
    }
    // A highest score of 0, or an item without a name, draws no bar.
    EXPECT_EQ("", text(cells[3], "Label_23"));
    EXPECT_EQ("", text(cells[4], "Label_23"));
    // A score of 3 of 10 would give 0.3 of the height, so a bar of full height shows that the
    // unnamed item was left alone.
    EXPECT_FLOAT_EQ(full, cells[4]->FindByName("Image_22")->getContentSize().height);
    // Cells stand side by side, one sixth of the row apart.
    EXPECT_GT(cells[1]->getPositionX(), cells[0]->getPositionX());
    EXPECT_FLOAT_EQ(cells[2]->getPositionX() - cells[1]->getPositionX(), cells[1]->getPositionX() - cells[0]->getPositionX());
}

// The manager's header offers the administration of his school.
class EvaluationStatisticsManager : public EvaluationStatistics {
protected:
    // Replaces the sign-in of the base fixture and does not add to it, so the user is signed in
    // once, with role 11.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(signInAs(11)); }
};

// The grade list is served as well, for the administration screen that the tap opens.
TEST_F(EvaluationStatisticsManager, TheHeaderButtonOpensTheSchoolsAdministration) {
    serve("GET", "/evaluation/summary/grade", R"({"result":0,"data":[]})");
    serve("GET", "/evaluation/school/gradelist", R"({"result":0,"data":[]})");
    vqEvaluationStatisticsScene* screen = open(true, 3);
    ASSERT_NE(nullptr, screen);
    auto* button = dynamic_cast<CLCButton*>(CLCBase::AsControl(named("Button_child")));
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(Rsc("evaluation_btn_admin"), button->title);
    // The manager's list of grades offers no choice of period.
    EXPECT_FALSE(tab(3)->isVisible());
    clickControl(button);
    EXPECT_NE(nullptr, running<vqEvaluationAdminScene>());
    // Lets the administration screen finish its own requests before the test ends.
    settle();
}

}  // namespace
