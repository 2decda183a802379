/*
 * Sends the requests of the student, course, class, teacher and assessment records to a fake
 * server and checks what goes out, what the requester hears and which state the records keep. A
 * test sets the server's replies, calls a record and steps the harness until the wanted number of
 * answers or requests is reached. OnAnswer collects the answers, 200 for good and 400 for failed,
 * and the recorded dialogs show the messages. The error texts are shared between tests, so SetUp
 * and TearDown both empty them. The classroom tests add a recording platform and shell to see
 * where a link ends up.
 */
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
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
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
    // A new object starts with one reference and the holder adds its own, so the first is given
    // back here; otherwise the record would never be destroyed.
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
    // Both lists grow together, so values[i] belongs to statuses[i].
    void OnAnswer(int status, void* userValue) {
        statuses.push_back(status);
        values.push_back(userValue);
    }
    std::vector<int> statuses;
    std::vector<void*> values;
};

// The C cast turns off the compiler's check of the signature, so OnAnswer must keep the parameters
// the requests call it with.
#define ANSWER (SEL_CallbackInfo)(&Requester::OnAnswer)

// Each test starts signed in at 2024-03-05 08:00:00 with a fresh student and course. Create hands
// over a reference to each, which TearDown gives back.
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
        // Counts from the start of the test unless the test clears statuses, and is content with
        // more answers than asked for.
        return harness.stepUntil([&] { return requester.statuses.size() >= count; });
    }
    bool requested(size_t count) {
        return harness.stepUntil([&] { return server.requests().size() >= count; });
    }
    // Lets replies arrive without waiting for an answer (for requests that answer nobody).
    void settle() {
        // The number of steps is fixed because there is no event to wait for. Tests also use it to
        // show that nothing more arrives.
        for (int i = 0; i < 20; ++i)
            harness.step();
    }
    std::string lastBox() const { return dialogs.boxTexts().empty() ? "" : dialogs.boxTexts().back(); }

    vqtest::PinnedLocalTime pinned{FakeNow};
    // Answers still on their way hold the requester (a client may outlive its test): it is shared.
    cocos2d::CCRetained<Requester> held = Made<Requester>();
    // Must stay below held, since members are initialised in the order they are declared.
    Requester& requester = *held.get();
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CForeignTeacherStudentInfo* student = nullptr;
    CForeignTeacherCourseInfo* course = nullptr;
};

// The cases run in order on one student and one course, and later ones rely on what earlier
// replies changed, such as page numbers. A case cannot be moved or taken out on its own.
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
    // Queries are compared as raw text: a blank is a plus sign in times but %20 in names, and a
    // comma in a list is %2C. Time slots cover 24 hours from slotTime; a teacher's id leads to
    // /ftoto/teacher_schedule_order and an id of 0 to /ftoto/available_slot. PlaceOrder with 0
    // goes to /ftoto/trial with phone and code, with 2 to /ftoto/add_order.
    const struct {
        std::function<void()> send;
        const char* method;
        const char* path;
        const char* query;
        // False for a request that follows another by itself: the classes of order 7 go out after
        // the lessons, and their common answer is already counted with the lessons.
        bool answers = true;
    } cases[] = {
        {[&] { student->Login(&requester, ANSWER, nullptr); }, "GET", "/ftoto/login", ""},
        {[&] { student->RequestCourses(&requester, ANSWER, nullptr); }, "GET", "/ftoto/courses",
         "page=1&page_size=20"},
        {[&] {
             // Set only now: the RequestCourses before it still asks /ftoto/courses, while the one
             // further down goes to /ftoto/mycourses, on page 2 because page 1 has been read.
             student->id = 12;
             // True asks for classes from the given time on, as start_time, and false for those up
             // to it, as end_time. The repeated request for earlier classes follows a reply with a
             // single page and carries no page fields.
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
        // Picked by its own number and not as the latest, because the lessons case has already
        // sent the classes request by the time its answer arrives.
        const vqtest::RecordedRequest request = server.requests().at(sent - 1);
        EXPECT_EQ(request.method, c.method) << c.path;
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query) << c.path;
    }
    // Neither call takes a callback, so only the two requests can be waited for. They are looked
    // up by path, which leaves their order open.
    klass->NotifyStartClass();
    klass->RequestNotes(&requester);
    ASSERT_TRUE(requested(sent + 2));
    EXPECT_EQ(server.requestsTo("/ftoto/startclass").at(0).query, "class_id=11");
    EXPECT_EQ(server.requestsTo("/ftoto/class_class_notes").at(0).query, "class_id=11");
}

