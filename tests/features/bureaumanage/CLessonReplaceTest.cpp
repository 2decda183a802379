/*
 * Checks the page that lists teachers who could take over a lesson. The lookup's reply gives
 * teacher ids; the page matches them with the school data and sorts them into two groups, which
 * groups() turns into one string for comparison. As with the exchange page, the lesson travels as
 * a global parameter that create() must clear, and the reply has to be in place before open().
 */
#include "app/public/CSchoolRecords.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Label.h"
#include "features/bureaumanage/older/CLessonReplace.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "tests/features/bureaumanage/LessonLookupFixture.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LessonReplace : public oldmgmttest::LessonLookupFixture {
protected:
    // The extra step after the answer lets the page finish its work before a test reads the grid
    // or looks for a message. Only the class varies; day 2, section 3 and teacher 1001 are fixed,
    // which the expected call and info line rely on.
    CLessonReplace* open(int classId) {
        pushLesson(2, 3, classId);
        CLessonReplace* page = CLessonReplace::create();
        EXPECT_EQ(nullptr, GetGlobalParam(CScheduleLessonPages::kLessonParam));
        if (!page)
            return nullptr;
        hold(page);
        push(page);
        harness.stepUntil([&] { return page->IsAnswered(); });
        harness.step();
        return page;
    }
    // Each group as "#group" and then its teachers' ids in order.
    static std::string groups(CLessonReplace* page) {
        std::string text;
        CGridView* grid = page->GetGrid();
        for (unsigned g = 0; g < grid->GetHeaders()->count(); ++g) {
            text += "#" + std::to_string(g);
            // The cells form one flat list over all groups, so it is walked once per header and
            // filtered by m_nGroup. A group without teachers still leaves its "#" mark, which
            // tells "#0#1" from a grid with no headers at all.
            for (unsigned i = 0; i < grid->GetCells()->count(); ++i) {
                CGridViewCellInfo* info = grid->CellAt(static_cast<int>(i));
                auto* cell = dynamic_cast<CLessonReplaceCell*>(info->m_pNode);
                if (cell && info->m_nGroup == static_cast<int>(g))
                    text += " " + std::to_string(cell->GetTeacher()->m_nTeacherId);
            }
        }
        return text;
    }
};

// Class 3-1 is of grade 3: Li leads it; Wang leads a class of grade 4 and Zhao none.
TEST_F(LessonReplace, CandidatesStandUnderTheirGradeAndOnlyKnownTeachersCount) {
    // Group 0 holds the grade of the lesson's class and group 1 everyone else, in the order of the
    // reply: 1002 stands alone, then 1003 before 1001. In the second case the repeated 1001
    // appears once, and the text "1002" is not taken as an id.
    struct Case {
        const char* what;
        std::string reply;
        const char* groups;
    } const cases[] = {
        {"three teachers", R"({"c":200,"v":[{"teacher_id":1003},{"teacher_id":1001},{"teacher_id":1002}]})",
         "#0 1002#1 1003 1001"},
        {"ids of no teacher", R"({"c":200,"v":[{"teacher_id":0},{"teacher_id":-4},{"teacher_id":4242},)"
                              R"({"teacher_id":1001},{"teacher_id":1001},{"teacher_id":"1002"},7,{}]})",
         "#0#1 1001"},
        {"nobody known", R"({"c":200,"v":[{"teacher_id":4242}]})", "#0#1"},
        {"no list", R"({"c":200,"v":"none"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerLookups(c.reply);
        CLessonReplace* page = open(301);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.groups, groups(page));
        const bool none = page->GetGrid()->GetCells()->count() == 0;
        CTouchClearMsg* box = message();
        EXPECT_EQ(none, box != nullptr);
        if (box) {
            tap(box);
            harness.step();
            EXPECT_NE(page, running<CLessonReplace>()) << "the page closes with its message";
        }
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // The calls of all four cases are still recorded, so the first one stands for them: day 2
    // became week_id 3.
    EXPECT_EQ(R"(view_enable_takepalce{"range":16,"course_seq_id":3,"week_id":3,"teacher_id":1001})", lookups().front());
}

TEST_F(LessonReplace, TheInfoLineNamesTheLessonAndATapOpensTheTeachersPage) {
    answerLookups(R"({"c":200,"v":[{"teacher_id":1003}]})");
    CLessonReplace* page = open(301);
    ASSERT_NE(nullptr, page);
    // Day 2 reads as "day three" because days count from zero, while section 3 keeps its number.
    EXPECT_EQ("Replacing Wang on day three, section three: Mathematics.",
              std::string(dynamic_cast<cocos2d::ui::Label*>(page->GetWidget("info", "info"))->getStringValue()));
    cocos2d::CCNode* cell = page->GetGrid()->CellAt(0)->m_pNode;
    EXPECT_TRUE(page->OnGridEvent(CGridView::kEventCellTapped, cell, nullptr, nullptr));
    harness.step();
    auto* teacherPage = running<CTeacherMngView>();
    ASSERT_NE(nullptr, teacherPage);
    EXPECT_EQ(1003, teacherPage->GetTeacher()->m_nTeacherId);
}

TEST_F(LessonReplace, ALessonOfAClassTheSchoolDoesNotKnowFindsNobody) {
    answerLookups(R"({"c":200,"v":[{"teacher_id":1003}]})");
    // Teacher 1003 is known, yet without the class there is no candidate, and the page says so.
    CLessonReplace* page = open(999);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0u, page->GetGrid()->GetCells()->count());
    EXPECT_NE(nullptr, message());
}

}  // namespace
