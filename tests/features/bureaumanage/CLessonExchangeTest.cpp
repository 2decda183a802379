/*
 * Checks the page that shows which lessons could be swapped with a chosen one, from the lookup it
 * sends to the cells it tints and the pages it leads to. A test sets the server's reply, then
 * open() stores a lesson as a global parameter, creates the page, which must take that parameter,
 * and steps the harness until the lookup and the timetable are in. The assertions read cell
 * colours, recorded calls and the running scene. A reply has to be set before open(), because
 * open() waits for the answer.
 */
#include "app/public/CSchoolRecords.h"
#include "features/bureaumanage/older/CLessonExchange.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "features/classtools/public/CScheduleView.h"
#include "tests/features/bureaumanage/LessonLookupFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Colour = cocos2d::ccColor3B;

class LessonExchange : public oldmgmttest::LessonLookupFixture {
protected:
    // The lookup and the timetable are separate requests, so each gets its own wait; a colour read
    // earlier could come from a view that is still to be filled. When create() gives null, nothing
    // is pushed and the caller gets null.
    CLessonExchange* open(int day, int section) {
        pushLesson(day, section);
        CLessonExchange* page = CLessonExchange::create();
        EXPECT_EQ(nullptr, GetGlobalParam(CScheduleLessonPages::kLessonParam));
        if (!page)
            return nullptr;
        hold(page);
        push(page);
        harness.stepUntil([&] { return page->IsAnswered(); });
        harness.stepUntil([&] { return page->GetView() && page->GetView()->HasServerCopy(); });
        return page;
    }
    static bool same(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

// The slot goes out in the server's numbering: the morning row is 9, the evening row 10, days from 1.
TEST_F(LessonExchange, TheLookUpNamesTheSlotInTheServersNumbering) {
    // Day 6 goes out as week_id 7 and day 0 as week_id 1. Section 0 becomes course_seq_id 9 and
    // section 9 becomes 10, while section 3 keeps its number.
    struct Case {
        int day;
        int section;
        const char* call;
    } const cases[] = {
        {0, 0, R"(view_enable_exchage{"range":16,"course_seq_id":9,"week_id":1,"teacher_id":1001})"},
        {6, 9, R"(view_enable_exchage{"range":16,"course_seq_id":10,"week_id":7,"teacher_id":1001})"},
        {2, 3, R"(view_enable_exchage{"range":16,"course_seq_id":3,"week_id":3,"teacher_id":1001})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Calls pile up for the whole test, so each slot starts from an empty list. Comparing the
        // whole vector then also proves that one opening sends exactly one lookup.
        clearCalls();
        answerLookups(R"({"c":200,"v":[{"class_id":301,"teacher_id":1003,"week_id":2,"course_seq_id":2}]})");
        CLessonExchange* page = open(c.day, c.section);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(std::vector<std::string>{c.call}, lookups());
        EXPECT_TRUE(same(CLessonExchange::kChosenColour, page->GetView()->GetCellColor(c.day, c.section)));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
}

TEST_F(LessonExchange, OnlyLessonsThatReadTintTheirCellsAndNoneSaysSoAndCloses) {
    // The field green is the number of entries that survive reading. The second case sends seven
    // and only the last, week_id 4 with course_seq_id 4, counts; the rest lack a field, lie
    // outside the timetable or are no objects.
    struct Case {
        const char* what;
        std::string reply;
        int green;
    } const cases[] = {
        {"two lessons", R"({"c":200,"v":[{"class_id":301,"teacher_id":1003,"week_id":2,"course_seq_id":2},)"
                        R"({"class_id":301,"teacher_id":1002,"week_id":5,"course_seq_id":9}]})", 2},
        {"lessons of any shape", R"({"c":200,"v":[{"teacher_id":1003,"week_id":2,"course_seq_id":2},)"
                                 R"({"class_id":301,"week_id":8,"course_seq_id":2},{"class_id":301,"week_id":1,"course_seq_id":11},)"
                                 R"("text",[1,2],null,{"class_id":301,"teacher_id":1003,"week_id":4,"course_seq_id":4}]})", 1},
        {"only bad lessons", R"({"c":200,"v":[{"class_id":301,"week_id":0,"course_seq_id":1}]})", 0},
        {"no list", R"({"c":200})", 0},
        {"not a list", R"({"c":200,"v":{"class_id":301}})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerLookups(c.reply);
        CLessonExchange* page = open(0, 1);
        ASSERT_NE(nullptr, page);
        harness.step();
        EXPECT_EQ(c.green, page->GetExchangeCount());
        // Replies map back to cells by the reverse numbering: week_id 2 with course_seq_id 2 is
        // cell (1, 2), and week_id 5 with course_seq_id 9 is the morning row, cell (4, 0).
        if (c.green == 2) {
            EXPECT_TRUE(same(CLessonExchange::kExchangeColour, page->GetView()->GetCellColor(1, 2)));
            EXPECT_TRUE(same(CLessonExchange::kExchangeColour, page->GetView()->GetCellColor(4, 0)));
        }
        CTouchClearMsg* box = message();
        EXPECT_EQ(c.green == 0, box != nullptr);
        if (box) {
            tap(box);
            harness.step();
            EXPECT_NE(page, running<CLessonExchange>());
        } else {
            EXPECT_EQ(page, running<CLessonExchange>());
        }
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
}

TEST_F(LessonExchange, ARefusedLookUpKeepsTheTimetableWithTheChosenLesson) {
    // A refusal counts as an answer but not as an empty result, so the page stays open without a
    // message.
    answerLookups(R"({"c":600,"msg":"Not your school."})");
    CLessonExchange* page = open(1, 1);
    ASSERT_NE(nullptr, page);
    harness.step();
    EXPECT_TRUE(page->IsAnswered());
    EXPECT_EQ(page, running<CLessonExchange>());
    EXPECT_EQ(nullptr, message());
    EXPECT_TRUE(same(CLessonExchange::kChosenColour, page->GetView()->GetCellColor(1, 1)));
}

// Inside the page a lesson leads to its teacher only: a tap opens the page, a long press offers no menu.
TEST_F(LessonExchange, ALessonLeadsToItsTeachersPageAndOffersNoMenu) {
    CLessonExchange* page = open(0, 1);
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(page->GetView()->longPressMenu);
    CScheduleLessonInfo* other = CScheduleLessonInfo::create();
    // The harness steps several times while the test still uses this object, and create() hands it
    // out autoreleased, so the test keeps its own reference until the end.
    other->retain();
    other->classId = 301;
    other->teacherId = 1003;
    EXPECT_TRUE(page->OnLessonEvent(CScheduleView::kEventLessonTapped, other, nullptr, nullptr));
    harness.step();
    auto* teacherPage = running<CTeacherMngView>();
    ASSERT_NE(nullptr, teacherPage);
    EXPECT_EQ(1003, teacherPage->GetTeacher()->m_nTeacherId);
    harness.director().popScene();
    harness.step();
    other->teacherId = 4242;
    EXPECT_TRUE(page->OnLessonEvent(CScheduleView::kEventLessonTapped, other, nullptr, nullptr));
    harness.step();
    EXPECT_EQ(page, running<CLessonExchange>()) << "a teacher the school data does not know";
    other->release();
}

TEST_F(LessonExchange, WithoutALessonThereIsNoPage) {
    EXPECT_EQ(nullptr, CLessonExchange::create());
}

}  // namespace
