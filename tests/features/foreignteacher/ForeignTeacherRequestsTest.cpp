#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingAppEntries.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

int64_t gNow = 0;
int64_t FakeNow() { return gNow; }
int64_t At(const char* text) { return vq_parse_date_time(text); }

// A new record the holder owns.
template <class Record>
cocos2d::CCRetained<Record> Made() {
    auto* record = new Record();
    cocos2d::CCRetained<Record> held(record);
    record->release();
    return held;
}

std::unique_ptr<vqJson> Json(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text)) << text;
    return json;
}

// The requester: every answer it heard, with its user value.
class Requester : public cocos2d::CCObject {
public:
    void OnAnswer(int status, void* userValue) {
        statuses.push_back(status);
        values.push_back(userValue);
    }
    std::vector<int> statuses;
    std::vector<void*> values;
};

#define ANSWER (SEL_CallbackInfo)(&Requester::OnAnswer)

class ForeignTeacherRequests : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        gNow = At("2024-03-05 08:00:00");
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001)));
        vqForeignTeacherErrorTexts::Shared().clear();
        student = CForeignTeacherStudentInfo::Create();
        course = CForeignTeacherCourseInfo::Create();
    }
    void TearDown() override {
        student->release();
        course->release();
        vqForeignTeacherErrorTexts::Shared().clear();
    }
    bool answered(size_t count) {
        return harness.stepUntil([&] { return requester.statuses.size() >= count; });
    }
    bool requested(size_t count) {
        return harness.stepUntil([&] { return server.requests().size() >= count; });
    }
    // Lets replies arrive without waiting for an answer (for requests that answer nobody).
    void settle() {
        for (int i = 0; i < 20; ++i)
            harness.step();
    }
    std::string lastBox() const { return dialogs.boxTexts().empty() ? "" : dialogs.boxTexts().back(); }

    vqtest::PinnedLocalTime pinned{FakeNow};
    // Answers still on their way when the application goes hold the requester: it goes last.
    Requester requester;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CForeignTeacherStudentInfo* student = nullptr;
    CForeignTeacherCourseInfo* course = nullptr;
};