// After a good booking the student's classes are emptied and both page numbers go back to 1, so
// that the next request reads them from the start. The 4 and 0 set below differ from 1 to make
// that reset visible.
TEST_F(ForeignTeacherRequests, ABookingAsksFirstThenPostsItsSlotAndTheStudentReadsHisClassesAgain) {
    server.on("POST", "/ftoto/classes", vqtest::jsonReply(R"({"code":1000,"result":0})"));
    // Needs more than 32 bits: cut short, it would be posted as 7, and the teacher's id below as
    // 1.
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
    EXPECT_FALSE(dialogs.waitingShown) << "cancel books nothing";

    course->ConfirmBooking(&requester, ANSWER, student, slot.get());
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(requester.statuses[0], 200);
    // The slot comes back as the user value, so the requester can tell which one was booked.
    EXPECT_EQ(requester.values[0], slot.get());
    vqJson body;
    ASSERT_TRUE(body.parse(server.requests().at(0).body.c_str()));
    EXPECT_EQ(server.requests().size(), 1u) << "only the confirmed booking went out";
    EXPECT_EQ(body.getInt64("order_id", 0), 4294967303LL) << "ids keep their 64 bits";
    EXPECT_EQ(body.getInt64("teacher_id", 0), 4294967297LL);
    EXPECT_STREQ(body.getString("date_time_slot", ""), "2024-3-5 08:30");
    EXPECT_TRUE(student->classes.empty());
    EXPECT_EQ(student->later_next_page, 1);
    EXPECT_EQ(student->earlier_next_page, 1);
    EXPECT_FALSE(course->lessons_loaded) << "a booking loads no lessons";
}

// Code 1000 or result 0 alone makes a reply good. Otherwise its number picks the text: the first
// entry wins when a code comes twice, the entry of code -1 serves numbers without one, such as 7,
// and an empty table leaves the program's own text.
TEST_F(ForeignTeacherRequests, AFailedReplyShowsTheServicesOwnTextForItsCode) {
    // Only %d and %% are replaced, the first by the code. %s and %n must stay plain text: used as
    // a real format, they would read arguments that nobody passed.
    auto table = Json(R"({"code":1000,"data":[{"code":5,"msg":"Lesson %d is full: 100%% booked"},
        {"code":5,"msg":"second text"},{"code":-1,"msg":"Error %d %s%n"},"not an entry"]})");
    ASSERT_TRUE(vqForeignTeacherErrorTexts::Shared().Fill(table.get()));
    std::string unknown;
    FormatRscString(&unknown, "@foreign_teacher_error_unknown");
    auto klass = Made<CForeignTeacherClassInfo>();
    const struct {
        const char* body;
        int status;
        int answer;
        std::string shown;
        bool tableLoaded = true;
    } cases[] = {
        {R"({"code":1000})", 200, 200, ""},
        {R"({"result":0})", 200, 200, ""},
        {R"({"result":5})", 200, 400, "Lesson 5 is full: 100% booked"},
        {R"({"code":7})", 200, 400, "Error 7 %s%n"},
        {R"({"code":7})", 200, 400, unknown, false},
        {"not json", 200, 400, "@error_unknown"},
    };
    for (const auto& c : cases) {
        // Clearing lasts for the rest of the loop, so cases that need the table have to stand
        // before the first one without it.
        if (!c.tableLoaded)
            vqForeignTeacherErrorTexts::Shared().clear();
        server.on("POST", "/ftoto/del_classes", vqtest::jsonReply(c.body, c.status));
        // Emptied for each case, so that answered(1) waits for this reply and not an earlier one.
        requester.statuses.clear();
        dialogs.boxes.clear();
        klass->RequestDelete(&requester, ANSWER);
        ASSERT_TRUE(answered(1)) << c.body;
        EXPECT_EQ(requester.statuses[0], c.answer) << c.body;
        EXPECT_EQ(lastBox(), c.shown) << c.body;
    }
}

