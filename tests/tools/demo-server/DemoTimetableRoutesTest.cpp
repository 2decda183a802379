/*
 * Drives the timetable, section, lesson and subject routes of the demo server over HTTP as
 * teachers, pupils and parents, and checks result codes, replies and stored rows. The fixture
 * signs a user in by login name, clears the reply before each request, and turns a class's lessons
 * or sections into one line of text that the tests can search. Table-driven tests send their rows
 * in order against one database, so a later row may rely on what an earlier one created. Expected
 * values come from the seeded classes, pupils and lessons.
 */
#include "base/vqJson.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answered to a signed-in user who has no right to the request. A request without a session gets
// 10101 instead, which the tests write out.
constexpr int kNotAllowed = 10301;
// Answered when the user has the right but the values do not hold, such as a week 8 or an end time
// before its start. Telling the two codes apart shows which check refused a request.
constexpr int kBadRequest = 1;

class DemoTimetableRoutes : public vqtest::DemoHttpFixture {
protected:
    // Each reply read into an emptied document: a parse appends its arrays to what the document holds.
    int get(const std::string& path, const httplib::Headers& session, vqJson* reply) {
        // This method hides the one of the same name in the base class, so tests can reuse one
        // reply for several requests without old array entries being counted again. The qualified
        // call below is needed, as an unqualified one would call this method again.
        reply->clear(true);
        return DemoHttpFixture::get(path, session, reply);
    }
    int postForm(const std::string& path, const httplib::Params& form, const httplib::Headers& session,
                 vqJson* reply) {
        reply->clear(true);
        return DemoHttpFixture::postForm(path, form, session, reply);
    }
    // Picks the password from the start of the login name: "teacher." and "parent" have their own,
    // and everything else is signed in as a pupil. rfind with position 0 looks at the start only,
    // so it is a prefix test. Each call signs in anew.
    httplib::Headers as(const std::string& login) {
        const bool teacher = login.rfind("teacher.", 0) == 0;
        const bool parent = login.rfind("parent", 0) == 0;
        return signIn(login, teacher ? "teach123" : parent ? "parent123" : "pupil123");
    }
    // Gives lessons as "week/section subject;", for example "1/5 PE;". A studentId of 0 selects
    // the lessons of the class itself, another id those belonging to that pupil. The fixed order
    // lets a test compare the whole text, and the closing semicolon keeps a search from matching
    // the beginning of a longer subject.
    std::string lessonsOf(int64_t classId, int64_t studentId) {
        std::string text;
        for (const auto& row : platform.db().select(
                 "SELECT week, section, subject FROM timetable_lessons WHERE class_id = ? AND student_id = ? "
                 "ORDER BY week, section",
                 {classId, studentId}))
            text += row[0] + "/" + row[1] + " " + row[2] + ";";
        return text;
    }
    // Gives sections as "number start-end;", for example "9 17:20-18:00;". A blank follows the
    // section number and nothing else, so searching for a number and a blank cannot hit a time.
    std::string sectionsOf(int64_t classId) {
        std::string text;
        for (const auto& row : platform.db().select("SELECT section, start_time, end_time FROM "
                                                    "timetable_sections WHERE class_id = ? ORDER BY section",
                                                    {classId}))
            text += row[0] + " " + row[1] + "-" + row[2] + ";";
        return text;
    }
};

