/*
 * Checks how lessons convert between their wire form and zero-based grid places, and what the
 * timetable calls send and cache. The first two tests work on plain CScheduleLessonInfo objects
 * and need no server. The ScheduleCalls tests run as a signed-in teacher against a fake server:
 * its handler collects the decoded args of each POST, and sent() turns one of them into a short
 * string to compare. The cache test instead follows a reply through StoreReply into the cache file
 * and back out through FindCached.
 */
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/classtools/schedule/CScheduleRemoteCalls.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A failed SaveJson is reported here without stopping the test, and the text is still returned for
// the caller's own comparison.
std::string Written(CScheduleLessonInfo& lesson, bool withName) {
    vqJson out;
    std::string text;
    EXPECT_TRUE(lesson.SaveJson(out, withName));
    out.toString(&text);
    return text;
}

// The wire numbering of days and rows, read and written back; lessons outside the grid or without a class are
// dropped, whatever else they hold.
TEST(ScheduleLesson, WireNumbersAreReadIntoTheGridAndWrittenBack) {
    // A day is week_id minus 1, so week_id 7 is day 6. Rows 1 to 8 keep their number, 9 is section
    // 0 and 10 is section 9. A wire 0 also lands in section 0 and is written back as 9, so that
    // row is not returned as it came. Ids sent as strings, such as "601", make the lesson fail to
    // parse.
    struct Case {
        const char* json;
        bool kept;
        int day, section;
        const char* written;  // SaveJson without names
    } cases[] = {
        {R"({"class_id":601,"teacher_id":1001,"course_id":7,"week_id":1,"course_seq_id":3})", true, 0, 3,
         R"({"class_id":601,"teacher_id":1001,"course_id":7,"week_id":1,"course_seq_id":3})"},
        {R"({"class_id":601,"week_id":7,"course_seq_id":9})", true, 6, 0,
         R"({"class_id":601,"week_id":7,"course_seq_id":9})"},
        {R"({"class_id":601,"week_id":2,"course_seq_id":10})", true, 1, 9,
         R"({"class_id":601,"week_id":2,"course_seq_id":10})"},
        {R"({"class_id":601,"week_id":3,"course_seq_id":0})", true, 2, 0,
         R"({"class_id":601,"week_id":3,"course_seq_id":9})"},
        {R"({"class_id":601,"week_id":5,"course_seq_id":8})", true, 4, 8,
         R"({"class_id":601,"week_id":5,"course_seq_id":8})"},
        {R"({"class_id":601,"week_id":0,"course_seq_id":3})", false, 0, 0, ""},
        {R"({"class_id":601,"week_id":8,"course_seq_id":3})", false, 0, 0, ""},
        {R"({"class_id":601,"week_id":1,"course_seq_id":11})", false, 0, 0, ""},
        {R"({"class_id":601,"week_id":1,"course_seq_id":-1})", false, 0, 0, ""},
        {R"({"teacher_id":1001,"week_id":1,"course_seq_id":3})", false, 0, 0, ""},
        {R"({"class_id":"601","week_id":1,"course_seq_id":3})", false, 0, 0, ""},
        {R"({"class_id":601,"week_id":"1","course_seq_id":3})", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json)) << c.json;
        CScheduleLessonInfo lesson;
        ASSERT_EQ(lesson.ParseJson(json), c.kept) << c.json;
        // For dropped lessons the day, section and written values in the table are fillers and are
        // not compared.
        if (!c.kept)
            continue;
        EXPECT_EQ(lesson.day, c.day) << c.json;
        EXPECT_EQ(lesson.section, c.section) << c.json;
        // An id missing from the input stays missing in the output: the second row has no
        // teacher_id or course_id on either side.
        EXPECT_EQ(Written(lesson, false), c.written) << c.json;
    }
}

// Teacher and course are left unset here and are omitted, whereas course_name is written even when
// empty once names are asked for. Day 2 becomes week_id 3, while section 4 keeps its number.
TEST(ScheduleLesson, AnEmptySlotWritesOnlyItsPlace) {
    CScheduleLessonInfo slot;
    slot.classId = 601;
    slot.day = 2;
    slot.section = 4;
    EXPECT_EQ(Written(slot, false), R"({"class_id":601,"week_id":3,"course_seq_id":4})");
    EXPECT_EQ(Written(slot, true), R"({"class_id":601,"course_name":"","week_id":3,"course_seq_id":4})");
    // The key is the class id, an underscore and the teacher id, with 0 for the one not used. The
    // position keeps a class and a teacher with the same number apart.
    EXPECT_EQ(CScheduleRemoteCalls::CacheKey(1234, 0), "1234_0");
    EXPECT_EQ(CScheduleRemoteCalls::CacheKey(0, 5678), "0_5678");
}

