#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>

namespace {

class DemoOlderTimetableRoutes : public vqtest::DemoHttpFixture {
protected:
    std::string call(const std::string& method, const std::string& args, const std::string& who, vqJson* reply) {
        const char* password = who.rfind("teacher", 0) == 0 ? "teach123"
                               : who.rfind("parent", 0) == 0 ? "parent123"
                                                             : "pupil123";
        const std::string envelope = R"({"m":")" + method + R"(","rid":"r1","v":)" + args + "}";
        return remoteCall("/rest/school/client.ashx", envelope, signIn(who, password), reply);
    }
    static size_t lessons(vqJson& reply) {
        std::vector<vqJsonNode*>* v = reply.getArray("v");
        return v ? v->size() : 0;
    }
    std::string stored(int classId) {
        return platform.db().selectOne("SELECT group_concat(teacher_id || ':' || week_id || ':' || course_seq_id || ':' || "
                                       "course_name, ' ') FROM (SELECT * FROM older_timetable_lessons WHERE class_id = ? "
                                       "ORDER BY week_id, course_seq_id)",
                                       {int64_t{classId}}, "");
    }
};

// A class's timetable is read by its pupils, their parents, its teachers and its school's administrators; a
// teacher's only by the teacher and the administrators.
TEST_F(DemoOlderTimetableRoutes, TimetablesAreReadOnlyByThoseWhoBelong) {
    struct Case {
        const char* who;
        const char* args;
        const char* status;
        size_t lessons;
    } cases[] = {
        {"pupil01", R"({"class_id":601})", "200", 4},
        {"parent01", R"({"class_id":601})", "200", 4},
        {"teacher.zhao", R"({"class_id":601})", "200", 4},
        {"teacher.li", R"({"class_id":601})", "200", 4},
        {"teacher.li", R"({"teacher_id":1003})", "200", 2},
        {"pupil01", R"({"class_id":602})", "600", 0},
        {"teacher.zhao", R"({"teacher_id":1003})", "200", 2},
        {"teacher.wang", R"({"teacher_id":1003})", "600", 0},
        {"pupil01", R"({})", "600", 0},
        {"pupil01", R"({"class_id":"601"})", "600", 0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(call("get_time_table", c.args, c.who, &reply), c.status) << c.who << " " << c.args;
        EXPECT_EQ(lessons(reply), c.lessons) << c.who << " " << c.args;
    }
}

// Only the head teacher replaces a class's timetable; a slot another timetable holds is refused with it; bad
// lessons change nothing.
TEST_F(DemoOlderTimetableRoutes, SavesNeedTheHeadTeacherAndFreeSlots) {
    const std::string before = stored(601);
    struct Case {
        const char* name;
        const char* who;
        std::string args;
        const char* status;
        bool success;
        bool changed;
    } cases[] = {
        {"not the head teacher", "teacher.zhao",
         R"({"course_seq_item":[{"class_id":601,"teacher_id":1003,"course_id":10003,"week_id":4,"course_seq_id":2}],)"
         R"("school_id":501,"studio_type":1,"class_id":601})",
         "600", false, false},
        {"a slot of another class", "teacher.wang",
         R"({"course_seq_item":[{"class_id":601,"teacher_id":1003,"course_id":10003,"week_id":1,"course_seq_id":3}],)"
         R"("school_id":501,"studio_type":1,"class_id":601})",
         "200", false, false},
        {"a day outside the week", "teacher.wang",
         R"({"course_seq_item":[{"class_id":601,"teacher_id":1001,"course_id":10001,"week_id":8,"course_seq_id":1}],)"
         R"("school_id":501,"studio_type":1,"class_id":601})",
         "600", false, false},
        {"no kind", "teacher.wang", R"({"course_seq_item":[],"school_id":501,"class_id":601})", "600", false, false},
        {"the head teacher", "teacher.wang",
         R"({"course_seq_item":[{"class_id":601,"teacher_id":1001,"course_id":10002,"week_id":5,"course_seq_id":8},)"
         R"({"class_id":999,"teacher_id":1001,"course_id":10001,"week_id":1,"course_seq_id":1}],)"
         R"("school_id":501,"studio_type":1,"class_id":601})",
         "200", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        EXPECT_EQ(call("save_time_table", c.args, c.who, &reply), c.status);
        EXPECT_EQ(reply.getObject("v", false) && reply.getObject("v", false)->getBool("is_success", false), c.success);
        EXPECT_EQ(stored(601) != before, c.changed) << stored(601);
    }
    EXPECT_EQ(stored(601), "1001:1:1:Chinese 1001:5:8:Mathematics") << "the lessons of the class as sent";
    vqJson clash;
    call("save_time_table", cases[1].args, "teacher.wang", &clash);
    std::string items;
    if (vqJson* v = clash.getObject("v", false))
        v->toString(&items);
    EXPECT_NE(items.find(R"("week_id":1,"course_seq_id":3)"), std::string::npos) << items;
}

}  // namespace