// Each row is a separate request with its own sign-in. Access goes by the tie to the class or
// pupil: pupil01 sees the week of pupil 2001 and pupil02 does not, though both may be in the same
// class. A teacher's right to see a pupil holds for the class asked about, so 2001 with class 601
// is allowed and with 602 is not. A class id that is no number ends in the same refusal as a class
// the user has no part in.
TEST_F(DemoTimetableRoutes, OnlyThoseConcernedSeeATimetable) {
    struct Case {
        const char* login;
        const char* path;
        int result;
    } cases[] = {
        {"teacher.wang", "/newtimetable/timetable/class?classid=601", 0},
        {"teacher.zhao", "/newtimetable/timetable/class?classid=601", 0},  // teaches there
        {"teacher.li", "/newtimetable/timetable/class?classid=601", kNotAllowed},
        {"pupil01", "/newtimetable/timetable/class?classid=601", 0},
        {"pupil16", "/newtimetable/timetable/class?classid=601", kNotAllowed},
        {"parent01", "/newtimetable/timetable/class?classid=601", 0},
        {"parent11", "/newtimetable/timetable/class?classid=601", kNotAllowed},
        {"pupil01", "/newtimetable/timetable/student?studentid=2001&classid=601", 0},
        {"pupil02", "/newtimetable/timetable/student?studentid=2001&classid=601", kNotAllowed},
        {"parent01", "/newtimetable/timetable/student?studentid=2001&classid=601", 0},
        {"parent02", "/newtimetable/timetable/student?studentid=2001&classid=601", kNotAllowed},
        {"teacher.wang", "/newtimetable/timetable/student?studentid=2001&classid=601", 0},
        {"teacher.wang", "/newtimetable/timetable/student?studentid=2001&classid=602", kNotAllowed},
        {"teacher.wang", "/newtimetable/timetable/teacher", 0},
        {"pupil01", "/newtimetable/timetable/teacher", kNotAllowed},
        {"teacher.wang", "/newtimetable/timetable/studentlist?classid=601", 0},
        {"teacher.li", "/newtimetable/timetable/studentlist?classid=601", kNotAllowed},
        {"teacher.wang", "/newtimetable/timetable/class?classid=abc", kNotAllowed},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(get(c.path, as(c.login), &reply), c.result) << c.login << " " << c.path;
    }
    vqJson reply;
    EXPECT_EQ(get("/newtimetable/timetable/class?classid=601", {}, &reply), 10101) << "no session";
}

// The pupil's view mixes two kinds of lessons: those of the class are marked ReadOnly, and the
// pupil's own, the seeded Piano, are not. Both carry the class id 601.
TEST_F(DemoTimetableRoutes, APupilsWeekIsTheClassWeekWithThePupilsOwnLessons) {
    vqJson reply;
    ASSERT_EQ(get("/newtimetable/timetable/student?studentid=2001&classid=601", as("pupil01"), &reply), 0);
    vqJson* data = reply.getObject("data", false);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->getArray("Sections")->size(), 8u);
    bool ownFound = false;
    for (vqJsonNode* node : *data->getArray("Courses")) {
        vqJson* lesson = node->value.object;
        const bool own = std::string(lesson->getString("Subject", "")) == "Piano";
        ownFound = ownFound || own;
        EXPECT_EQ(lesson->getBool("ReadOnly", false), !own) << lesson->getString("Subject", "");
        EXPECT_EQ(lesson->getInt("ClassId", 0), 601);
    }
    // Needed because the loop would also pass on a week that lacks the pupil's own lesson.
    EXPECT_TRUE(ownFound);
    // The class's own week has nothing of one pupil's.
    ASSERT_EQ(get("/newtimetable/timetable/class?classid=601", as("pupil01"), &reply), 0);
    for (vqJsonNode* node : *reply.getObject("data", false)->getArray("Courses")) {
        EXPECT_STRNE(node->value.object->getString("Subject", ""), "Piano");
        // The fallback is true, so a lesson without the ReadOnly field fails here instead of
        // passing unnoticed.
        EXPECT_FALSE(node->value.object->getBool("ReadOnly", true));
    }
}

// One request puts the same lesson into two classes. The teacher's week has to show it as one
// entry whose ClassInfo names both; two entries with one class each would fail the size check.
TEST_F(DemoTimetableRoutes, ATeachersWeekNamesEveryClassOfASlot) {
    const httplib::Headers zhao = as("teacher.zhao");
    vqJson reply;
    ASSERT_EQ(
        postForm("/newtimetable/teachercourse/create",
                 {{"json",
                   R"({"WeekSection":[{"Week":6,"Section":1}],"Subject":"English","ClassIds":[601,602]})"}},
                 zhao, &reply),
        0);
    ASSERT_EQ(get("/newtimetable/timetable/teacher", zhao, &reply), 0);
    bool saturday = false;
    for (vqJsonNode* node : *reply.getArray("data")) {
        vqJson* lesson = node->value.object;
        // Skips the lessons of other days, so that just the one created above on day 6 is
        // examined.
        if (lesson->getInt("Week", 0) != 6)
            continue;
        saturday = true;
        EXPECT_EQ(lesson->getArray("ClassInfo")->size(), 2u);
        EXPECT_EQ(lesson->getInt("TeacherId", 0), 1003);
    }
    // Without this the test would pass if the new lesson did not appear at all.
    EXPECT_TRUE(saturday);
    // Only classes the teacher teaches.
    EXPECT_EQ(postForm("/newtimetable/teachercourse/create",
                       {{"json",
                         R"({"WeekSection":[{"Week":6,"Section":2}],"Subject":"English","ClassIds":[603]})"}},
                       zhao, &reply),
              kNotAllowed);
}