TEST_F(ForeignTeacherRequests, EachRequestSendsItsPathAndQueryAsTheServiceReadsThem) {
    const char* ok = R"({"code":1000,"result":0,"data":{"entries":[],"pageCount":1}})";
    for (const char* path : {"/ftoto/login", "/ftoto/classes", "/ftoto/assessments", "/ftoto/mycourses",
                             "/ftoto/courses", "/ftoto/course", "/ftoto/lessons", "/ftoto/teachers",
                             "/ftoto/order_teachers", "/ftoto/teacher_schedule", "/ftoto/teacher_schedule_order",
                             "/ftoto/available_slot", "/ftoto/teacher", "/ftoto/teacher_evaluation",
                             "/ftoto/assessment", "/ftoto/enter_vc", "/ftoto/class_class_notes"})
        server.on("GET", path, vqtest::jsonReply(ok));
    for (const char* path : {"/ftoto/add_order", "/ftoto/trial", "/ftoto/del_classes", "/ftoto/startclass"})
        server.on("POST", path, vqtest::jsonReply(ok));
    cocos2d::CCRetainedList<CForeignTeacherTimeInfo> slots;
    auto teacher = Made<CForeignTeacherTeacherInfo>();
    teacher->id = 42;
    auto klass = Made<CForeignTeacherClassInfo>();
    klass->id = 11;
    auto assessment = Made<CForeignTeacherAssessmentInfo>();
    assessment->id = 4;
    course->id = 5;
    course->zo_id = 8589934593LL;
    course->fb_order_id = 7;
    const int64_t slotTime = At("2024-03-05 08:30:00");
    const struct {
        std::function<void()> send;
        const char* method;
        const char* path;
        const char* query;
        bool answers = true;
    } cases[] = {
        {[&] { student->Login(&requester, ANSWER, nullptr); }, "GET", "/ftoto/login", ""},
        {[&] { student->RequestCourses(&requester, ANSWER, nullptr); }, "GET", "/ftoto/courses",
         "page=1&page_size=20"},
        {[&] {
             student->id = 12;
             student->RequestClasses(true, gNow, &requester, ANSWER, nullptr);
         },
         "GET", "/ftoto/classes",
         "student_id=12&page=1&page_size=50&start_time=2024-03-05+08:00:00&attendance=1%2C2%2C3%2C4%2C6"},
        {[&] { student->RequestClasses(false, gNow, &requester, ANSWER, nullptr); }, "GET", "/ftoto/classes",
         "student_id=12&page=1&page_size=50&end_time=2024-03-05+08:00:00&attendance=1%2C2%2C3%2C4%2C6"},
        {[&] { student->RequestClasses(false, gNow, &requester, ANSWER, nullptr); }, "GET", "/ftoto/classes",
         "student_id=12&end_time=2024-03-05+08:00:00&attendance=1%2C2%2C3%2C4%2C6"},
        {[&] { student->RequestAssessments(&requester, ANSWER); }, "GET", "/ftoto/assessments",
         "student_id=12&page=1&page_size=20"},
        {[&] { student->RequestCourses(&requester, ANSWER, nullptr); }, "GET", "/ftoto/mycourses",
         "page=2&page_size=20"},
        {[&] { course->RequestLessons(&requester, ANSWER, nullptr, true); }, "GET", "/ftoto/lessons", "course_id=5"},
        // A bought course's lessons answer after its order's classes.
        {[&] {}, "GET", "/ftoto/classes", "order_id=7&attendance=1%2C2%2C3%2C6", false},
        {[&] { course->RequestTeachers(&requester, ANSWER, nullptr, "Ann Lee&x=1"); }, "GET", "/ftoto/teachers",
         "page=1&page_size=60&name=Ann%20Lee%26x%3D1"},
        {[&] { course->RequestOrderTeachers(&requester, ANSWER, nullptr, "a b"); }, "GET",
         "/ftoto/order_teachers", "order_id=7&page=1&page_size=20&search=a%20b"},
        {[&] { course->RequestTeacherSchedule(slotTime, &requester, ANSWER); }, "GET", "/ftoto/teacher_schedule",
         "counts=1&order_id=7&weeks=1&start_date=2024-3-5&time=08:30"},
        {[&] { course->RequestTimeSlots(slotTime, 4294967297LL, &requester, ANSWER, &slots); }, "GET",
         "/ftoto/teacher_schedule_order",
         "teacher_id=4294967297&start_time=2024-03-05+08:30:00&end_time=2024-03-06+08:30:00&order_id=7"},
        {[&] { course->RequestTimeSlots(slotTime, 0, &requester, ANSWER, &slots); }, "GET", "/ftoto/available_slot",
         "start_date=2024-03-05+08:30:00&end_date=2024-03-06+08:30:00&order_id=7"},
        {[&] { course->PlaceOrder(2, &requester, ANSWER, nullptr, "", ""); }, "POST", "/ftoto/add_order",
         "teacher_type=2&zo_course_id=8589934593&enforcement=true&available_type=1"},
        {[&] { course->PlaceOrder(0, &requester, ANSWER, nullptr, "13800000000", "12&34"); }, "POST",
         "/ftoto/trial", "phone=13800000000&authcode=12%2634"},
        {[&] { teacher->RequestEvaluation(&requester, ANSWER, nullptr); }, "GET", "/ftoto/teacher_evaluation",
         "start_time=1970-01-01+00:00:00&end_time=2024-03-05+08:00:00&teacher_id=42"},
        {[&] { teacher->RequestDetail(&requester, ANSWER); }, "GET", "/ftoto/teacher", "teacher_id=42"},
        {[&] { assessment->RequestDetail(&requester, ANSWER); }, "GET", "/ftoto/assessment", "assessment_id=4"},
        {[&] { klass->RequestDelete(&requester, ANSWER); }, "POST", "/ftoto/del_classes", "class_ids=11"},
        {[&] { klass->RequestClassroomUrl(&requester, ANSWER); }, "GET", "/ftoto/enter_vc", "class_id=11&role=2"},
        {[&] { course->RequestDetail(&requester, ANSWER); }, "GET", "/ftoto/course", "zo_course_id=8589934593"},
    };
    size_t sent = 0;
    size_t answers = 0;
    for (const auto& c : cases) {
        c.send();
        ASSERT_TRUE(requested(++sent)) << c.path;
        answers += c.answers ? 1 : 0;
        ASSERT_TRUE(answered(answers)) << c.path;
        const vqtest::RecordedRequest request = server.requests().at(sent - 1);
        EXPECT_EQ(request.method, c.method) << c.path;
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query) << c.path;
    }
    klass->NotifyStartClass();
    klass->RequestNotes(&requester);
    ASSERT_TRUE(requested(sent + 2));
    EXPECT_EQ(server.requestsTo("/ftoto/startclass").at(0).query, "class_id=11");
    EXPECT_EQ(server.requestsTo("/ftoto/class_class_notes").at(0).query, "class_id=11");
}

TEST_F(ForeignTeacherRequests, ABookingAsksFirstThenPostsItsSlotAndTheStudentReadsHisClassesAgain) {
    server.on("POST", "/ftoto/classes", vqtest::jsonReply(R"({"code":1000,"result":0})"));
    course->fb_order_id = 4294967303LL;
    course->lessons_loaded = false;
    auto slot = Made<CForeignTeacherTimeInfo>();
    slot->teacher_id = 4294967297LL;
    slot->date_time_slot = At("2024-03-05 08:30:00");
    student->later_next_page = 4;
    student->earlier_next_page = 0;
    student->classes.append(CForeignTeacherClassInfo::CreateWithJson(Json(R"({"id":1})").get()));
    course->ConfirmBooking(&requester, ANSWER, student, slot.get());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(vqtest::DialogAnswer::Cancel);
    settle();
    EXPECT_TRUE(server.requests().empty()) << "cancel books nothing";

    course->ConfirmBooking(&requester, ANSWER, student, slot.get());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(requester.statuses[0], 200);
    EXPECT_EQ(requester.values[0], slot.get());
    vqJson body;
    ASSERT_TRUE(body.parse(server.requests().at(0).body.c_str()));
    EXPECT_EQ(body.getInt64("order_id", 0), 4294967303LL) << "ids keep their 64 bits";
    EXPECT_EQ(body.getInt64("teacher_id", 0), 4294967297LL);
    EXPECT_STREQ(body.getString("date_time_slot", ""), "2024-3-5 08:30");
    EXPECT_TRUE(student->classes.empty());
    EXPECT_EQ(student->later_next_page, 1);
    EXPECT_EQ(student->earlier_next_page, 1);
    EXPECT_FALSE(course->lessons_loaded) << "a booking loads no lessons";
}

}  // namespace
