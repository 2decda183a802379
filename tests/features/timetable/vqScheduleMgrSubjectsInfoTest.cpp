/*
 * Drives the timetable request object against a fake HTTP server and checks what is sent, what is
 * answered and how the shared waiting count moves. A test sets a canned reply for a path, sends a
 * request with an Asker as the target, then steps frames until the Asker's log has grown. The log
 * is not cleared within a test, so tests that send several requests wait for a running total.
 * Other tests hold replies back to check overlapping, cancelled and abandoned requests, and the
 * last one runs without an app.
 */
#include "base/vqJson.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/timetable/records/vqLessonGaps.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/requests/vqScheduleMgrSubjectsInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A screen that asked: the answers it heard, kept beyond the screen's life.
class Asker : public cocos2d::CCObject {
public:
    using Answers = std::vector<std::pair<int, void*>>;
    void OnAnswer(int status, void* value) { log->emplace_back(status, value); }
    // Shared, so a test can keep the log and read it after the Asker itself has been released.
    std::shared_ptr<Answers> log = std::make_shared<Answers>();
};

// An engine object the test holds across frames, which drain the autorelease pool.
template <class T>
struct Held {
    // A new engine object starts with one reference and is not in the autorelease pool, so
    // stepping frames can't free it. The destructor gives that one reference back.
    Held() : object(new T()) {}
    ~Held() { object->release(); }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* object;
};

// Turns a small number into the opaque value that travels with a request and comes back with its
// answer. The tests compare it only as a pointer, to tell which request was answered.
void* Value(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

class ScheduleRequests : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(kMe).inClass(601, 501));
        requests = vqScheduleMgrSubjectsInfo::create();
        // create returns an autoreleased object, and the first drained frame would free it without
        // this reference.
        requests->retain();
    }
    // The destructor body runs before the members are destroyed, so the requests and the asker are
    // released while the app and the server still exist.
    ~ScheduleRequests() override {
        CC_SAFE_RELEASE(requests);
        asker->release();
    }
    // Steps frames until the log holds at least count answers in total, not count new ones.
    // Callers must therefore add to their count for each request they expect to be answered.
    bool answered(size_t count) {
        return harness.stepUntil([&] { return asker->log->size() >= count; });
    }
    // "name=value" of each form field in order, or of the "json" field's object when the form is one.
    std::vector<std::string> fieldsOf(const vqtest::RecordedRequest& request) {
        // Keeps the form's order, so comparing the result with a list also checks the order of the
        // fields.
        std::vector<std::string> fields;
        for (const auto& [name, value] : request.form)
            fields.push_back(name + "=" + value);
        return fields;
    }
    // Fills both ways of naming classes, a single classId with a teacher and a list of two
    // classes, so the expected bodies show which one a kind of request reads. The "&" in the
    // subject shows that a form value arrives whole and does not split into two fields.
    vqScheduleLessonInfo* lesson() {
        vqScheduleLessonInfo* made = vqScheduleLessonInfo::create();
        made->classId = 601;
        made->teacherId = 77;
        made->week = 3;
        made->section = 4;
        made->subject = "Art & Music";
        made->classes = {{601, "P3-1", "Art"}, {602, "P3-2", "Music"}};
        return made;
    }
    SEL_ScheduleCallback answer() { return schedule_selector_reply(Asker::OnAnswer); }

    static constexpr int kMe = 1001;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Starts with one reference owned by the fixture. A test may release it and put a new one
    // here, but must not leave the pointer without an object, since the destructor releases it.
    Asker* asker = new Asker();
    vqScheduleMgrSubjectsInfo* requests = nullptr;
};