// The first row adds section 9 with empty times, which is allowed, and the second sends the same
// form again and is refused because 9 now exists. The later rows use section 10, which is never
// created, or the numbers 0 and 21, which lie outside the range. The two rows with times fail on
// an hour past the day and on an end before the start.
TEST_F(DemoTimetableRoutes, SectionsChangeOnlyByTheClassesTeachersAndWithSoundTimes) {
    struct Case {
        const char* login;
        httplib::Params form;
        int result;
    } cases[] = {
        {"teacher.wang", {{"classid", "601"}, {"sectionid", "9"}, {"starttime", ""}, {"endtime", ""}}, 0},
        {"teacher.wang",
         {{"classid", "601"}, {"sectionid", "9"}, {"starttime", ""}, {"endtime", ""}},
         kBadRequest},
        {"pupil01",
         {{"classid", "601"}, {"sectionid", "10"}, {"starttime", ""}, {"endtime", ""}},
         kNotAllowed},
        {"teacher.li",
         {{"classid", "601"}, {"sectionid", "10"}, {"starttime", ""}, {"endtime", ""}},
         kNotAllowed},
        {"teacher.wang",
         {{"classid", "601"}, {"sectionid", "21"}, {"starttime", ""}, {"endtime", ""}},
         kBadRequest},
        {"teacher.wang",
         {{"classid", "601"}, {"sectionid", "0"}, {"starttime", ""}, {"endtime", ""}},
         kBadRequest},
        {"teacher.wang",
         {{"classid", "601"}, {"sectionid", "10"}, {"starttime", "25:00"}, {"endtime", "26:00"}},
         kBadRequest},
        {"teacher.wang",
         {{"classid", "601"}, {"sectionid", "10"}, {"starttime", "18:00"}, {"endtime", "17:00"}},
         kBadRequest},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(postForm("/newtimetable/section/create", c.form, as(c.login), &reply), c.result) << c.login;
    }
    vqJson reply;
    // Works on section 9, which the first row above created without times.
    EXPECT_EQ(postForm("/newtimetable/section/modify",
                       {{"classid", "601"}, {"sectionid", "9"}, {"starttime", "17:20"}, {"endtime", "18:00"}},
                       as("teacher.wang"), &reply),
              0);
    EXPECT_NE(sectionsOf(601).find("9 17:20-18:00;"), std::string::npos);
}

// Removing a section closes the gap: what came after it moves up by one, both in the lessons and
// in the list of sections. The refused requests afterwards name section 7, the last one left.
TEST_F(DemoTimetableRoutes, DeletingASectionTakesItsLessonsAndMovesTheLaterOnesUp) {
    const httplib::Headers wang = as("teacher.wang");
    vqJson reply;
    ASSERT_EQ(postForm("/newtimetable/section/casdelete",
                       {{"Userid", "1001"}, {"Classid", "601"}, {"sectionid", "5"}}, wang, &reply),
              0);
    // Monday had Art at 5 and PE at 6; PE is the fifth lesson now, and 8 sections became 7.
    EXPECT_EQ(lessonsOf(601, 0).find("1/5 Art;"), std::string::npos);
    EXPECT_NE(lessonsOf(601, 0).find("1/5 PE;"), std::string::npos);
    // The sections are numbered without gaps after the deletion, so the highest number has to be
    // gone, not the 5 that was named.
    EXPECT_EQ(sectionsOf(601).find("8 "), std::string::npos);
    // The session is the class's own teacher, so the refusal is due to the Userid in the form. The
    // next request turns this round, with the teacher's Userid sent from a pupil's session, and is
    // refused as well.
    EXPECT_EQ(postForm("/newtimetable/section/casdelete",
                       {{"Userid", "2016"}, {"Classid", "601"}, {"sectionid", "7"}}, wang, &reply),
              kNotAllowed)
        << "another class's pupil";
    EXPECT_EQ(postForm("/newtimetable/section/casdelete",
                       {{"Userid", "1001"}, {"Classid", "601"}, {"sectionid", "7"}}, as("pupil01"), &reply),
              kNotAllowed);
}

