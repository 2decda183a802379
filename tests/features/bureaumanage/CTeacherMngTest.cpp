/*
 * Checks the list of teachers and the page of a single teacher. The list is read through its grid
 * cells, in grid order and without hidden ones, while the course filter and the search decide
 * which cells are shown. A tap hands the teacher over as a global parameter, which the teacher
 * page must take when it is created. Most tests start with loaded school data; the last one lets
 * the load fail while the list is open.
 */
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Label.h"
#include "features/bureaumanage/older/CTeacherMng.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "features/classtools/public/CScheduleView.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/bureaumanage/OlderMngFixture.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TeacherList : public oldmgmttest::OlderMngFixture {
protected:
    void SetUp() override {
        OlderMngFixture::SetUp();
        server.on("POST", "/rest/school/client.ashx", vqtest::jsonReply(R"({"result":0,"data":{}})"));
    }
    // The shown cells top to bottom: "name detail".
    static std::vector<std::string> shown(CTeacherMng* page) {
        // The name label carries its own colon, so "Li:" and "Class 3-1 (head teacher)" join into
        // one row. A teacher with neither class nor course leaves an empty detail, as in "Zhao: ".
        // Filtered cells may stay in the grid, hence the IsShown() test.
        std::vector<std::string> found;
        CGridView* grid = page->GetGrid();
        for (unsigned i = 0; i < grid->GetCells()->count(); ++i) {
            CGridViewCellInfo* info = grid->CellAt(static_cast<int>(i));
            auto* cell = dynamic_cast<CTeacherMngCell*>(info->m_pNode);
            if (cell && info->IsShown())
                found.push_back(std::string(cell->GetNameLabel()->getString()) + " " +
                                cell->GetDetailLabel()->getString());
        }
        return found;
    }
    // Cuts each row at its first colon, so "Wang: Class 4-1 (head teacher), Ma" gives "Wang".
    static std::vector<std::string> names(CTeacherMng* page) {
        std::vector<std::string> found;
        for (const std::string& row : shown(page))
            found.push_back(row.substr(0, row.find(':')));
        return found;
    }
    // The change event is raised by hand after the text is set, so the list filters at once,
    // without typing or waiting.
    void search(CTeacherMng* page, const std::string& text) {
        page->GetSearchField()->SetText(text.c_str());
        page->OnSearchEvent(CRichEditBase::kEventChanged, nullptr, nullptr, nullptr);
    }
    // The popup is looked for among the direct children of the running scene. Null means that none
    // is open.
    CLabelSelect* picker() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* found = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
                return found;
        }
        return nullptr;
    }
    std::string courseLabel(CTeacherMng* page) {
        return dynamic_cast<cocos2d::ui::Label*>(page->GetWidget("menu", "course"))->getStringValue();
    }
};

TEST_F(TeacherList, EveryTeacherByNameWithTheClassesLedAndTheCoursesShortNames) {
    makeSchool(true);
    CTeacherMng* page = push(CTeacherMng::create());
    ASSERT_NE(nullptr, page);
    // Rows are sorted by name. In Wang's detail the class led comes first and the course's short
    // name "Ma" follows; the label "Total" stands for no course filter.
    const std::vector<std::string> expected = {"Li: Class 3-1 (head teacher)", "Wang: Class 4-1 (head teacher), Ma",
                                               "Zhao: "};
    EXPECT_EQ(expected, shown(page));
    EXPECT_EQ("Total", courseLabel(page));
}

// A short name of a megabyte is cut where the row ends anyway.
TEST_F(TeacherList, AHugeCourseNameIsCutInTheRow) {
    makeSchool(true, R"({"result":0,"data":[{"course":2,"course_name":"Mathematics","course_short_name":")" +
                         std::string(1 << 20, 'M') + R"("}]})");
    CTeacherMng* page = push(CTeacherMng::create());
    ASSERT_NE(nullptr, page);
    const std::vector<std::string> rows = shown(page);
    ASSERT_EQ(3u, rows.size());
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The limit of 1000 leaves room for the class text but not for the 1048576 letters sent.
    EXPECT_EQ(0u, rows[1].rfind("Wang: Class 4-1 (head teacher), MMM", 0));
    EXPECT_LT(rows[1].size(), 1000u);
}

TEST_F(TeacherList, TheCourseFilterAndTheSearchApplyTogether) {
    makeSchool(true);
    CTeacherMng* page = push(CTeacherMng::create());
    ASSERT_NE(nullptr, page);
    // One page runs through all the cases, so each starts from the state the last one left. Text
    // of spaces only matches nobody, while empty text turns the search off. "Li Wang W" puts Wang
    // before Li, against the order by name; two of its words fit Wang and one fits Li. The final
    // case must bring back all three in their first order.
    struct Case {
        int course;
        std::string text;
        std::vector<std::string> names;
    } const cases[] = {
        {CTeacherMng::kAllCourses, "", {"Li", "Wang", "Zhao"}},
        {2, "", {"Wang"}},
        {3, "", {"Wang"}},
        {99, "", {}},
        {CTeacherMng::kAllCourses, "Zhao", {"Zhao"}},
        {CTeacherMng::kAllCourses, "Li Wang W", {"Wang", "Li"}},
        {2, "Li Wang W", {"Wang"}},
        {CTeacherMng::kAllCourses, "   ", {}},
        {CTeacherMng::kAllCourses, "Nobody", {}},
        {CTeacherMng::kAllCourses, std::string(1024, 'x'), {}},
        {CTeacherMng::kAllCourses, "\x01\x02\t", {}},
        {CTeacherMng::kAllCourses, "", {"Li", "Wang", "Zhao"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.course) + " '" + c.text.substr(0, 20) + "'");
        page->SetCourseFilter(c.course);
        search(page, c.text);
        EXPECT_EQ(c.names, names(page));
    }
}