TEST_F(ScheduleRequests, EachRequestGoesToItsPathWithItsFieldsInOrder) {
    vqScheduleSectionInfo section;
    section.classId = 601;
    section.sectionId = 9;
    section.startTime = "08:00";
    section.endTime = "08:45";
    // All three ids differ, so the two reference cases prove which are used: kind 1 sends the
    // target user 2002, kind 32 sends class 601 in its place.
    Held<vqScheduleData> data;
    data->refUserId = 2001;
    data->targetUserId = 2002;
    data->classId = 601;
    struct Case {
        const char* name;
        std::function<bool()> send;
        const char* path;
        std::vector<std::string> fields;
        const char* json;  // the "json" field's object, when the form is one
    } cases[] = {
        {"create subject",
         [&] { return requests->CreateSubject(asker, answer(), nullptr, "Art & Music"); },
         "/newtimetable/subject/create",
         {"subject=Art & Music"},
         nullptr},
        {"remove subject",
         [&] { return requests->RemoveSubject(asker, answer(), nullptr, "Art"); },
         "/newtimetable/subject/remove",
         {"subject=Art"},
         nullptr},
        {"add for a child",
         [&] {
             // Weeks and sections come from the list of pairs, not from the lesson: {1, 2} becomes
             // Week 1, Section 2, and the lesson's own week 3 and section 4 are absent. For kind 2
             // the last argument is sent as StudentId.
             return requests->AddLesson({{1, 2}, {5, 6}}, *lesson(), asker, answer(), nullptr, 2, 3003);
         },
         "/newtimetable/studentcourse/create",
         {},
         R"({"WeekSection":[{"Week":1,"Section":2},{"Week":5,"Section":6}],"Subject":"Art & Music","TeacherId":77,"ClassId":601,"StudentId":3003})"},
        {"add for a class",
         [&] {
             // The same last argument 3003 is given for kind 32, yet no StudentId may appear in
             // the body.
             return requests->AddLesson({{1, 2}}, *lesson(), asker, answer(), nullptr, 32, 3003);
         },
         "/newtimetable/classcourse/create",
         {},
         R"({"WeekSection":[{"Week":1,"Section":2}],"Subject":"Art & Music","TeacherId":77,"ClassId":601})"},
        {"add for a teacher",
         [&] {
             // Kind 16 sends the ids of the lesson's class list as ClassIds and leaves out both
             // TeacherId and the single ClassId.
             return requests->AddLesson({{7, 1}}, *lesson(), asker, answer(), nullptr, 16, 0);
         },
         "/newtimetable/teachercourse/create",
         {},
         R"({"WeekSection":[{"Week":7,"Section":1}],"Subject":"Art & Music","ClassIds":[601,602]})"},
        {"delete for a student",
         [&] { return requests->DeleteLesson(*lesson(), asker, answer(), 1, 1001); },
         "/newtimetable/studentcourse/delete",
         {"ClassId=601", "Week=3", "Section=4", "studentid=1001"},
         nullptr},
        {"delete for a class",
         [&] { return requests->DeleteLesson(*lesson(), asker, answer(), 8, 1001); },
         "/newtimetable/classcourse/delete",
         {"ClassId=601", "Week=3", "Section=4"},
         nullptr},
        {"delete for a teacher",
         [&] { return requests->DeleteLesson(*lesson(), asker, answer(), 16, 0); },
         "/newtimetable/teachercourse/delete",
         {"Week=3", "Section=4"},
         nullptr},
        {"change for a child",
         [&] { return requests->ModifyLesson(*lesson(), asker, answer(), 2, 3003); },
         "/newtimetable/studentcourse/modify",
         {"ClassId=601", "Week=3", "Section=4", "Subject=Art & Music", "TeacherId=77", "StudentId=3003"},
         nullptr},
        {"change for a class",
         [&] { return requests->ModifyLesson(*lesson(), asker, answer(), 32, 0); },
         "/newtimetable/classcourse/modify",
         {"ClassId=601", "Week=3", "Section=4", "Subject=Art & Music", "TeacherId=77"},
         nullptr},
        {"change for a teacher",
         [&] { return requests->ModifyLesson(*lesson(), asker, answer(), 16, 0); },
         "/newtimetable/teachercourse/modify",
         {},
         R"({"Week":3,"Section":4,"Subject":"Art & Music","ClassIds":[601,602]})"},
        {"create section",
         [&] { return requests->CreateSection(section, asker, answer(), nullptr); },
         "/newtimetable/section/create",
         {"classid=601", "sectionid=9", "starttime=08:00", "endtime=08:45"},
         nullptr},
        {"modify section",
         [&] { return requests->ModifySection(section, asker, answer(), nullptr); },
         "/newtimetable/section/modify",
         {"classid=601", "sectionid=9", "starttime=08:00", "endtime=08:45"},
         nullptr},
        {"delete section",
         [&] { return requests->DeleteSection(1001, section, asker, answer(), nullptr); },
         "/newtimetable/section/casdelete",
         {"Userid=1001", "Classid=601", "sectionid=9"},
         nullptr},
        {"reference a student",
         [&] { return requests->ReferenceTimetable(*data, asker, answer(), 1); },
         "/newtimetable/studentcourse/reference",
         {"RefUserId=2001", "TargetUserId=2002"},
         nullptr},
        {"reference a class",
         [&] { return requests->ReferenceTimetable(*data, asker, answer(), 32); },
         "/newtimetable/classcourse/reference",
         {"RefUserId=2001", "ClassId=601"},
         nullptr},
    };
    size_t count = 0;
    // Each case has a path of its own, which is why exactly one request is expected there. A new
    // case that reuses a path would have to change that check.
    for (const Case& c : cases) {
        server.on("POST", c.path, vqtest::jsonReply(R"({"result":0})"));
        // An ASSERT, since a request that was refused would never be answered and the wait below
        // would be for nothing.
        ASSERT_TRUE(c.send()) << c.name;
        ASSERT_TRUE(answered(++count)) << c.name;
        const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        if (c.json) {
            ASSERT_EQ(sent[0].form.size(), 1u) << c.name;
            EXPECT_EQ(sent[0].form[0].first, "json") << c.name;
            std::string written;
            // The sent text is parsed and written again before it is compared, so the expected
            // string depends on the content and on how vqJson writes it, not on the spacing of the
            // request.
            vqJson parsed;
            ASSERT_TRUE(parsed.parse(sent[0].form[0].second.c_str())) << c.name;
            parsed.toString(&written);
            EXPECT_EQ(written, c.json) << c.name;
        } else {
            EXPECT_EQ(fieldsOf(sent[0]), c.fields) << c.name;
        }
    }
}