// The rows build on each other. The first creates Chess at 6/1 and 7/1 in one request, and a later
// row deletes 7/1. The pupil adds Swim at 7/3, the parent renames it to Swimming and then deletes
// the seeded lesson at 6/2. The three checks after the loop read the sum of all this.
TEST_F(DemoTimetableRoutes, LessonsChangeOnlyByThoseWhoKeepTheTimetable) {
    // One long subject of 65 characters, joined into the JSON between two raw literals because a
    // raw literal cannot take in a variable.
    const std::string longSubject(65, 'x');
    struct Case {
        const char* login;
        const char* path;
        httplib::Params form;
        int result;
    } cases[] = {
        {"teacher.wang",
         "/newtimetable/classcourse/create",
         {{"json",
           R"({"WeekSection":[{"Week":6,"Section":1},{"Week":7,"Section":1}],"Subject":"Chess","TeacherId":1001,"ClassId":601})"}},
         0},
        {"pupil01",
         "/newtimetable/classcourse/create",
         {{"json",
           R"({"WeekSection":[{"Week":6,"Section":3}],"Subject":"Chess","TeacherId":0,"ClassId":601})"}},
         kNotAllowed},
        {"teacher.wang",
         "/newtimetable/classcourse/create",
         {{"json",
           R"({"WeekSection":[{"Week":6,"Section":3}],"Subject":"Chess","TeacherId":1002,"ClassId":601})"}},
         kBadRequest},  // a teacher of another class
        {"teacher.wang",
         "/newtimetable/classcourse/create",
         {{"json",
           R"({"WeekSection":[{"Week":8,"Section":3}],"Subject":"Chess","TeacherId":0,"ClassId":601})"}},
         kBadRequest},
        {"teacher.wang", "/newtimetable/classcourse/create", {{"json", "not json"}}, kBadRequest},
        {"teacher.wang",
         "/newtimetable/classcourse/create",
         {{"json",
           R"({"WeekSection":[{"Week":6,"Section":3}],"Subject":")" + longSubject + R"(","ClassId":601})"}},
         kBadRequest},
        {"pupil01",
         "/newtimetable/studentcourse/create",
         {{"json",
           R"({"WeekSection":[{"Week":7,"Section":3}],"Subject":"Swim","TeacherId":0,"ClassId":601,"StudentId":2001})"}},
         0},
        {"pupil02",
         "/newtimetable/studentcourse/create",
         {{"json",
           R"({"WeekSection":[{"Week":7,"Section":4}],"Subject":"Swim","TeacherId":0,"ClassId":601,"StudentId":2001})"}},
         kNotAllowed},
        {"parent01",
         "/newtimetable/studentcourse/modify",
         {{"ClassId", "601"},
          {"Week", "7"},
          {"Section", "3"},
          {"Subject", "Swimming"},
          {"TeacherId", "0"},
          {"StudentId", "2001"}},
         0},
        {"parent01",
         "/newtimetable/studentcourse/delete",
         {{"ClassId", "601"}, {"Week", "6"}, {"Section", "2"}, {"studentid", "2001"}},
         0},
        {"teacher.wang",
         "/newtimetable/classcourse/delete",
         {{"ClassId", "601"}, {"Week", "7"}, {"Section", "1"}},
         0},
        {"teacher.li",
         "/newtimetable/classcourse/delete",
         {{"ClassId", "601"}, {"Week", "1"}, {"Section", "1"}},
         kNotAllowed},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(postForm(c.path, c.form, as(c.login), &reply), c.result) << c.login << " " << c.path;
    }
    EXPECT_NE(lessonsOf(601, 0).find("6/1 Chess;"), std::string::npos);
    EXPECT_EQ(lessonsOf(601, 0).find("7/1 "), std::string::npos);
    // Compares the whole text, so it also shows that the lesson at 6/2 is gone and that pupil02's
    // refused attempt at 7/4 stored nothing.
    EXPECT_EQ(lessonsOf(601, 2001), "7/3 Swimming;");
}

