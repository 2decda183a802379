#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCObject.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every answer a foreign-teacher request gave.
class Answers : public cocos2d::CCObject {
public:
    void OnAnswer(int status, void*) { statuses.push_back(status); }
    std::vector<int> statuses;
};

#define ANSWER (SEL_CallbackInfo)(&Answers::OnAnswer)

class DemoForeignTeacher : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        vqtest::DemoPlatformSession::SetUp();
        answers = new Answers();
    }
    void TearDown() override { answers->release(); }
    // The status of the next answer; 0 when none came.
    int next() {
        const size_t before = answers->statuses.size();
        return harness.stepUntil([&] { return answers->statuses.size() > before; }) ? answers->statuses.back() : 0;
    }
    Answers* answers = nullptr;
};

// pupil02 signs in to the lesson service, reads his course and his classes, learns which lesson his next
// class teaches and where its classroom is, buys a free course and books a lesson of it.
TEST_F(DemoForeignTeacher, APupilFollowsHisCourseAndBooksALessonOfAFreeOne) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    cocos2d::CCRetained<CForeignTeacherStudentInfo> student(CForeignTeacherStudentInfo::Create());
    student->release();
    student->Login(answers, ANSWER, nullptr);
    ASSERT_EQ(next(), 200);
    EXPECT_EQ(student->id, 8800002002LL);

    student->RequestCourses(answers, ANSWER, nullptr);
    ASSERT_EQ(next(), 200);
    ASSERT_EQ(student->courses.size(), 1u);
    CForeignTeacherCourseInfo* course = student->courses[0];
    EXPECT_EQ(course->fb_order_id, 91);
    student->RequestClasses(true, vq_now() - 7 * 86400, answers, ANSWER, nullptr);
    ASSERT_EQ(next(), 200);
    ASSERT_EQ(student->classes.size(), 2u);
    CForeignTeacherClassInfo* coming = student->FindNextClass();
    ASSERT_NE(coming, nullptr);
    EXPECT_EQ(coming->id, 9102);
    EXPECT_EQ(coming->GetCourse(), course) << "the class shares the student's course of its order";
    EXPECT_EQ(coming->teacher->nickname, "Emma");

    course->RequestLessons(answers, ANSWER, nullptr, true);
    ASSERT_EQ(next(), 200) << "the lessons, then the order's classes";
    ASSERT_EQ(course->lessons.size(), 3u);
    EXPECT_EQ(coming->GetLesson()->name, "My family") << "one class of the order took place before it";

    coming->RequestClassroomUrl(answers, ANSWER);
    ASSERT_EQ(next(), 200);
    EXPECT_NE(coming->vc_url.find("/rest/dl/ft-classroom.html"), std::string::npos);

    // The catalogue, read by a record that never signs in, sells the free course at once.
    cocos2d::CCRetained<CForeignTeacherStudentInfo> shop(CForeignTeacherStudentInfo::Create());
    shop->release();
    shop->RequestCourses(answers, ANSWER, nullptr);
    ASSERT_EQ(next(), 200);
    ASSERT_EQ(shop->courses.size(), 2u);
    CForeignTeacherCourseInfo* free = shop->courses[1];
    free->PlaceOrder(2, answers, ANSWER, nullptr, "", "");
    ASSERT_EQ(next(), 200);
    EXPECT_GT(free->fb_order_id, 0);
    EXPECT_TRUE(free->zo_order_no.empty()) << "nothing to pay";

    cocos2d::CCRetained<CForeignTeacherTimeInfo> slot(new CForeignTeacherTimeInfo());
    slot->release();
    // A western teacher of the order at 10:00 tomorrow, a slot of the booking grid.
    slot->teacher_id = 83;
    int64_t tomorrow = 0;
    int64_t tomorrowEnd = 0;
    vq_day_range(vq_now() + 86400, &tomorrow, &tomorrowEnd);
    slot->date_time_slot = tomorrow + 10 * 3600;
    free->ConfirmBooking(answers, ANSWER, student.get(), slot.get());
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_EQ(next(), 200);
    EXPECT_TRUE(student->classes.empty()) << "the timetable reads the classes again";
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM ft_classes WHERE order_id = ? AND teacher_id = 83",
                      {free->fb_order_id}),
              "1");
}

}  // namespace