// The load answers nobody, so the test counts requests, and settle() lets an empty reply be read
// before the next call. Only a table with an entry stops the asking.
TEST_F(ForeignTeacherRequests, TheErrorTableIsAskedUntilALoadBringsEntries) {
    server.on("GET", "/ftoto/err_msg", vqtest::jsonReply(R"({"code":1000,"data":[]})"));
    vqForeignTeacherErrorTexts::Shared().LoadForeignTeacherErrorTexts(&requester);
    ASSERT_TRUE(requested(1));
    settle();
    vqForeignTeacherErrorTexts::Shared().LoadForeignTeacherErrorTexts(&requester);
    ASSERT_TRUE(requested(2)) << "an empty table asks again";
    settle();
    server.on("GET", "/ftoto/err_msg", vqtest::jsonReply(R"({"code":1000,"data":[{"code":3,"msg":"Three"}]})"));
    vqForeignTeacherErrorTexts::Shared().LoadForeignTeacherErrorTexts(&requester);
    ASSERT_TRUE(requested(3));
    // A recorded request does not mean that its reply has been read, so the test waits for the
    // table itself.
    ASSERT_TRUE(harness.stepUntil([] { return !vqForeignTeacherErrorTexts::Shared().empty(); }));
    vqForeignTeacherErrorTexts::Shared().LoadForeignTeacherErrorTexts(&requester);
    settle();
    EXPECT_EQ(server.requests().size(), 3u) << "a filled table is not asked again";
    EXPECT_EQ(vqForeignTeacherErrorTexts::Shared().TextFor(3), "Three");
}

// Runs through three states: while loading, a further call is dropped without an answer; after a
// failure the next call asks again; once loaded, a call answers without a request. Four calls thus
// give three answers and two requests.
TEST_F(ForeignTeacherRequests, ListsAreAskedOnceAndAFailedLoadIsAskedAgain) {
    int lessonReplies = 0;
    server.on("GET", "/ftoto/lessons", [&](const vqtest::RecordedRequest&) {
        return ++lessonReplies == 1 ? vqtest::jsonReply(R"({"result":9})")
                                    : vqtest::jsonReply(R"({"result":0,"data":{"entries":[{"id":1,"name":"One"}]}})");
    });
    course->id = 5;
    course->RequestLessons(&requester, ANSWER, nullptr, false);
    course->RequestLessons(&requester, ANSWER, nullptr, false);
    ASSERT_TRUE(answered(1));
    settle();
    EXPECT_EQ(requester.statuses, (std::vector<int>{400})) << "a second call while loading hears nothing";
    course->RequestLessons(&requester, ANSWER, nullptr, false);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(requester.statuses[1], 200);
    ASSERT_EQ(course->lessons.size(), 1u);
    course->RequestLessons(&requester, ANSWER, nullptr, false);
    // No step lies between the call and this check, so the answer must come from inside the call.
    EXPECT_EQ(requester.statuses.size(), 3u) << "loaded lessons answer at once";
    EXPECT_EQ(server.requestsTo("/ftoto/lessons").size(), 2u);
}

// The page number moves on only with a good reply, so the call after the 500 asks page 1 again.
// That reply's pageCount of 1 makes it the last page, and the third call answers without a
// request.
TEST_F(ForeignTeacherRequests, APageThatFailedIsAskedAgainAndTheLastPageEndsTheTeachers) {
    int replies = 0;
    server.on("GET", "/ftoto/teachers", [&](const vqtest::RecordedRequest&) {
        return ++replies == 1 ? vqtest::jsonReply("", 500)
                              : vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":1,"entries":[{"id":3}]}})");
    });
    for (int i = 1; i <= 2; ++i) {
        course->RequestTeachers(&requester, ANSWER, nullptr, "");
        ASSERT_TRUE(answered(i));
    }
    const auto asked = server.requestsTo("/ftoto/teachers");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].queryValue("page"), "1");
    EXPECT_EQ(asked[1].queryValue("page"), "1") << "the failed page again";
    EXPECT_TRUE(dialogs.boxTexts().empty()) << "the teachers fail silently";
    course->RequestTeachers(&requester, ANSWER, nullptr, "");
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(server.requestsTo("/ftoto/teachers").size(), 2u) << "no page after the last";
    EXPECT_EQ(course->teachers.size(), 1u);
}