// The same route answers by user_id or by phone. By user_id it needs a session of that very user:
// another teacher gets kNotAllowed and a request without a session 10101. By phone it needs none,
// but then leaves out the role.
TEST_F(DemoTimetableRoutes, TheTeacherClassListTellsRolesOnlyToTheSignedInTeacher) {
    vqJson reply;
    ASSERT_EQ(
        postForm("/platform/class/getteacherclasslistv2", {{"user_id", "1003"}}, as("teacher.zhao"), &reply),
        0);
    std::vector<std::pair<int, int>> classes;
    for (vqJsonNode* node : *reply.getObject("data", false)->getArray("classes"))
        classes.emplace_back(node->value.object->getChildInt("class_info", "zone_id", 0),
                             node->value.object->getChildInt("teacher_info", "role", 0));
    EXPECT_EQ(classes, (std::vector<std::pair<int, int>>{{601, 8}, {602, 8}}));
    ASSERT_EQ(
        postForm("/platform/class/getteacherclasslistv2", {{"user_id", "1001"}}, as("teacher.wang"), &reply),
        0);
    EXPECT_EQ(reply.getObject("data", false)->getArray("classes")->size(), 1u);
    // 0x28 is 0x20 + 0x08, so this role holds the 8 that the other teacher has in both classes and
    // one more bit. A comparison with 8 alone would fail here.
    EXPECT_EQ((*reply.getObject("data", false)->getArray("classes"))[0]->value.object->getChildInt(
                  "teacher_info", "role", 0),
              0x28);
    EXPECT_EQ(
        postForm("/platform/class/getteacherclasslistv2", {{"user_id", "1001"}}, as("teacher.zhao"), &reply),
        kNotAllowed);
    EXPECT_EQ(postForm("/platform/class/getteacherclasslistv2", {{"user_id", "1001"}}, {}, &reply), 10101);
    // The public form by phone still tells no role.
    ASSERT_EQ(postForm("/platform/class/getteacherclasslistv2", {{"phone", "13900001001"}}, {}, &reply), 0);
    vqJson* first = (*reply.getObject("data", false)->getArray("classes"))[0]->value.object;
    // The fallback -1 is what is expected, since it comes back just when the field is absent.
    EXPECT_EQ(first->getChildInt("teacher_info", "role", -1), -1);
}

// Counts the school's own subjects before and after: 2 at first, 3 once Chess is added, and 2
// again after its removal. The pupil's request and the one with 65 characters lie between, so the
// count of 3 also shows that neither was stored.
TEST_F(DemoTimetableRoutes, SubjectsAreTheSchoolsOwnAndTheCommonOnes) {
    const httplib::Headers wang = as("teacher.wang");
    vqJson reply;
    ASSERT_EQ(get("/newtimetable/subject/custom", wang, &reply), 0);
    EXPECT_EQ(reply.getArray("data")->size(), 2u);
    ASSERT_EQ(get("/newtimetable/subject/common?Schoolid=501", wang, &reply), 0);
    // A lower bound, so that further common subjects can be seeded without changing the test.
    EXPECT_GE(reply.getArray("data")->size(), 10u);
    EXPECT_EQ(postForm("/newtimetable/subject/create", {{"subject", "Chess"}}, wang, &reply), 0);
    EXPECT_EQ(postForm("/newtimetable/subject/create", {{"subject", "Chess"}}, as("pupil01"), &reply),
              kNotAllowed);
    EXPECT_EQ(postForm("/newtimetable/subject/create", {{"subject", std::string(65, 'x')}}, wang, &reply),
              kBadRequest);
    ASSERT_EQ(get("/newtimetable/subject/custom", wang, &reply), 0);
    EXPECT_EQ(reply.getArray("data")->size(), 3u);
    EXPECT_EQ(postForm("/newtimetable/subject/remove", {{"subject", "Chess"}}, wang, &reply), 0);
    ASSERT_EQ(get("/newtimetable/subject/custom", wang, &reply), 0);
    EXPECT_EQ(reply.getArray("data")->size(), 2u);
}

// RefUserId is the pupil whose lessons are copied and TargetUserId the one who receives them. The
// right to do so goes by the target: parent02 may fill 2002 from 2001, but not 2003.
TEST_F(DemoTimetableRoutes, ReferencesTakeOverAPupilsOwnLessons) {
    vqJson reply;
    ASSERT_EQ(postForm("/newtimetable/studentcourse/reference",
                       {{"RefUserId", "2001"}, {"TargetUserId", "2002"}}, as("parent02"), &reply),
              0);
    EXPECT_EQ(lessonsOf(601, 2002), "6/2 Piano;");
    // The target is still the parent's own child, so the right is given and the answer is
    // kBadRequest, not kNotAllowed. The source has to be a pupil of the same class.
    EXPECT_EQ(postForm("/newtimetable/studentcourse/reference",
                       {{"RefUserId", "2016"}, {"TargetUserId", "2002"}}, as("parent02"), &reply),
              kBadRequest)
        << "a pupil of another class";
    EXPECT_EQ(postForm("/newtimetable/studentcourse/reference",
                       {{"RefUserId", "2001"}, {"TargetUserId", "2003"}}, as("parent02"), &reply),
              kNotAllowed);
    EXPECT_EQ(postForm("/newtimetable/classcourse/reference", {{"RefUserId", "2001"}, {"ClassId", "601"}},
                       as("teacher.li"), &reply),
              kNotAllowed);
}

}  // namespace