TEST_F(ScheduleRequests, KindsWithoutAPathAndEmptySubjectsSendNothing) {
    Held<vqScheduleData> data;
    // A kind that is valid for one call can have no path in another: 16 adds, deletes and changes
    // lessons but can't reference a timetable. Such a call returns false.
    EXPECT_FALSE(requests->ReferenceTimetable(*data, asker, answer(), 16));
    EXPECT_FALSE(requests->ReferenceTimetable(*data, asker, answer(), 0));
    EXPECT_FALSE(requests->AddLesson({{1, 1}}, *lesson(), asker, answer(), nullptr, 0, 0));
    EXPECT_FALSE(requests->DeleteLesson(*lesson(), asker, answer(), 4, 0));
    EXPECT_FALSE(requests->ModifyLesson(*lesson(), asker, answer(), 64, 0));
    EXPECT_FALSE(requests->CreateSubject(asker, answer(), nullptr, ""));
    EXPECT_FALSE(requests->RemoveSubject(asker, answer(), nullptr, ""));
    // A few frames pass first, so that a request or answer that was merely queued would have time
    // to show up.
    harness.steps(3);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(asker->log->empty());
    // A refused call must leave the waiting count as it was, because no reply will come to lower
    // it again.
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(ScheduleRequests, RepliesAnswer200OnlyForAResultOfZero) {
    // Success needs HTTP 200 and a zero in "result" or "code". A body with neither field is a
    // failure, and so is a 500 whose body says result 0. Whatever the reason for a failure, the
    // asker hears 400.
    struct Case {
        int httpStatus;
        const char* body;
        int status;
    } cases[] = {
        {200, R"({"result":0,"msg":"ok"})", 200},
        {200, R"({"code":0})", 200},
        {200, R"({"msg":"neither"})", 400},
        {200, R"({"result":3,"msg":"refused"})", 400},
        {200, R"({"code":5})", 400},
        {200, "<html>not json</html>", 400},
        {500, R"({"result":0})", 400},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        server.on("POST", "/newtimetable/section/create", vqtest::jsonReply(c.body, c.httpStatus));
        server.on("POST", "/newtimetable/section/modify", vqtest::jsonReply(c.body, c.httpStatus));
        vqScheduleSectionInfo section;
        ASSERT_TRUE(requests->CreateSection(section, asker, answer(), Value(1)));
        ASSERT_TRUE(requests->ModifySection(section, asker, answer(), Value(2)));
        count += 2;
        ASSERT_TRUE(answered(count)) << c.body;
        // Looks at the two newest answers by status alone, as the replies to the two requests may
        // come in either order. In the first round count is 2 and entries 0 and 1 are read.
        for (size_t i = count - 2; i < count; ++i)
            EXPECT_EQ((*asker->log)[i].first, c.status) << c.body;
        EXPECT_EQ(vqClassMgrWaiting::Count(), 0) << c.body;
    }
}

TEST_F(ScheduleRequests, SubjectListsFillInOrderAndTheCustomOneMarksItsAnswer) {
    // Elements that are empty or not text keep their place as empty strings, so
    // ["Art","",7,"Music"] gives four entries. Data that is missing or not an array gives an empty
    // list but still counts as success; a refused or unreadable reply gives an empty list and 400.
    struct Case {
        const char* body;
        int status;
        std::vector<std::string> subjects;
    } cases[] = {
        {R"({"result":0,"data":["Art","",7,"Music"]})", 200, {"Art", "", "", "Music"}},
        {R"({"result":0})", 200, {}},
        {R"({"result":0,"data":"Art"})", 200, {}},
        {R"({"result":1,"data":["Art"]})", 400, {}},
        {"not json", 400, {}},
    };
    requests->schoolId = 501;
    size_t count = 0;
    for (const Case& c : cases) {
        server.on("GET", "/newtimetable/subject/custom", vqtest::jsonReply(c.body));
        server.on("GET", "/newtimetable/subject/common", vqtest::jsonReply(c.body));
        // Old content and a set flag are put in before each round, so the checks show that the
        // request clears the flag and that even a failed reply empties the list.
        requests->customSubjects = {"stale"};
        requests->customLoaded = true;
        ASSERT_TRUE(requests->RequestCustomSubjects(asker, answer()));
        EXPECT_FALSE(requests->customLoaded) << "cleared until the answer";
        ASSERT_TRUE(requests->RequestCommonSubjects(asker, answer()));
        count += 2;
        ASSERT_TRUE(answered(count)) << c.body;
        // The flag means that an answer has arrived, not that it was good: it is set after the 400
        // replies too.
        EXPECT_TRUE(requests->customLoaded) << c.body;
        EXPECT_EQ(requests->customSubjects, c.subjects) << c.body;
        EXPECT_EQ(requests->commonSubjects, c.subjects) << c.body;
        EXPECT_EQ((*asker->log)[count - 1].first, c.status) << c.body;
        EXPECT_EQ((*asker->log)[count - 2].first, c.status) << c.body;
    }
    EXPECT_EQ(server.requestsTo("/newtimetable/subject/common").back().queryValue("Schoolid"), "501");
}

TEST_F(ScheduleRequests, TheWaitingBoxStaysUntilTheLastOverlappingReply) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    // Holds the first request's reply until release, so the second request is sure to finish
    // first.
    held.holdUntilReleased = true;
    server.on("POST", "/newtimetable/section/modify", held);
    server.on("POST", "/newtimetable/section/create", vqtest::jsonReply(R"({"result":0})"));
    vqScheduleSectionInfo section;
    ASSERT_TRUE(requests->ModifySection(section, asker, answer(), Value(1)));
    ASSERT_TRUE(requests->CreateSection(section, asker, answer(), Value(2)));
    ASSERT_TRUE(answered(1));
    // The value identifies the answer: 2 belongs to the create request, which was sent last but
    // not held.
    EXPECT_EQ((*asker->log)[0].second, Value(2));
    EXPECT_TRUE(dialogs.waitingShown) << "one request still runs";
    // Two requests raised the count to 2 and one reply lowered it to 1. The box may close only at
    // 0, or it would vanish while the held request is still running.
    EXPECT_EQ(vqClassMgrWaiting::Count(), 1);
    server.release();
    ASSERT_TRUE(answered(2));
    EXPECT_EQ((*asker->log)[1].second, Value(1));
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(ScheduleRequests, AClosedScreenIsNotCalledAndCancelledRequestsLowerTheCount) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    server.on("POST", "/newtimetable/section/modify", held);
    vqScheduleSectionInfo section;
    ASSERT_TRUE(requests->ModifySection(section, asker, answer(), nullptr));
    // Waits until the request has reached the server, so the screen closes while a reply is really
    // outstanding.
    ASSERT_TRUE(server.waitForRequests(1));
    // The screen closes: the request holds it alone now.
    const std::shared_ptr<Asker::Answers> heard = asker->log;
    asker->release();
    // The second half needs a live asker, and so does the fixture's destructor.
    asker = new Asker();
    server.release();
    // No answer will be logged for a closed screen, so the pending count is the sign that the
    // reply has been handled.
    ASSERT_TRUE(harness.stepUntil([&] { return requests->PendingCount() == 0; }));
    EXPECT_TRUE(heard->empty());
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);

    server.on("POST", "/newtimetable/section/create", held);
    ASSERT_TRUE(requests->CreateSection(section, asker, answer(), nullptr));
    ASSERT_TRUE(requests->CreateSection(section, asker, answer(), nullptr));
    EXPECT_EQ(vqClassMgrWaiting::Count(), 2);
    // Cancelling takes both requests off the count at once, from 2 to 0, without waiting for a
    // frame or a reply.
    requests->CancelRequests();
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);
    EXPECT_FALSE(dialogs.waitingShown);
    // The held replies are let go only after the cancel, and several frames pass, to show that a
    // late reply no longer reaches the asker.
    server.release();
    harness.steps(5);
    EXPECT_TRUE(asker->log->empty());
}

// Uses no fixture, so no app and no API client exist. Both a POST and a GET request must return
// false and leave nothing pending, or a caller would wait for an answer that can't come.
TEST(ScheduleRequestsWithoutApp, NoApiClientSendsNothingAndCallsNobody) {
    Held<vqScheduleMgrSubjectsInfo> requests;
    vqScheduleSectionInfo section;
    Asker asker;
    EXPECT_FALSE(requests->CreateSection(section, &asker, schedule_selector_reply(Asker::OnAnswer), nullptr));
    EXPECT_FALSE(requests->RequestCustomSubjects(&asker, schedule_selector_reply(Asker::OnAnswer)));
    EXPECT_EQ(requests->PendingCount(), 0);
    EXPECT_EQ(vqClassMgrWaiting::Count(), 0);
    EXPECT_TRUE(asker.log->empty());
}

}  // namespace