class ScheduleCalls : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The handler is in place before signing in, so a request sent during start-up would be
        // answered and recorded as well.
        server.on("POST", CScheduleRemoteCalls::kPath, [this](const vqtest::RecordedRequest& request) {
            calls.push_back(vq_url_decode(request.formValue("args")));
            return vqtest::jsonReply(R"({"c":200,"msg":"","v":[]})");
        });
        // A fatal assertion inside startSignedIn only leaves that function; the wrapper makes
        // SetUp stop too.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601)));
    }
    // The destructor body runs before the members are destroyed, so the server stops while the
    // calls list its handler writes to still exists.
    ~ScheduleCalls() override { server.stop(); }
    // The envelope's method and parameters as sent.
    std::string sent(size_t index) {
        // A missing or unparsable call gives "(none)", which shows up as a mismatch instead of
        // reading past the end. Otherwise the method name is followed directly by its parameters,
        // as in get_time_table{"class_id":601}.
        vqJson envelope;
        if (index >= calls.size() || !envelope.parse(calls[index].c_str()))
            return "(none)";
        std::string text = envelope.getString("m", "");
        if (vqJson* v = envelope.getObject("v", false))
            v->toString(&text);
        return text;
    }

    std::vector<std::string> calls;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// A class's timetable is asked for by its class, a teacher's by the teacher; a save names the lessons, the
// school, the kind of timetable and its id, in this order.
TEST_F(ScheduleCalls, TheTwoCallsCarryTheirParametersInOrder) {
    // With both ids given the class wins and the teacher id is not sent; the next call passes
    // class 0 and so asks by teacher.
    ASSERT_TRUE(CScheduleRemoteCalls::RequestTimetable(601, 1001, nullptr, nullptr));
    ASSERT_TRUE(CScheduleRemoteCalls::RequestTimetable(0, 1001, nullptr, nullptr));
    const char* kMaths =
        R"({"course_seq_item":[{"class_id":601,"teacher_id":1001,"course_id":7,"week_id":2,"course_seq_id":2}]})";
    // Each save gets its own parsed document, so nothing the first call does to its argument can
    // show up in the second.
    vqJson ofClass, ofTeacher;
    ASSERT_TRUE(ofClass.parse(kMaths));
    ASSERT_TRUE(ofTeacher.parse(kMaths));
    ASSERT_TRUE(CScheduleRemoteCalls::SaveTimetable(ofClass, 501, 601, 0, nullptr, nullptr));
    ASSERT_TRUE(CScheduleRemoteCalls::SaveTimetable(ofTeacher, 501, 0, 1001, nullptr, nullptr));
    // Waiting covers the arrival of all four requests; the steps after it let the app handle the
    // replies.
    ASSERT_TRUE(server.waitForRequests(4));
    harness.steps(2);
    ASSERT_EQ(calls.size(), 4u);
    std::vector<std::string> all;
    for (size_t i = 0; i < calls.size(); ++i)
        all.push_back(sent(i));
    // The requests may arrive in any order, so both sides are compared sorted. In the expected
    // list get comes before save, and studio_type 1, sent for a class, before 2, sent for a
    // teacher.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{
                       R"(get_time_table{"class_id":601})",
                       R"(get_time_table{"teacher_id":1001})",
                       R"(save_time_table{"course_seq_item":[{"class_id":601,"teacher_id":1001,"course_id":7,)"
                       R"("week_id":2,"course_seq_id":2}],"school_id":501,"studio_type":1,"class_id":601})",
                       R"(save_time_table{"course_seq_item":[{"class_id":601,"teacher_id":1001,"course_id":7,)"
                       R"("week_id":2,"course_seq_id":2}],"school_id":501,"studio_type":2,"teacher_id":1001})",
                   }));
}

// The cache keeps the reply without its envelope, and only a member holding lessons counts as this design's.
TEST_F(ScheduleCalls, TheCacheKeepsTheLessonsAndIgnoresOtherMembers) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(R"({"rid":"r1","c":200,"msg":"","v":[{"class_id":601,"week_id":1,"course_seq_id":1}]})"));
    ASSERT_TRUE(CScheduleRemoteCalls::StoreReply(601, 0, reply));
    vqJson other;
    // This member is stored under the key a lookup for teacher 1001 uses, but it has no "v", so
    // the lookup below finds the key and still has to refuse it.
    ASSERT_TRUE(other.parse(R"({"sections":[1,2]})"));
    ASSERT_TRUE(vqScheduleCacheFile().StoreMember("0_1001", other));
    vqJson cache;
    ASSERT_TRUE(vqScheduleCacheFile().Load(&cache));
    vqJson* mine = CScheduleRemoteCalls::FindCached(cache, 601, 0);
    ASSERT_NE(mine, nullptr);
    std::string text;
    mine->toString(&text);
    EXPECT_EQ(text, R"({"v":[{"class_id":601,"week_id":1,"course_seq_id":1}]})");
    EXPECT_EQ(CScheduleRemoteCalls::FindCached(cache, 0, 1001), nullptr) << "the other design's member";
    // A key that was never stored gives null as well, the same answer as a member of another
    // shape.
    EXPECT_EQ(CScheduleRemoteCalls::FindCached(cache, 602, 0), nullptr);
}

}  // namespace