// The reply to search a is held back until b has been answered, so it arrives last. It must
// neither add teacher 1 nor move the page number, which stands at 2 from b's first page alone.
TEST_F(ForeignTeacherRequests, ANewSearchStartsTheOrderTeachersAgainAndDropsTheOldSearchsReply) {
    server.on("GET", "/ftoto/order_teachers", [](const vqtest::RecordedRequest& request) {
        const std::string id = request.queryValue("search") == "b" ? "2" : "1";
        vqtest::CannedReply reply =
            vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":3,"entries":[{"id":)" + id + "}]}}");
        reply.holdUntilReleased = request.queryValue("search") == "a";
        return reply;
    });
    course->fb_order_id = 7;
    course->RequestOrderTeachers(&requester, ANSWER, nullptr, "a");
    ASSERT_TRUE(requested(1));
    course->RequestOrderTeachers(&requester, ANSWER, nullptr, "b");
    ASSERT_TRUE(answered(1));
    server.release();
    // The dropped reply still answers its requester. Waiting for that answer makes sure the late
    // reply has been handled before the list is checked.
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(course->order_teachers.size(), 1u);
    EXPECT_EQ(course->order_teachers[0]->id, 2) << "the earlier search's reply adds nothing";
    EXPECT_EQ(server.requestsTo("/ftoto/order_teachers").at(1).queryValue("page"), "1");
    EXPECT_EQ(course->order_teachers_next_page, 2);
}

// The list passed in belongs to the caller and may vanish with it, so a reply may touch it only
// while the requester lives. The student's own list takes the classes either way.
TEST_F(ForeignTeacherRequests, ACallersListIsFilledOnlyWhileTheCallerIsStillThere) {
    server.on("GET", "/ftoto/classes", vqtest::jsonReply(
        R"({"code":1000,"data":{"pageCount":1,"entries":[{"id":1,"start_time":"2024-03-05 09:00:00"}]}})"));
    student->id = 12;
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> shown;
    student->RequestClasses(true, gNow, &requester, ANSWER, &shown);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(student->classes.size(), 1u);

    cocos2d::CCRetainedList<CForeignTeacherClassInfo> left;
    auto* gone = new Requester();
    student->RequestClasses(true, gNow, gone, ANSWER, &left);
    gone->release();  // the screen closed: only the answer holds it now
    // No answer from the released requester can be observed, so the page number tells that the
    // reply was read: 2 after the first one, 3 after the second.
    ASSERT_TRUE(harness.stepUntil([&] { return student->later_next_page == 3; })) << "the reply was read";
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(student->classes.size(), 1u) << "the shared list still takes the class (same id, replaced)";
}

// With id -1 the call answers 200 at once, before any step, and sets the page count to 0. The
// first recorded request is then the one for courses, which shows that none went out for classes.
TEST_F(ForeignTeacherRequests, AnUnsignedStudentAsksForNoClassesAndTheCatalogueIsNotHisCourses) {
    student->id = -1;
    student->RequestClasses(true, gNow, &requester, ANSWER, nullptr);
    ASSERT_EQ(requester.statuses, (std::vector<int>{200}));
    EXPECT_EQ(student->later_page_count, 0);
    server.on("GET", "/ftoto/courses", vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":1,"entries":[]}})"));
    student->RequestCourses(&requester, ANSWER, nullptr);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(server.requests().at(0).path, "/ftoto/courses");
}

