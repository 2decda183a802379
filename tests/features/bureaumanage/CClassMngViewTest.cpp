/*
 * Checks the page of one class, whose three switches show teachers, pupils or parents, each in a
 * grid of its own. The class reaches the page through a global parameter that `open` sets just
 * before creating it and the page clears. Members come from the zone server: class 301 has its
 * parents in group 351, and 401 has neither members nor a parents' group. The tests switch, tap
 * cells and break the member list, and check which page ends up on top.
 */
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Label.h"
#include "features/bureaumanage/older/CClassMngView.h"
#include "features/bureaumanage/older/CMngSchedule.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "features/classtools/public/CScheduleView.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/bureaumanage/OlderMngFixture.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = CClassMngView::Type;

// Class 3-1: its head teacher Li (the user), Wang teaching there, two pupils; its parents' group: one parent.
constexpr const char* kClassMembers = R"({"result":0,"zm":[
    {"user_id":2002,"uname":"Zoe Pupil","edu_role":1},
    {"user_id":1001,"uname":"Wang","edu_role":16},
    {"user_id":2001,"uname":"Ada Pupil","edu_role":1},
    {"user_id":1002,"uname":"Li","edu_role":32},
    {"user_id":1009,"uname":"Guest Teacher","edu_role":16}]})";
// The parents are not in the class's own list: they come from a second zone, so showing them takes
// a second read.
constexpr const char* kParentMembers = R"({"result":0,"zm":[{"user_id":3001,"uname":"Ada's Mother","edu_role":2}]})";

class ClassPage : public oldmgmttest::OlderMngFixture {
protected:
    // The zones 301, 351 and 401 are registered for the user and class 302 is left out, which the
    // test of unreadable lists relies on. The replies are set before the school is made and any
    // page opens.
    void SetUp() override {
        OlderMngFixture::SetUp();
        session.addZone(301, 201);
        session.addZone(351, 302);
        session.addZone(401, 201);
        server.on("GET", "/rest/zone/301/all", vqtest::jsonReply(kClassMembers));
        server.on("GET", "/rest/zone/351/all", vqtest::jsonReply(kParentMembers));
        server.on("GET", "/rest/zone/401/all", vqtest::jsonReply(R"({"result":0,"zm":[]})"));
        // The timetables the pages open.
        server.on("POST", "/rest/school/client.ashx", vqtest::jsonReply(R"({"result":0,"data":{}})"));
        school = makeSchool(true);
    }
    // Null means that the page refused to be created. A page whose member list fails is still
    // returned, but is no longer running by then, so the wait ends on either a built grid or a
    // closed page.
    CClassMngView* open(int classId) {
        SetGlobalParam(CClassMngView::kClassParam, school->FindClass(classId));
        CClassMngView* page = CClassMngView::create();
        EXPECT_EQ(nullptr, GetGlobalParam(CClassMngView::kClassParam)) << "the page takes the parameter away";
        if (!page)
            return nullptr;
        // Held before the push, because a page that closes itself would otherwise be freed while
        // the wait below still reads it.
        hold(page);
        push(page);
        harness.stepUntil([&] { return page->GetGrid(page->GetType()) != nullptr || running<CClassMngView>() != page; });
        return page;
    }
    // Accepts a null grid and gives an empty list for it, so a grid not built yet reads as no
    // cells.
    static std::vector<std::string> cells(CGridView* grid) {
        std::vector<std::string> found;
        for (unsigned i = 0; grid && i < grid->GetCells()->count(); ++i) {
            auto* cell = dynamic_cast<CClassMngViewCell*>(grid->CellAt(static_cast<int>(i))->m_pNode);
            found.push_back(cell ? cell->GetLabel()->getString() : "?");
        }
        return found;
    }
    // Counts the requests for one zone's member list, so a count of 1 after several switches
    // proves that the list was reused.
    size_t memberReads(int zoneId) const { return requestsTo("/rest/zone/" + std::to_string(zoneId) + "/all"); }
    CClassMngViewCell* cellOf(CGridView* grid, int userId) {
        for (unsigned i = 0; i < grid->GetCells()->count(); ++i) {
            auto* cell = dynamic_cast<CClassMngViewCell*>(grid->CellAt(static_cast<int>(i))->m_pNode);
            if (cell && cell->GetUserId() == userId)
                return cell;
        }
        // Callers assert on this before sending a tap with the cell.
        return nullptr;
    }

    CSchoolInfo* school = nullptr;
};

// The replies list Zoe before Ada and Wang before Li, while the grids show them the other way
// round. Pupils are picked out by role, and a teacher's cell also names the class she or he heads.
TEST_F(ClassPage, EachSwitchShowsItsMembersSortedByNameAndEachGridIsBuiltOnce) {
    CClassMngView* page = open(301);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("Class 3-1", std::string(dynamic_cast<cocos2d::ui::Label*>(named("title", page))->getStringValue()));
    struct Case {
        Type type;
        std::vector<std::string> shown;
    } const cases[] = {
        {CClassMngView::kStudents, {"Ada Pupil", "Zoe Pupil"}},
        {CClassMngView::kParents, {"Ada's Mother"}},
        {CClassMngView::kTeachers, {"Guest Teacher", "Li, Class 3-1 (head teacher)", "Wang, Class 4-1 (head teacher), Ma"}},
        {CClassMngView::kStudents, {"Ada Pupil", "Zoe Pupil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        tap(page->GetSwitch(c.type));
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetGrid(c.type) != nullptr; }));
        EXPECT_EQ(c.shown, cells(page->GetGrid(c.type)));
        for (int other = 0; other < CClassMngView::kTypeCount; ++other) {
            EXPECT_EQ(other == c.type, page->GetSwitch(static_cast<Type>(other))->IsChecked()) << other;
            CGridView* grid = page->GetGrid(static_cast<Type>(other));
            // A grid built earlier is kept but taken off the page, so having the page as parent,
            // and not merely existing, marks the one on show.
            EXPECT_EQ(other == c.type, grid != nullptr && grid->getParent() == page) << other;
        }
    }
    EXPECT_EQ(1u, memberReads(301));
    EXPECT_EQ(1u, memberReads(351));
}