TEST_F(TeacherList, ThePickerOffersAllCoursesFirstAndFiltersByTheChosenOne) {
    makeSchool(true);
    CTeacherMng* page = push(CTeacherMng::create());
    ASSERT_NE(nullptr, page);
    // The course is chosen first and "all" second, so the second round also proves that a filter
    // can be taken off again. The label has to follow both times.
    struct Case {
        int row;
        const char* label;
        std::vector<std::string> names;
    } const cases[] = {{1, "Mathematics", {"Wang"}}, {0, "Total", {"Li", "Wang", "Zhao"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        page->OnCourseClicked(nullptr, 2);
        harness.step();
        // The popup is fetched anew in each round, after a step, because the one from the round
        // before has been used up by its tap.
        CLabelSelect* shownPicker = picker();
        ASSERT_NE(nullptr, shownPicker);
        ASSERT_EQ(2, shownPicker->GetNodeCount()) << "all, then the school's one course";
        tap(shownPicker->GetNode(c.row));
        harness.step();
        EXPECT_EQ(c.label, courseLabel(page));
        EXPECT_EQ(c.names, names(page));
    }
}

TEST_F(TeacherList, ATapOpensTheTeacherPageButNeverTheUsersOwn) {
    makeSchool(true);
    CTeacherMng* page = push(CTeacherMng::create());
    ASSERT_NE(nullptr, page);
    // Row 0 is Li, the user's own entry: the tap is accepted, yet no page opens. Rows 1 and 2 open
    // theirs, and popping the scene returns to the list for the next case.
    struct Case {
        int row;
        const char* opened;
    } const cases[] = {{0, nullptr}, {1, "Wang"}, {2, "Zhao"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        cocos2d::CCNode* cell = page->GetGrid()->CellAt(c.row)->m_pNode;
        EXPECT_TRUE(page->OnGridEvent(CGridView::kEventCellTapped, cell, nullptr, nullptr));
        harness.step();
        // This must hold for the refused tap too, or the parameter left behind would reach the
        // next teacher page.
        EXPECT_EQ(nullptr, GetGlobalParam(CTeacherMngView::kTeacherParam));
        auto* teacherPage = running<CTeacherMngView>();
        EXPECT_EQ(c.opened != nullptr, teacherPage != nullptr);
        if (!teacherPage)
            continue;
        EXPECT_EQ(c.opened, teacherPage->GetTeacher()->m_strName);
        harness.director().popScene();
        harness.step();
    }
}

// The page shows the teacher's timetable with class names and no setup button; "talk" opens the person page.
TEST_F(TeacherList, TheTeacherPageShowsTheTimetableAndOpensThePersonPage) {
    CSchoolInfo* school = makeSchool(true);
    SetGlobalParam(CTeacherMngView::kTeacherParam, school->FindTeacher(1001));
    CTeacherMngView* page = push(CTeacherMngView::create());
    EXPECT_EQ(nullptr, GetGlobalParam(CTeacherMngView::kTeacherParam));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("Wang", std::string(dynamic_cast<cocos2d::ui::Label*>(page->GetWidget("top", "title"))->getStringValue()));
    EXPECT_FALSE(page->IsSetupShown());
    ASSERT_NE(nullptr, page->GetView());
    // A class id of 0 with a teacher id marks a timetable owned by the teacher.
    EXPECT_EQ(0, page->GetView()->classId);
    EXPECT_EQ(1001, page->GetView()->teacherId);
    EXPECT_TRUE(page->GetView()->showClassName);
    EXPECT_FALSE(page->GetView()->showTeacherName);
    tap("talk", page);
    EXPECT_EQ(std::vector<int>{1001}, personInfo.opened);
    // The first create() used up the parameter, so a second call without a new one has no teacher
    // and gives null.
    EXPECT_EQ(nullptr, CTeacherMngView::create()) << "no teacher record";
}

TEST_F(TeacherList, AFailedSchoolDataLoadClosesTheList) {
    // The failing reply must be in place before the school is made and the list opened, since the
    // list starts with data that is not loaded and waits for it.
    serveSchool(oldmgmttest::kClasses, 500);
    makeSchool(false);
    CTeacherMng* page = CTeacherMng::create();
    ASSERT_NE(nullptr, page);
    // The page closes itself when the load fails, so the test holds a reference of its own until
    // its last check is done.
    page->retain();
    push(page);
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.step();
    EXPECT_EQ(nullptr, running<CTeacherMng>());
    page->release();
}

}  // namespace