// One course goes through all three replies, so its fields carry over and the payments column is a
// running total. A number with order id 0 opens the payment; order id 55 is stored, empties
// zo_order_no and opens none; the failed reply changes nothing.
TEST_F(ForeignTeacherRequests, OnlyAGoodOrderNamingANumberOpensThePayment) {
    vqtest::RecordingAppEntries payment({1048});
    const struct {
        const char* body;
        int64_t orderId;
        const char* orderNo;
        size_t payments;
    } cases[] = {
        {R"({"code":1000,"data":{"id":0,"zo_order_no":"P-1"}})", 0, "P-1", 1},
        {R"({"code":1000,"data":{"id":55,"zo_order_no":"P-2"}})", 55, "", 1},
        {R"({"result":3})", 55, "", 1},
    };
    size_t answers = 0;
    for (const auto& c : cases) {
        server.on("POST", "/ftoto/add_order", vqtest::jsonReply(c.body));
        course->PlaceOrder(1, &requester, ANSWER, nullptr, "", "");
        ASSERT_TRUE(answered(++answers)) << c.body;
        EXPECT_EQ(course->fb_order_id, c.orderId) << c.body;
        EXPECT_EQ(course->zo_order_no, c.orderNo) << c.body;
        EXPECT_EQ(payment.calls.size(), c.payments) << c.body;
    }
}

// The first class names only its order and the second a course as well, yet both are listed, so
// order 7 is what ties them to the course. Since the answer waits for both requests, its receiver
// finds lessons and classes together.
TEST_F(ForeignTeacherRequests, ABoughtCoursesLessonsAnswerAfterItsOrdersClassesWhichItLists) {
    server.on("GET", "/ftoto/lessons", vqtest::jsonReply(
        R"({"code":1000,"data":{"entries":[{"id":100},{"id":101},{"id":102}]}})"));
    server.on("GET", "/ftoto/classes", vqtest::jsonReply(R"({"code":1000,"data":{"pageCount":1,"entries":[
        {"id":1,"order_id":7,"attendance":2,"start_time":"2024-03-01 08:00:00","end_time":"2024-03-01 08:25:00"},
        {"id":2,"order_id":7,"attendance":1,"start_time":"2024-03-09 08:00:00","end_time":"2024-03-09 08:25:00",
         "course":{"id":5}}]}})"));
    course->id = 5;
    course->fb_order_id = 7;
    course->RequestLessons(&requester, ANSWER, nullptr, true);
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(server.requests().size(), 2u) << "the lessons, then the order's classes";
    ASSERT_EQ(course->GetClasses().size(), 2u) << "the course lists the classes of its order";
    EXPECT_EQ(course->GetClasses()[0]->id, 1);
    EXPECT_TRUE(course->classes_loaded);
}

