/*
 * Plays a pupil who takes lessons from foreign teachers, and checks orders, bookings,
 * cancellations, free slots, trial lessons, assessments and class notes over HTTP. pupil() gives
 * the session of pupil02, who owns the seeded order 91, while pupil07 mostly serves as the
 * outsider who must be refused. Times are worked out from the current clock, so that slots lie
 * ahead whenever the tests run, and are then written as text for the request. Several tests change
 * the database on the way, by requests or by direct SQL, and their later steps count on those
 * changes.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqDateTime.h"
#include "base/vqUrl.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

class DemoForeignTeacherRoutes : public vqtest::DemoHttpFixture {
protected:
    // Signs pupil02 in on the first call and keeps the session for the rest of the test. The
    // tables below point straight at pupilSession, so pupil() has to be called before their loops
    // run, or the requests would go out without a session.
    httplib::Headers pupil() {
        if (pupilSession.empty())
            pupilSession = signIn("pupil02", "pupil123");
        return pupilSession;
    }
    // Signing in to the lesson service also makes the student if the user has none yet, so this
    // call can change the database. It uses EXPECT because the ASSERT macros return without a
    // value and cannot stand in a function that returns one. The id needs 64 bits: 8800002002 does
    // not fit in an int.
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
    // Returns the result code of the reply, 0 when the lesson is booked. The ids go into the body
    // as numbers and the slot as quoted text, for example
    // {"order_id":91,"teacher_id":83,"date_time_slot":"2024-3-5 08:30"}.
    int book(const httplib::Headers& session, int64_t orderId, int64_t teacherId, int64_t time) {
        vqJson reply;
        return postJson("/ftoto/classes",
                        "{\"order_id\":" + std::to_string(orderId) + ",\"teacher_id\":" + std::to_string(teacherId) +
                            ",\"date_time_slot\":\"" + slotText(time) + "\"}",
                        session, &reply);
    }
    // The local time of the day days from now at the minute of the day.
    static int64_t slotIn(int days, int minuteOfDay) {
        // The start of the day is looked up first and the minutes added to it, so the hour of the
        // present moment does not matter: slotIn(2, 600) is the start of the day after tomorrow
        // plus 36000 seconds, 10:00.
        int64_t start = 0;
        int64_t end = 0;
        vq_day_range(static_cast<int64_t>(std::time(nullptr)) + days * 86400, &start, &end);
        return start + minuteOfDay * 60;
    }
    // The form used for the bounds of a time span and compared with the slots in replies. Its
    // first ten characters are the date, which is the key of the map of free slots.
    static std::string fullTime(int64_t time) {
        char text[kVqDateTextSize];
        vq_format_date_time(text, &time, true);
        return text;
    }
    httplib::Headers pupilSession;
};

TEST_F(DemoForeignTeacherRoutes, AStudentReadsOnlyHisOwnClassesAndEntersOnlyHisOwnClassroom) {
    // Besides the id this fills pupilSession, which the table below refers to.
    const int64_t own = studentId(pupil());
    EXPECT_EQ(own, 8800002002LL) << "a 64-bit service id";
    const httplib::Headers other = signIn("pupil07", "pupil123");
    const int64_t others = studentId(other);
    EXPECT_NE(others, own) << "the first sign-in makes the other pupil's student";
    vqJson classes;
    // %2C is an encoded comma, so the filter asks for attendance 1 and 2 together.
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
    // Only success or failure is compared, not the code of a refusal. The order and the classroom
    // are each asked for by both pupils, so the refusals of pupil07 cannot come from a bad path.
    // One unknown attendance value, the 9 in 1,9, refuses the whole request.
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
    // The reply carries the classroom's address as plain text, and only the page within it is
    // checked, as the part before it depends on the running server.
    ASSERT_EQ(get("/ftoto/enter_vc?class_id=9102&role=2", pupil(), &classroom), 0);
    EXPECT_NE(std::string(classroom.getString("data", "")).find("/rest/dl/ft-classroom.html"), std::string::npos);
}

TEST_F(DemoForeignTeacherRoutes, AFreeCourseIsBoughtAtOnceAndAPricedOneWaitsForItsPayment) {
    // A course and a kind of teacher have to fit together: 7102 is accepted with kind 2 and
    // refused with kind 1, while 7101 is accepted with kind 1 and refused with kind 3.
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
        // The reply has one of two shapes. A free course gives an order id above 0 and no order
        // number; a priced one gives an order number to pay under and no id yet.
        EXPECT_EQ(data->getInt64("id", 0) > 0, c.paidAtOnce) << c.query;
        EXPECT_EQ(std::string(data->getString("zo_order_no", "")).empty(), c.paidAtOnce) << c.query;
    }
    vqJson mine;
    ASSERT_EQ(get("/ftoto/mycourses?page=1&page_size=20", pupil(), &mine), 0);
    // The priced order accepted above is not among them, as it has not been paid.
    EXPECT_EQ(mine.getObject("data", true)->getArray("entries")->size(), 2u) << "the seeded order and the free one";
}

TEST_F(DemoForeignTeacherRoutes, ALessonIsBookedOnlyInAPaidOrderOfTheUsersAtAFreeTimeToCome) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Lies two days ahead at 10:00, despite the name. The offsets below count from there: 600
    // seconds is 10:10, 7200 is 12:00 and 14400 is 14:00.
    const int64_t tomorrow = slotIn(2, 10 * 60);
    const httplib::Headers other = signIn("pupil07", "pupil123");
    // Must come first: the next line is refused only because this booking has taken Oliver's time.
    EXPECT_EQ(book(pupil(), 91, 83, tomorrow), 0);
    EXPECT_NE(book(pupil(), 91, 83, tomorrow), 0) << "Oliver teaches that class now";
    EXPECT_NE(book(pupil(), 91, 81, now + 86400 + 600), 0) << "Emma teaches the seeded class then";
    EXPECT_NE(book(pupil(), 91, 83, now - 3600), 0) << "a time gone";
    EXPECT_NE(book(pupil(), 91, 82, tomorrow + 7200), 0) << "Rico teaches no course of western teachers";
    EXPECT_NE(book(pupil(), 91, 83, tomorrow + 600), 0) << "no slot starts at 10:10";
    EXPECT_NE(book(pupil(), 91, 83, slotIn(2, 23 * 60)), 0) << "the last slot starts at 22:30";
    EXPECT_NE(book(other, 91, 83, tomorrow + 7200), 0) << "another user's order";
    EXPECT_NE(book(pupil(), 91, 99, tomorrow + 7200), 0) << "no such teacher";
    // The limit is set so that one more lesson fits: two seeded classes and the booking at 10:00
    // make three. The refused attempts in between must not count, or the next booking would fail.
    // The last one asks for another time, 14:00, so it is the limit that stops it and not a clash.
    platform.db().run("UPDATE ft_courses SET total_lesson = 4 WHERE id = 71");
    EXPECT_EQ(book(pupil(), 91, 84, tomorrow + 7200), 0) << "the fourth lesson";
    EXPECT_NE(book(pupil(), 91, 84, tomorrow + 14400), 0) << "all lessons are booked";
    vqJson reply;
    EXPECT_NE(postJson("/ftoto/classes", "not json", pupil(), &reply), 0);
}

TEST_F(DemoForeignTeacherRoutes, OnlyAClassToComeOfTheUsersIsCancelled) {
    const httplib::Headers other = signIn("pupil07", "pupil123");
    // The order of the rows matters. Class 9102 is cancelled by the fifth row, which shows that
    // "9102,abc" before it cancelled nothing, and the sixth row finds it no longer open to
    // cancelling.
    const struct {
        const char* ids;
        const httplib::Headers* session;
        bool ok;
    } cases[] = {
        {"9102", &other, false}, {"9101", &pupilSession, false}, {"9102,abc", &pupilSession, false},
        {"", &pupilSession, false}, {"9102", &pupilSession, true}, {"9102", &pupilSession, false},
    };
    // Called only to fill pupilSession. The table holds its address, so it sees the session
    // although it was built before the sign-in.
    pupil();
    for (const auto& c : cases) {
        vqJson reply;
        EXPECT_EQ(postForm(std::string("/ftoto/del_classes?class_ids=") + c.ids, {}, *c.session, &reply) == 0, c.ok)
            << c.ids;
    }
    EXPECT_EQ(platform.db().selectOne("SELECT attendance FROM ft_classes WHERE id = 9102", {}), "5");
}

// The teachers of the order, its free slots of a day (by any teacher as a date map, by one as a list) and
// the teachers free at one slot follow the classes booked; another user's order or a teacher of another kind
// reads nothing.
TEST_F(DemoForeignTeacherRoutes, TheSlotsOfAnOrderAreTheGridTimesToComeItsTeachersHaveFree) {
    // The start of a day three days ahead, so no slot of that day has passed yet.
    const int64_t day = slotIn(3, 0);
    const std::string order = "order_id=91";
    vqJson teachers;
    ASSERT_EQ(get("/ftoto/order_teachers?" + order + "&page=1&page_size=2", pupil(), &teachers), 0);
    // Four teachers at two to a page make two pages.
    EXPECT_EQ(teachers.getObject("data", true)->getInt("pageCount", 0), 2) << "Emma, Oliver, Sophie and Liam";
    // The search ignores case, as OLI finds Oliver, and it matches part of a name.
    ASSERT_EQ(get("/ftoto/order_teachers?" + order + "&page=1&page_size=20&search=OLI", pupil(), &teachers), 0);
    const auto* found = teachers.getObject("data", true)->getArray("entries");
    ASSERT_EQ(found->size(), 1u);
    EXPECT_STREQ(found->at(0)->getObject()->getString("nickname", ""), "Oliver");
    // %25 is an encoded percent sign. Taken as a pattern in SQL it would match every name, so it
    // has to be searched for literally.
    ASSERT_EQ(get("/ftoto/order_teachers?" + order + "&page=1&search=%25", pupil(), &teachers), 0);
    EXPECT_EQ(teachers.getObject("data", true)->getArray("entries")->size(), 0u) << "a percent sign is no wildcard";

    // Every teacher but Emma is busy at 08:00 of that day, and Oliver at 09:00 too.
    for (int64_t teacher : {83, 84, 85})
        platform.db().run("INSERT INTO ft_classes (order_id, teacher_id, start_t, end_t, attendance) VALUES "
                          "(91, ?, ?, ?, 1)",
                          {teacher, day + 8 * 3600, day + 8 * 3600 + 1500});
    // This class has attendance 6 while those above have 1, and Oliver must count as busy in both.
    // Each class lasts 1500 seconds, 25 minutes, so one that starts at 08:00 is over before the
    // slot at 08:30.
    platform.db().run("INSERT INTO ft_classes (order_id, teacher_id, start_t, end_t, attendance) VALUES "
                      "(91, 83, ?, ?, 6)",
                      {day + 9 * 3600, day + 9 * 3600 + 1500});
    const std::string span = "&start_date=" + vq_url_encode(fullTime(day), true) +
                             "&end_date=" + vq_url_encode(fullTime(day + 86400), true);
    vqJson map;
    ASSERT_EQ(get("/ftoto/available_slot?" + order + span, pupil(), &map), 0);
    // The map is keyed by date, then by time, and a time is set to 1 if at least one teacher of
    // the order is free. The fallback 0 below covers times the map leaves out, such as 23:00.
    vqJson* times = map.getObject("data", true)->getObject(fullTime(day).substr(0, 10).c_str(), false);
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->getInt("07:00", 0), 1);
    EXPECT_EQ(times->getInt("08:00", 0), 1) << "Emma is free then";
    EXPECT_EQ(times->getInt("22:30", 0), 1);
    EXPECT_EQ(times->getInt("23:00", 0), 0);
    EXPECT_EQ(times->getInt("06:30", 0), 0);

    vqJson oliver;
    const std::string oliverSpan = "&teacher_id=83&start_time=" + vq_url_encode(fullTime(day), true) +
                                   "&end_time=" + vq_url_encode(fullTime(day + 86400), true);
    ASSERT_EQ(get("/ftoto/teacher_schedule_order?" + order + oliverSpan, pupil(), &oliver), 0);
    const auto* slots = oliver.getArray("data");
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->size(), 32u) << "07:00 to 22:30";
    // Slot i starts at 07:00 plus i half hours, so index 2 is 08:00, 3 is 08:30, 4 is 09:00 and 31
    // is 22:30. A schedule of 1 means Oliver is taken, which fits the two classes inserted for
    // him. The fallback -1 keeps an absent value from passing as free.
    const struct {
        size_t index;
        int schedule;
    } rows[] = {{0, 0}, {2, 1}, {3, 0}, {4, 1}, {31, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(slots->at(row.index)->getObject()->getInt("schedule", -1), row.schedule) << row.index;
    EXPECT_STREQ(slots->at(2)->getObject()->getString("date_time_slot", ""), fullTime(day + 8 * 3600).c_str());

    char date[kVqDateTextSize];
    vq_format_date(date, day, 0x407);
    vqJson atNine;
    ASSERT_EQ(get(std::string("/ftoto/teacher_schedule?counts=1&") + order + "&weeks=0&start_date=" + date +
                      "&time=09%3A00",
                  pupil(), &atNine),
              0);
    const auto* free = atNine.getArray("data");
    ASSERT_NE(free, nullptr);
    std::vector<std::string> names;
    for (size_t i = 0; i < free->size(); ++i)
        names.push_back(free->at(i)->getObject()->getObject("teacher", true)->getString("nickname", ""));
    // Sophie and Liam were busy only at 08:00, so at 09:00 Oliver alone drops out. The vectors are
    // compared in order, so the order of the teachers is checked as well.
    EXPECT_EQ(names, (std::vector<std::string>{"Emma", "Sophie", "Liam"}));

    const httplib::Headers other = signIn("pupil07", "pupil123");
    // Requests that worked above, each spoiled in one way: another user's session, page 0, a
    // search of 200 letters, dates that are none, a span of 30 days or weeks=9. The row for
    // teacher 82 reuses the span of Oliver, where substr(14) cuts off the leading
    // "&teacher_id=83", which is 14 characters long.
    const struct {
        std::string path;
        const httplib::Headers* session;
    } refusals[] = {
        {"/ftoto/order_teachers?" + order + "&page=1", &other},
        {"/ftoto/order_teachers?" + order + "&page=0", &pupilSession},
        {"/ftoto/order_teachers?" + order + "&page=1&search=" + std::string(200, 'a'), &pupilSession},
        {"/ftoto/available_slot?" + order + span, &other},
        {"/ftoto/available_slot?" + order + "&start_date=x&end_date=y", &pupilSession},
        {"/ftoto/available_slot?" + order + "&start_date=" + vq_url_encode(fullTime(day), true) +
             "&end_date=" + vq_url_encode(fullTime(day + 30 * 86400), true),
         &pupilSession},
        {"/ftoto/teacher_schedule_order?order_id=91&teacher_id=82" + oliverSpan.substr(14), &pupilSession},
        {"/ftoto/teacher_schedule?counts=1&" + order + "&weeks=9&start_date=" + date + "&time=09%3A00",
         &pupilSession},
        {"/ftoto/teacher_schedule?counts=1&" + order + "&weeks=0&start_date=" + date + "&time=09%3A00", &other},
    };
    for (const auto& refusal : refusals) {
        vqJson reply;
        EXPECT_NE(get(refusal.path, *refusal.session, &reply), 0) << refusal.path;
    }
}

// A trial lesson takes the code sent to the number (as typed with "+86" too) once, for a student who has
// had none; five wrong codes make the code void.
TEST_F(DemoForeignTeacherRoutes, ATrialLessonTakesTheCodeSentToTheNumberOnce) {
    const httplib::Headers pupil03 = signIn("pupil03", "pupil123");
    vqJson reply;
    ASSERT_EQ(get("/ftoto/login", pupil03, &reply), 0);
    EXPECT_EQ(reply.getObject("data", true)->getInt("trial", -1), 0);
    // The demo keeps the code it sends in its database, so the test can read it there in place of
    // a text message.
    const std::string code = platform.db().meta("sms_check_code");
    // The code is asked for with +86 (%2B86) and used below with the bare number, so both
    // spellings must lead to the same number.
    const struct {
        const char* path;
        bool ok;
    } requests[] = {
        {"/ftoto/authcode?phone=12345", false},
        {"/ftoto/authcode?phone=%2B8613900002003", true},
    };
    for (const auto& r : requests)
        EXPECT_EQ(get(r.path, pupil03, &reply) == 0, r.ok) << r.path;
    EXPECT_NE(postForm("/ftoto/trial?phone=13900002003&authcode=000000", {}, pupil03, &reply), 0) << "a wrong code";
    // The wrong code and the attempt by pupil02 must leave the code usable, as pupil03 succeeds
    // with it right after.
    EXPECT_NE(postForm("/ftoto/trial?phone=13900002003&authcode=" + code, {}, pupil(),
                       &reply),
              0)
        << "pupil02 has had his trial";
    ASSERT_EQ(postForm("/ftoto/trial?phone=13900002003&authcode=" + code, {}, pupil03, &reply), 0);
    EXPECT_GT(reply.getObject("data", true)->getInt64("id", 0), 0);
    // A code is asked for again so that the next refusal comes from the trial already taken and
    // not from a code already used.
    ASSERT_EQ(get("/ftoto/authcode?phone=13900002003", pupil03, &reply), 0);
    EXPECT_NE(postForm("/ftoto/trial?phone=13900002003&authcode=" + code, {}, pupil03, &reply), 0)
        << "one trial only";

    const httplib::Headers pupil04 = signIn("pupil04", "pupil123");
    // Makes the student directly with no trial taken, in place of a sign-in to the lesson service.
    platform.db().run("INSERT INTO ft_students (user_id, fb_user_id, trial) VALUES (2004, 8800002004, 0)");
    ASSERT_EQ(get("/ftoto/authcode?phone=13900002004", pupil04, &reply), 0);
    for (int i = 0; i < 5; ++i)
        postForm("/ftoto/trial?phone=13900002004&authcode=999999", {}, pupil04, &reply);
    // Checks that the number cannot simply ask for another code after the fifth wrong try.
    EXPECT_NE(get("/ftoto/authcode?phone=13900002004", pupil04, &reply), 0) << "void after five wrong codes";
}

// A student reads only his own assessments, newest first, and one of them with its areas and remarks.
TEST_F(DemoForeignTeacherRoutes, AStudentReadsOnlyHisOwnAssessments) {
    const std::string own = std::to_string(studentId(pupil()));
    vqJson list;
    ASSERT_EQ(get("/ftoto/assessments?student_id=" + own + "&page=1&page_size=20", pupil(), &list), 0);
    const auto* entries = list.getObject("data", true)->getArray("entries");
    ASSERT_EQ(entries->size(), 2u);
    // Both assessments belong to the pupil, so the id at the front tests their order.
    EXPECT_EQ(entries->at(0)->getObject()->getInt64("id", 0), 9501);
    EXPECT_EQ(entries->at(0)->getObject()->getInt("level", 0), 5);
    vqJson detail;
    ASSERT_EQ(get("/ftoto/assessment?assessment_id=9501", pupil(), &detail), 0);
    vqJson* data = detail.getObject("data", true);
    EXPECT_EQ(data->getInt("pronunciation", 0), 65);
    EXPECT_STREQ(data->getObject("grammar_desc", true)->getString("desc", ""), "Mixes up the past forms.");
    // The fallback "x" tells an empty text in the reply from an absent one, which would fail here.
    EXPECT_STREQ(data->getString("need_to_improve", "x"), "");

    const httplib::Headers other = signIn("pupil07", "pupil123");
    vqJson reply;
    // Uses the id of pupil02 with the session of pupil07: knowing a student's id or an
    // assessment's id is not enough to read it.
    EXPECT_NE(get("/ftoto/assessments?student_id=" + own + "&page=1", other, &reply), 0);
    EXPECT_NE(get("/ftoto/assessment?assessment_id=9501", other, &reply), 0);
    EXPECT_NE(get("/ftoto/assessment?assessment_id=x", pupil(), &reply), 0);
}

// A class's notes go only to the student of the class, their pictures at the demo's address; a teacher's
// classes given count his held classes.
TEST_F(DemoForeignTeacherRoutes, AClassesNotesAreReadOnlyByItsStudentAndATeachersClassesAreCounted) {
    vqJson notes;
    ASSERT_EQ(get("/ftoto/class_class_notes?class_id=9101", pupil(), &notes), 0);
    const auto* entries = notes.getArray("data");
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 1u);
    vqJson* note = entries->at(0)->getObject();
    EXPECT_STREQ(note->getObject("writer", true)->getString("nickname", ""), "Emma");
    vqJson* entry = note->getArray("pronunciation")->at(0)->getObject();
    const std::string picture = entry->getArray("pictures")->at(0)->getObject()->getString("url", "");
    // Tests only the start of the address, because the port after it can differ from run to run.
    EXPECT_EQ(picture.rfind("http://127.0.0.1:", 0), 0u) << picture;
    EXPECT_STREQ(note->getArray("grammar")->at(0)->getObject()->getString("correction", ""), "He goes to school.");
    vqJson none;
    // Class 9102 is the pupil's own but has no notes, which is a success with an empty list and
    // not a refusal.
    ASSERT_EQ(get("/ftoto/class_class_notes?class_id=9102", pupil(), &none), 0);
    EXPECT_TRUE(none.getArray("data")->empty());

    const httplib::Headers other = signIn("pupil07", "pupil123");
    vqJson reply;
    EXPECT_NE(get("/ftoto/class_class_notes?class_id=9101", other, &reply), 0);
    EXPECT_NE(get("/ftoto/class_class_notes?class_id=x", pupil(), &reply), 0);

    vqJson given;
    // Starting in 1970 takes in the whole past. The count is 1 although Emma also has a seeded
    // class to come, so only classes held are counted. It is asked for as pupil07, since these
    // figures are not tied to one student.
    ASSERT_EQ(get("/ftoto/teacher_evaluation?teacher_id=81&start_time=1970-01-01%2000:00:00", other, &given), 0);
    EXPECT_EQ(given.getObject("data", true)->getInt("all_classes", -1), 1);
    EXPECT_NE(get("/ftoto/teacher_evaluation?teacher_id=999", other, &reply), 0);
}

}  // namespace
