/*
 * Runs the assessment list and detail screens of a signed-in pupil against a fake HTTP server and
 * reads the results back from the node tree. The two handlers build their replies from the
 * fixture's `entries` and `detail` strings when a request comes in, so a test sets these before it
 * opens the screen that asks. Control goes from `openList()` through a tap on the first row in
 * `openDetail()` to the tabs, whose content `visibleCells()` turns into one comparable string.
 * List, detail and test share one `student` object, which keeps the loaded records.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentListScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace {

using Detail = vqForeignTeacherAssessmentDetailScene;

// Short stand-alone texts with a `%d` make the titles easy to check: a comprehension score of 80
// becomes "C 80" and a total of 72 becomes "72 pts".
constexpr const char* kTexts = R"({"RscStrings":{"foreign_teacher_assessment_title_comprehension":"C %d",
  "foreign_teacher_assessment_title_pronunciation":"P %d","foreign_teacher_assessment_title_vocabulary":"V %d",
  "foreign_teacher_assessment_title_grammar":"G %d","foreign_teacher_assessment_title_fluency":"F %d",
  "foreign_teacher_assessment_title_good_points":"Good","foreign_teacher_assessment_title_need_to_improve":"Improve",
  "foreign_teacher_assessment_title_progress_plan":"Plan","foreign_teacher_assessment_total_point":"%d pts"}})";

// A null parent, a missing node and a control of another type all give "(none)", so a wrong name
// fails as a text mismatch and not as a crash.
std::string Text(cocos2d::CCNode* parent, const char* name) {
    auto* text = parent ? dynamic_cast<CLCText*>(CLCBase::AsControl(vqtest::FindNamed(parent, name))) : nullptr;
    return text ? text->text : "(none)";
}

// A missing node counts as not shown. The visibility is the node's own flag, so a hidden ancestor
// isn't noticed.
bool Shown(cocos2d::CCNode* parent, const char* name) {
    cocos2d::CCNode* node = parent ? vqtest::FindNamed(parent, name) : nullptr;
    return node != nullptr && node->isVisible();
}

class ForeignTeacherAssessments : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/ftoto/assessments", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":1,"entries":[)" + entries + "]}}");
        });
        server.on("GET", "/ftoto/assessment", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"code":1000,"data":)" + detail + "}");
        });
        // A fatal failure inside the helper would return from the helper alone; this wrapper ends
        // `SetUp()` as well, before the rest relies on a started app.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        // Any id that stands for a signed-in student will do; one test replaces it with -1 to get
        // a list that asks nothing.
        student->id = 42;
        runScene();
    }
    // The error texts are shared by the whole process, so they are emptied to keep one test from
    // affecting the next.
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    // Just id and level vary. The fixed date reappears in the row as "2024-3-5 18:30", without
    // leading zeros and seconds, and the total as "72 pts" in the detail's header.
    static std::string Entry(int id, int level) {
        return "{\"id\":" + std::to_string(id) + ",\"teacher\":{\"id\":5,\"nickname\":\"Ann\"},"
               "\"create_time\":\"2024-03-05 18:30:00\",\"level\":" + std::to_string(level) + ",\"total\":72}";
    }
    vqForeignTeacherAssessmentListScene* openList() {
        auto* list = vqForeignTeacherAssessmentListScene::create();
        if (list == nullptr)
            return nullptr;
        // The list works on the fixture's own student, which is how a test can change the id
        // beforehand and reach `assessments` afterwards.
        list->student.reset(student.get());
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(list));
        settle();
        return list;
    }
    void settle() {
        // If the waiting box isn't up yet, `stepUntil` would end at once, so two frames run first.
        // The last two let the screen take in the reply.
        harness.steps(2);
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    template <class T>
    T* running() {
        // Null when the screen on top is of another type, so it also serves as a check of which
        // screen is running.
        return dynamic_cast<T*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    CLCListView* list(const char* name) { return dynamic_cast<CLCListView*>(CLCBase::AsControl(named(name))); }
    // The visible cells of the detail as "<type>" or "<type>:<label text>".
    std::string visibleCells() {
        CLCListView* view = list("ListView_41");
        std::string out;
        for (int i = 0; view != nullptr && i < view->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<Detail::Cell*>(view->GetCellAt(i));
            // The cells of all tabs live in one list and are hidden or shown, not removed, so the
            // hidden ones have to be skipped here.
            if (cell == nullptr || view->listView->IsCellHidden(cell))
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(cell->type);
            if (cell->type == Detail::kText)
                out += ":" + cell->text;
        }
        return out;
    }
    Detail* openDetail() {
        CLCListView* rows = list("ListView_11");
        // The rows exist only after the list's reply, and one more frame passes before the first
        // of them is tapped.
        harness.stepUntil([&] { return rows->GetCellCount() > 0; });
        harness.step();
        tap(rows->GetItemAt(0));
        settle();
        return running<Detail>();
    }

    std::mutex mutex;
    std::string entries;
    // Pronunciation, vocabulary and grammar are left out and the fluency description is empty, so
    // just one of the five areas has a text, and just one of the three remarks.
    std::string detail = R"({"comprehension":80,"comprehension_desc":{"desc":"Listens"},"fluency":70,"fluency_desc":{},
      "good_points":"","need_to_improve":"","progress_plan":"Read daily"})";
    // Declared before `app` so that it is destroyed after it and outlives the application that
    // sends it requests.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CForeignTeacherStudentInfo> student = [] {
        CForeignTeacherStudentInfo* made = CForeignTeacherStudentInfo::Create();
        // `held` takes its own reference before `release()` gives up the one from `Create()`; in
        // the opposite order the object could be destroyed in between.
        cocos2d::CCRetained<CForeignTeacherStudentInfo> held(made);
        made->release();
        return held;
    }();
};

// Each row shows the date, the level and exactly the badge of its level.
TEST_F(ForeignTeacherAssessments, ARowShowsExactlyTheBadgeOfItsLevel) {
    // The pairs 3/4, 6/7, 12/13 and 15/16 lie on either side of a change of badge. The values -5
    // and 200 show that the lowest and highest badge also serve levels far outside.
    const struct {
        int level;
        const char* badge;
    } cases[] = {{-5, "Image_31"}, {3, "Image_31"}, {4, "Image_32"}, {6, "Image_32"}, {7, "Image_33"},
                 {12, "Image_34"}, {13, "Image_35"}, {15, "Image_35"}, {16, "Image_36"}, {200, "Image_36"}};
    for (size_t i = 0; i < std::size(cases); ++i)
        entries += (i ? "," : "") + Entry(static_cast<int>(i + 1), cases[i].level);
    ASSERT_NE(openList(), nullptr);
    CLCListView* rows = list("ListView_11");
    ASSERT_TRUE(harness.stepUntil([&] { return rows->GetCellCount() == static_cast<int>(std::size(cases)); }));
    EXPECT_FALSE(Shown(named("root"), "Panel_5"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].level);
        // Scrolls to the row and runs a frame before reading it, so the check doesn't depend on
        // how many rows fit on the screen.
        rows->listView->EnsureIndexVisible(static_cast<int>(i));
        harness.step();
        cocos2d::CCNode* row = rows->GetItemAt(static_cast<int>(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row, "Label_35"), std::to_string(cases[i].level));
        EXPECT_EQ(Text(row, "Label_23_0_2"), "2024-3-5 18:30");
        EXPECT_EQ(Text(row, "_UserNickName"), "Ann");
        // Counting over all six badges catches a second one left visible, which the check of the
        // expected badge alone would miss.
        int shown = 0;
        for (const char* badge : {"Image_31", "Image_32", "Image_33", "Image_34", "Image_35", "Image_36"}) {
            shown += Shown(row, badge) ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(Shown(row, cases[i].badge));
    }
}

// Without a signed-in student nothing is asked and the empty panel stays.
TEST_F(ForeignTeacherAssessments, WithoutASignedInStudentNothingIsAsked) {
    // Has to come before `openList()`, since the list decides on opening whether to ask.
    student->id = -1;
    ASSERT_NE(openList(), nullptr);
    EXPECT_TRUE(server.requestsTo("/ftoto/assessments").empty());
    EXPECT_TRUE(Shown(named("root"), "Panel_5"));
    EXPECT_FALSE(list("ListView_11")->isVisible());
}

// The detail asks once a record: the overview (header with the header badge, note, scores), the five areas
// with spacers between them, and remarks of only a progress plan: one title and its text, no spacer. The
// chosen tab changes nothing; the remark tab without remarks shows the empty panel.
TEST_F(ForeignTeacherAssessments, TheDetailBuildsItsThreeTabsOnce) {
    entries = Entry(1, 3);
    vqForeignTeacherAssessmentListScene* listScreen = openList();
    ASSERT_NE(listScreen, nullptr);
    Detail* shown = openDetail();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(server.requestsTo("/ftoto/assessment").size(), 1u);
    EXPECT_EQ(visibleCells(), "0 1 2");
    cocos2d::CCNode* header = list("ListView_41")->GetItemAt(0);
    // In the header this badge is named `Image_31_0`, unlike in the list row, where level 3 shows
    // `Image_31`.
    EXPECT_TRUE(Shown(header, "Image_31_0"));
    EXPECT_FALSE(Shown(header, "Image_32"));
    EXPECT_EQ(Text(header, "Label_23"), "L3");
    EXPECT_EQ(Text(header, "Label_23_0_2_3_0_2"), "72 pts");
    tap("CheckBox_21");
    EXPECT_EQ(visibleCells(), "0 1 2") << "the chosen tab changes nothing";

    auto caption = [&](const char* tab) {
        return static_cast<CLCText*>(CLCBase::AsControl(vqtest::FindNamed(named(tab), "Label_54")))->textColor;
    };
    // Both colours are read while the first tab is chosen; after the tap on another tab the two
    // captions must have swapped them.
    const cocos2d::ccColor3B chosen = caption("CheckBox_21");
    const cocos2d::ccColor3B other = caption("CheckBox_21_0_0");
    tap("CheckBox_21_0_0");
    // Type 5 is a title, 6 its text and 4 a spacer: five pairs with four spacers between them.
    // Areas without a description keep their pair, with an empty text after the colon.
    EXPECT_EQ(visibleCells(), "5 6:Listens 4 5 6: 4 5 6: 4 5 6: 4 5 6:");
    EXPECT_EQ(caption("CheckBox_21_0_0").r, chosen.r) << "the chosen tab's caption takes the chosen colour";
    EXPECT_EQ(caption("CheckBox_21").r, other.r);
    // A lower bound, not an exact count, because the titles of the remarks are kept in the same
    // vector: its last entry is "Plan".
    ASSERT_GE(shown->sectionTitles.size(), 5u);
    EXPECT_EQ(shown->sectionTitles[0], "C 80");
    EXPECT_EQ(shown->sectionTitles[4], "F 70");
    tap("CheckBox_21_0_2");
    // Unlike the areas, an empty remark gets neither title nor text, so a single pair is left and
    // no spacer is needed.
    EXPECT_EQ(visibleCells(), "5 6:Read daily");
    EXPECT_EQ(shown->sectionTitles.back(), "Plan");
    EXPECT_FALSE(Shown(named("root"), "Panel_5"));

    cocos2d::CCDirector::sharedDirector()->popScene();
    settle();
    // The server would now answer with empty remarks. If the record were asked again, the remark
    // tab would be empty, so the unchanged cells below show that the loaded one is used.
    detail = R"({"good_points":"","need_to_improve":"","progress_plan":""})";
    ASSERT_EQ(running<vqForeignTeacherAssessmentListScene>(), listScreen);
    // Opens the detail directly with the record already held by the student, without going through
    // a row.
    Detail::Open(listScreen, student->assessments[0]);
    settle();
    ASSERT_NE(running<Detail>(), nullptr);
    EXPECT_EQ(server.requestsTo("/ftoto/assessment").size(), 1u) << "a loaded record is not asked again";
    tap("CheckBox_21_0_2");
    EXPECT_EQ(visibleCells(), "5 6:Read daily") << "the same cells";
}

// Remarks without any text leave the remark tab empty: the empty panel shows.
TEST_F(ForeignTeacherAssessments, RemarksWithoutTextShowTheEmptyPanel) {
    entries = Entry(1, 16);
    // Two spaces count as no text, just like the empty strings.
    detail = R"({"good_points":"  ","need_to_improve":"","progress_plan":""})";
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(openDetail(), nullptr);
    EXPECT_TRUE(Shown(list("ListView_41")->GetItemAt(0), "Image_36"));
    tap("CheckBox_21_0_2");
    EXPECT_EQ(visibleCells(), "");
    EXPECT_TRUE(Shown(named("root"), "Panel_5"));
    // The list and the empty panel trade places: with no visible cell the list itself is hidden.
    EXPECT_FALSE(list("ListView_41")->isVisible());
}

}  // namespace
