/*
 * Checks the page that shows the timetable of one class or one teacher, and the way from it to the
 * editor. open() describes the timetable in a parameter record, and the page must take it over,
 * load its view from it and pass the same owner on to the editor. The server answers with an empty
 * timetable, so only the settings and titles are compared, not lessons.
 */
#include "features/bureaumanage/older/CMngSchedule.h"
#include "features/classtools/public/CScheduleEdit.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/classtools/public/CScheduleView.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/bureaumanage/OlderMngFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TimetablePage : public oldmgmttest::OlderMngFixture {
protected:
    void SetUp() override {
        OlderMngFixture::SetUp();
        server.on("POST", "/rest/school/client.ashx",
                  vqtest::jsonReply(R"({"result":0,"data":{"course_seq_item":[]}})"));
        // Classes and teachers share one table of names, so a class is stored under a key built by
        // Key() and a teacher under the plain id. The titles expected below come from these two
        // entries.
        names.names[vqtest::RecordingNames::Key(301, true)] = "Class 3-1";
        names.names[1001] = "Wang";
    }
    // The record lives on this function's stack and the global parameter points to it, so the page
    // has to read it inside create(). The check for null afterwards makes sure that no pointer to
    // it outlives the call.
    CMngSchedule* open(int classId, int teacherId, bool classNames, bool teacherNames) {
        CScheduleParamInfo param;
        param.classId = classId;
        param.teacherId = teacherId;
        param.showClassName = classNames;
        param.showTeacherName = teacherNames;
        SetGlobalParam(CScheduleParamInfo::kParamName, &param);
        CMngSchedule* page = CMngSchedule::create();
        EXPECT_EQ(nullptr, GetGlobalParam(CScheduleParamInfo::kParamName));
        return push(page);
    }
    static std::string title(CMngSchedule* page) {
        std::string text;
        page->GetTitleText(&text);
        return text;
    }
};

// Whatever the page shows, the editor behind "setup" names the teachers of the same timetable.
TEST_F(TimetablePage, ShowsTheTimetableTitledByItsOwnerAndItsEditorNamesTheTeachers) {
    // An id of 0 means that the timetable does not belong to that kind of owner. A class timetable
    // names the teachers and a teacher's timetable names the classes, since the owner is already
    // in the title.
    struct Case {
        int classId;
        int teacherId;
        bool classNames;
        bool teacherNames;
        const char* title;
    } const cases[] = {
        {301, 0, false, true, "Class 3-1"},
        {0, 1001, true, false, "Wang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CMngSchedule* page = open(c.classId, c.teacherId, c.classNames, c.teacherNames);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.title, title(page));
        CScheduleView* view = page->GetView();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(c.classId, view->classId);
        EXPECT_EQ(c.teacherId, view->teacherId);
        EXPECT_EQ(c.classNames, view->showClassName);
        EXPECT_EQ(c.teacherNames, view->showTeacherName);
        page->OnSetupButton(nullptr, 2);
        harness.step();
        // The editor's scene names it as its user data.
        auto* editor = dynamic_cast<CScheduleEdit*>(
            static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
        ASSERT_NE(nullptr, editor);
        ASSERT_NE(nullptr, editor->GetView());
        EXPECT_EQ(c.classId, editor->GetView()->classId);
        EXPECT_EQ(c.teacherId, editor->GetView()->teacherId);
        // This holds for the second case too, where the page itself was opened with teacher names
        // off; the editor does not copy that flag.
        EXPECT_TRUE(editor->GetView()->showTeacherName);
        EXPECT_EQ(nullptr, GetGlobalParam(CScheduleParamInfo::kParamName));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
}

TEST_F(TimetablePage, WithoutItsRecordThereIsNoPage) {
    EXPECT_EQ(nullptr, CMngSchedule::create());
}

}  // namespace