TEST_F(ClassPage, TheChosenSwitchStaysChosenAndAClassWithoutParentsCannotChooseThem) {
    CClassMngView* page = open(401);
    ASSERT_NE(nullptr, page);
    // The page opens on the teachers, so this grid is there without a tap, even though the class
    // has no members.
    CGridView* teachers = page->GetGrid(CClassMngView::kTeachers);
    ASSERT_NE(nullptr, teachers);
    // The first tap hits the switch already chosen and the second one that is disabled. Neither
    // may change the type, build a grid or read the list again; the unchanged pointer below proves
    // that the teachers' grid was kept.
    tap(page->GetSwitch(CClassMngView::kTeachers));
    tap(page->GetSwitch(CClassMngView::kParents));
    EXPECT_TRUE(page->GetSwitch(CClassMngView::kTeachers)->IsChecked());
    EXPECT_FALSE(page->GetSwitch(CClassMngView::kParents)->IsChecked());
    EXPECT_EQ(CClassMngView::kTeachers, page->GetType());
    EXPECT_EQ(teachers, page->GetGrid(CClassMngView::kTeachers));
    EXPECT_EQ(nullptr, page->GetGrid(CClassMngView::kParents));
    EXPECT_EQ(1u, memberReads(401));
    EXPECT_FALSE(page->GetSwitch(CClassMngView::kParents)->isTouchEnabled());
}

TEST_F(ClassPage, TapsOpenNothingForTheUserThePersonPageOrTheTeacherPage) {
    CClassMngView* page = open(301);
    ASSERT_NE(nullptr, page);
    // Pupils and parents open the person page with their own id, and teacher 1001 opens the
    // teacher page. The user's own cell and teacher 1009 open nothing, though the event is still
    // reported as handled.
    struct Case {
        Type type;
        int userId;
        std::vector<int> personPages;
        bool teacherPage;
    } const cases[] = {
        {CClassMngView::kTeachers, oldmgmttest::kAdmin, {}, false},
        {CClassMngView::kTeachers, 1009, {}, false},
        {CClassMngView::kTeachers, 1001, {}, true},
        {CClassMngView::kStudents, 2001, {2001}, false},
        {CClassMngView::kParents, 3001, {3001}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId);
        // The record of opened pages runs on through all cases, so it is emptied to leave only
        // this tap's result.
        personInfo.opened.clear();
        tap(page->GetSwitch(c.type));
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetGrid(c.type) != nullptr; }));
        CClassMngViewCell* cell = cellOf(page->GetGrid(c.type), c.userId);
        ASSERT_NE(nullptr, cell);
        EXPECT_TRUE(page->OnGridEvent(CGridView::kEventCellTapped, cell, nullptr, nullptr));
        harness.step();
        EXPECT_EQ(c.personPages, personInfo.opened);
        auto* teacherPage = running<CTeacherMngView>();
        EXPECT_EQ(c.teacherPage, teacherPage != nullptr);
        // The teacher is handed over in a global parameter, which has to be empty again whether or
        // not a page was opened, or the next page created could pick up the wrong person.
        EXPECT_EQ(nullptr, GetGlobalParam(CTeacherMngView::kTeacherParam));
        if (teacherPage) {
            EXPECT_EQ(1001, teacherPage->GetTeacher()->m_nTeacherId);
            // Returns to the class page, whose switches and cells the next case needs.
            harness.director().popScene();
            harness.step();
        }
        EXPECT_EQ(page, running<CClassMngView>());
    }
}

TEST_F(ClassPage, AMemberListThatCannotBeReadClosesThePage) {
    // Replaces the good reply for 401 from the setup. Class 302 needs no reply of its own, since
    // it is missing from the user's zones.
    server.on("GET", "/rest/zone/401/all", vqtest::jsonReply("{}", 500));
    struct Case {
        const char* what;
        int classId;
    } const cases[] = {{"refused", 401}, {"a class outside the user's zones", 302}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClassMngView* page = open(c.classId);
        // In both cases the page is created first and closes only later, when its members cannot
        // be had.
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(harness.stepUntil([&] { return running<CClassMngView>() == nullptr; }));
    }
}

TEST_F(ClassPage, TheTimetableButtonOpensTheClassTimetableWithTeacherNames) {
    CClassMngView* page = open(301);
    ASSERT_NE(nullptr, page);
    tap("schedule", page);
    auto* timetable = running<CMngSchedule>();
    ASSERT_NE(nullptr, timetable);
    ASSERT_NE(nullptr, timetable->GetView());
    // Class 301 with teacher 0 makes it the timetable of the class and not of a person, so the
    // lessons show the teacher's name and leave out the class's.
    EXPECT_EQ(301, timetable->GetView()->classId);
    EXPECT_EQ(0, timetable->GetView()->teacherId);
    EXPECT_TRUE(timetable->GetView()->showTeacherName);
    EXPECT_FALSE(timetable->GetView()->showClassName);
}

TEST_F(ClassPage, WithoutAClassThereIsNoPage) {
    // Nothing set the global parameter in this test, so `create` finds no class and gives null.
    EXPECT_EQ(nullptr, CClassMngView::create());
}

}  // namespace