// The record is released before any step, so the reply finds no listener. The waiting box still
// has to close then, or it would stay on the screen for good.
TEST_F(ForeignTeacherRequests, ARecordLetGoWhileItsRequestIsOutTakesItsWaitingBoxWithIt) {
    server.on("GET", "/ftoto/course", vqtest::jsonReply(R"({"code":1000,"data":{"id":5}})"));
    auto* gone = CForeignTeacherCourseInfo::Create();
    gone->zo_id = 9;
    gone->RequestDetail(&requester, ANSWER);
    EXPECT_TRUE(dialogs.waitingShown);
    gone->release();  // only its request holds it now: nobody hears the reply
    ASSERT_TRUE(requested(1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_TRUE(requester.statuses.empty());
}

// Classroom links from the service: a web address opens in the browser, the program's own link runs as from
// a web page, anything else opens nothing and says so; the link is asked once.
class ForeignTeacherClassroom : public ForeignTeacherRequests {
protected:
    // Taps and returns once the link has been dealt with. When vc_url is known the handler opens
    // it without a request, so there is nothing to wait for.
    void tapEnter(bool start) {
        // Earlier taps left requests on the same path, so only a rise above this count belongs to
        // the present tap.
        const size_t before = server.requestsTo("/ftoto/enter_vc").size();
        if (start)
            klass->OnStartClassEvent(2001, nullptr, nullptr, nullptr);
        else
            klass->OnEnterClassroomEvent(2001, nullptr, nullptr, nullptr);
        if (klass->vc_url.empty()) {
            // Asked: the answer has come when the request's waiting box is gone again.
            ASSERT_TRUE(harness.stepUntil([&] {
                return server.requestsTo("/ftoto/enter_vc").size() > before && !dialogs.waitingShown;
            }));
        }
    }
    vqtest::RecordingPlatform platform;
    // Each recording object is declared before its registration and so is destroyed after it,
    // which keeps the registered service alive as long as it can be found.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    cocos2d::CCRetained<CForeignTeacherClassInfo> klass = Made<CForeignTeacherClassInfo>();
};

// The huge link has the form of a web address but is over a million characters long, and that
// length alone keeps it from opening. An empty link opens nothing either, but unlike the refused
// ones it shows no box.
TEST_F(ForeignTeacherClassroom, EachLinkOpensWhereItMayOrNotAtAll) {
    const std::string huge = "https://class.example/" + std::string(1 << 20, 'a');
    const struct {
        std::string link;
        bool browser;
        bool shellRuns;
    } cases[] = {
        {"https://class.example/room/1", true, false},
        {"vqshell://vqapp?appid=1131", false, true},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"", false, false},
        {huge, false, false},
    };
    int64_t id = 0;
    for (const auto& c : cases) {
        platform.browserUrls.clear();
        shell.uris.clear();
        dialogs.boxes.clear();
        // A new id and an empty vc_url make each case ask the server; otherwise the link kept from
        // the case before would be opened again.
        klass->id = ++id;
        klass->vc_url.clear();
        vqJson reply;
        reply.setInt("code", 1000);
        reply.setStdString("data", c.link);
        std::string body;
        reply.toString(&body);
        server.on("GET", "/ftoto/enter_vc", vqtest::jsonReply(body));
        ASSERT_NO_FATAL_FAILURE(tapEnter(false));
        EXPECT_EQ(platform.browserUrls.size(), c.browser ? 1u : 0u) << c.link.substr(0, 40);
        EXPECT_EQ(shell.uris.size(), c.shellRuns ? 1u : 0u) << c.link.substr(0, 40);
        if (c.shellRuns) {
            // The shell is told that the link comes from a web page, although it is the program
            // that passes it on.
            EXPECT_EQ(shell.uriOrigins.back(), vqUriOrigin::WebPage);
        }
        const bool opened = c.browser || c.shellRuns;
        EXPECT_EQ(dialogs.boxTexts().empty(), opened || c.link.empty()) << c.link.substr(0, 40);
    }
}

// The empty answer leaves vc_url empty, so the second tap asks again, which makes two requests.
// The link it brings is kept, and the third tap opens it without a third request.
TEST_F(ForeignTeacherClassroom, TheStartIsReportedOnlyForAClassroomThatOpensAndTheLinkIsAskedOnce) {
    server.on("POST", "/ftoto/startclass", vqtest::jsonReply(R"({"code":1000})"));
    server.on("GET", "/ftoto/enter_vc", vqtest::jsonReply(R"({"code":1000,"data":""})"));
    klass->id = 11;
    ASSERT_NO_FATAL_FAILURE(tapEnter(true));
    EXPECT_TRUE(server.requestsTo("/ftoto/startclass").empty()) << "no link, no report";
    EXPECT_TRUE(platform.browserUrls.empty());
    server.on("GET", "/ftoto/enter_vc", vqtest::jsonReply(R"({"code":1000,"data":"https://class.example/11"})"));
    ASSERT_NO_FATAL_FAILURE(tapEnter(true));
    // tapEnter waits only for the link, so the report needs a wait of its own.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/ftoto/startclass").empty(); }));
    EXPECT_EQ(platform.browserUrls, (std::vector<std::string>{"https://class.example/11"}));
    ASSERT_NO_FATAL_FAILURE(tapEnter(false));
    EXPECT_EQ(server.requestsTo("/ftoto/enter_vc").size(), 2u) << "the known link opens without asking";
    EXPECT_EQ(platform.browserUrls.size(), 2u);
    EXPECT_EQ(server.requestsTo("/ftoto/startclass").size(), 1u) << "entering again reports nothing";
}

}  // namespace
