#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqDateTime.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

class DemoForeignTeacherRoutes : public vqtest::DemoHttpFixture {
protected:
    httplib::Headers pupil() {
        if (pupilSession.empty())
            pupilSession = signIn("pupil02", "pupil123");
        return pupilSession;
    }
    int64_t studentId(const httplib::Headers& session) {
        vqJson reply;
        EXPECT_EQ(get("/ftoto/login", session, &reply), 0);
        return reply.getObject("data", true)->getInt64("fb_user_id", 0);
    }
    // "2024-3-5 08:30" of a time as the client writes a slot.
    static std::string slotText(int64_t time) {
        char text[kVqDateTextSize];
        vq_format_date(text, time, 0x437);
        return text;
    }
    int book(const httplib::Headers& session, int64_t orderId, int64_t teacherId, int64_t time) {
        vqJson reply;
        return postJson("/ftoto/classes",
                        "{\"order_id\":" + std::to_string(orderId) + ",\"teacher_id\":" + std::to_string(teacherId) +
                            ",\"date_time_slot\":\"" + slotText(time) + "\"}",
                        session, &reply);
    }
    httplib::Headers pupilSession;
};

TEST_F(DemoForeignTeacherRoutes, AStudentReadsOnlyHisOwnClassesAndEntersOnlyHisOwnClassroom) {
    const int64_t own = studentId(pupil());
    EXPECT_EQ(own, 8800002002LL) << "a 64-bit service id";
    const httplib::Headers other = signIn("pupil07", "pupil123");
    const int64_t others = studentId(other);
    EXPECT_NE(others, own) << "the first sign-in makes the other pupil's student";
    vqJson classes;
    ASSERT_EQ(get("/ftoto/classes?student_id=" + std::to_string(own) + "&page=1&page_size=50&attendance=1%2C2", pupil(),
                  &classes),
              0);
    const auto* entries = classes.getObject("data", true)->getArray("entries");
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 2u);
    vqJson* first = entries->at(0)->getObject();
    EXPECT_EQ(first->getInt64("id", 0), 9101);
    EXPECT_STREQ(first->getObject("course", true)->getString("zo_name", ""), "Speaking with confidence");
    EXPECT_EQ(first->getObject("course", true)->getInt64("fb_order_id", 0), 91);
    EXPECT_STREQ(first->getObject("teacher", true)->getString("nickname", ""), "Emma");
    const struct {
        std::string path;
        const httplib::Headers* session;
        bool ok;
    } cases[] = {
        {"/ftoto/classes?student_id=" + std::to_string(own), &other, false},
        {"/ftoto/classes?order_id=91&attendance=1%2C2%2C3%2C6", &other, false},
        {"/ftoto/classes?order_id=91&attendance=1%2C2%2C3%2C6", &pupilSession, true},
        {"/ftoto/classes?order_id=91&attendance=1%2C9", &pupilSession, false},
        {"/ftoto/enter_vc?class_id=9102&role=2", &other, false},
        {"/ftoto/enter_vc?class_id=9102&role=2", &pupilSession, true},
        {"/ftoto/enter_vc?class_id=abc", &pupilSession, false},
        {"/ftoto/classes?student_id=" + std::to_string(own) + "&page=0", &pupilSession, false},
    };
    for (const auto& c : cases) {
        vqJson reply;
        EXPECT_EQ(get(c.path, *c.session, &reply) == 0, c.ok) << c.path;
    }
    vqJson classroom;
    ASSERT_EQ(get("/ftoto/enter_vc?class_id=9102&role=2", pupil(), &classroom), 0);
    EXPECT_NE(std::string(classroom.getString("data", "")).find("/rest/dl/ft-classroom.html"), std::string::npos);
}

TEST_F(DemoForeignTeacherRoutes, AFreeCourseIsBoughtAtOnceAndAPricedOneWaitsForItsPayment) {
    const struct {
        const char* query;
        bool ok;
        bool paidAtOnce;
    } cases[] = {
        {"teacher_type=2&zo_course_id=7102", true, true},
        {"teacher_type=1&zo_course_id=7101", true, false},
        {"teacher_type=1&zo_course_id=7102", false, false},  // not offered with a Philippine teacher
        {"teacher_type=3&zo_course_id=7101", false, false},
        {"teacher_type=1&zo_course_id=9999", false, false},
    };
    for (const auto& c : cases) {
        vqJson reply;
        EXPECT_EQ(postForm(std::string("/ftoto/add_order?") + c.query, {}, pupil(), &reply) == 0, c.ok) << c.query;
        if (!c.ok)
            continue;
        vqJson* data = reply.getObject("data", true);
        EXPECT_EQ(data->getInt64("id", 0) > 0, c.paidAtOnce) << c.query;
        EXPECT_EQ(std::string(data->getString("zo_order_no", "")).empty(), c.paidAtOnce) << c.query;
    }
    vqJson mine;
    ASSERT_EQ(get("/ftoto/mycourses?page=1&page_size=20", pupil(), &mine), 0);
    EXPECT_EQ(mine.getObject("data", true)->getArray("entries")->size(), 2u) << "the seeded order and the free one";
}

TEST_F(DemoForeignTeacherRoutes, ALessonIsBookedOnlyInAPaidOrderOfTheUsersAtAFreeTimeToCome) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const int64_t tomorrow = (now / 3600 + 30) * 3600;
    const httplib::Headers other = signIn("pupil07", "pupil123");
    EXPECT_EQ(book(pupil(), 91, 82, tomorrow), 0);
    EXPECT_NE(book(pupil(), 91, 81, now + 86400 + 600), 0) << "Emma teaches the seeded class then";
    EXPECT_NE(book(pupil(), 91, 82, now - 3600), 0) << "a time gone";
    EXPECT_NE(book(other, 91, 82, tomorrow + 7200), 0) << "another user's order";
    EXPECT_NE(book(pupil(), 91, 99, tomorrow + 7200), 0) << "no such teacher";
    platform.db().run("UPDATE ft_courses SET total_lesson = 4 WHERE id = 71");
    EXPECT_EQ(book(pupil(), 91, 82, tomorrow + 7200), 0) << "the fourth lesson";
    EXPECT_NE(book(pupil(), 91, 82, tomorrow + 14400), 0) << "all lessons are booked";
    vqJson reply;
    EXPECT_NE(postJson("/ftoto/classes", "not json", pupil(), &reply), 0);
}

TEST_F(DemoForeignTeacherRoutes, OnlyAClassToComeOfTheUsersIsCancelled) {
    const httplib::Headers other = signIn("pupil07", "pupil123");
    const struct {
        const char* ids;
        const httplib::Headers* session;
        bool ok;
    } cases[] = {
        {"9102", &other, false}, {"9101", &pupilSession, false}, {"9102,abc", &pupilSession, false},
        {"", &pupilSession, false}, {"9102", &pupilSession, true}, {"9102", &pupilSession, false},
    };
    pupil();
    for (const auto& c : cases) {
        vqJson reply;
        EXPECT_EQ(postForm(std::string("/ftoto/del_classes?class_ids=") + c.ids, {}, *c.session, &reply) == 0, c.ok)
            << c.ids;
    }
    EXPECT_EQ(platform.db().selectOne("SELECT attendance FROM ft_classes WHERE id = 9102", {}), "5");
}

}  // namespace
