/*
 * Feeds small JSON texts to the record classes and checks the values, order and sharing that come
 * out, with no server or screen involved. Records made by CreateWithJson are left to the
 * autorelease pool, which TearDown pops, while those from Create are released by the test that
 * made them. Time comes from gNow through the pinned clock, so a test that depends on the present
 * sets it first. Class lists are filled through InsertClassSorted, which orders the classes and
 * ties them to their course.
 */
#include "features/foreignteacher/records/CForeignTeacherAssessmentInfo.h"
#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"
#include "features/foreignteacher/records/CForeignTeacherCourseInfo.h"
#include "features/foreignteacher/records/CForeignTeacherNoteInfo.h"
#include "features/foreignteacher/records/CForeignTeacherStudentInfo.h"
#include "features/foreignteacher/records/CForeignTeacherTimeInfo.h"
#include "features/foreignteacher/records/vqForeignTeacherText.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "testing/PinnedLocalTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

int64_t gNow = 0;
// Reads gNow at each call, so a test moves the time by assigning to it. The value carries over
// between tests.
int64_t FakeNow() { return gNow; }

// A text that does not parse fails the test but still returns an object, so callers need no null
// check.
std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

int64_t At(const char* text) { return vq_parse_date_time(text); }

class ForeignTeacherRecords : public testing::Test {
protected:
    void TearDown() override { cocos2d::CCPoolManager::sharedPoolManager()->pop(); }
    vqtest::PinnedLocalTime pinned{FakeNow};
};

// A total of 0 becomes 1, used is held to the total, and reserved loses the used lessons before it
// is held to the total too. With a total of 3, used 5 gives 3 and reserved 5 - 3 = 2; with a total
// of 2 and none used, reserved 9 gives 2. An empty zo_name gives way to name.
TEST_F(ForeignTeacherRecords, CoursesReadTheirCountsNamesAndSixtyFourBitIds) {
    const struct {
        const char* json;
        int total, used, reserved;
        const char* name;
    } cases[] = {
        {R"({"total_lesson":0,"zo_name":"","name":"Spoken English"})", 1, 0, 0, "Spoken English"},
        {R"({"total_lesson":3,"used_lesson":5,"reserved_lesson":5,"zo_name":"Phonics"})", 3, 3, 2, "Phonics"},
        {R"({"total_lesson":10,"used_lesson":1,"reserved_lesson":4})", 10, 1, 3, ""},
        {R"({"total_lesson":2,"used_lesson":0,"reserved_lesson":9})", 2, 0, 2, ""},
    };
    for (const auto& c : cases) {
        auto json = Json(c.json);
        CForeignTeacherCourseInfo* course = CForeignTeacherCourseInfo::CreateWithJson(json.get());
        ASSERT_NE(course, nullptr);
        EXPECT_EQ(course->total_lesson, c.total) << c.json;
        EXPECT_EQ(course->used_lesson, c.used) << c.json;
        EXPECT_EQ(course->reserved_lesson, c.reserved) << c.json;
        EXPECT_EQ(course->name, c.name) << c.json;
    }
    // The two large ids are 2^33 + 1 and 2^32 + 1; cut to 32 bits, both would read 1.
    auto big = Json(R"({"zo_id":8589934593,"id":4294967297,"fb_order_id":-1})");
    CForeignTeacherCourseInfo* course = CForeignTeacherCourseInfo::CreateWithJson(big.get());
    EXPECT_EQ(course->zo_id, 8589934593LL);
    EXPECT_EQ(course->id, 4294967297LL);
    EXPECT_EQ(course->fb_order_id, -1);
    EXPECT_EQ(CForeignTeacherCourseInfo::CreateWithJson(nullptr), nullptr);
}

// The two materials of order 1 stay as they arrived, before order 3. The number 7 is no address
// but keeps its place as an empty string, while the entry that is no object adds nothing.
TEST_F(ForeignTeacherRecords, LessonPicturesComeMaterialByMaterialInAscendingOrder) {
    auto json = Json(R"({"id":5,"name":"Animals","material":[
        {"order":3,"preview_url":["c1","c2"]},{"order":1,"preview_url":["a1"]},
        {"order":1,"preview_url":["b1",7]},"not a material"]})");
    CForeignTeacherLessonInfo* lesson = CForeignTeacherLessonInfo::CreateWithJson(json.get());
    EXPECT_EQ(lesson->preview_url, (std::vector<std::string>{"a1", "b1", "", "c1", "c2"}));
}

// Each pair of line breaks becomes one and an odd one stays, so three give two and two give one.
// The bell character is stripped at the ends like a blank.
TEST_F(ForeignTeacherRecords, TrimTextStripsTheEndsAndHalvesBlankLines) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {" \tA\n\n\nB \r", "A\n\nB"}, {"\n \n  \n", ""}, {"\aA\n\nB\a", "A\nB"}, {"A", "A"}, {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        TrimText(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// The difference of years alone is not enough: on 2020-06-14 it is 10, but the birthday is still a
// day off, so the age is 9.
TEST_F(ForeignTeacherRecords, AgeCountsWholeYearsOnTodaysDate) {
    auto json = Json(R"({"birthday":"2010-06-15 00:00:00"})");
    const struct {
        const char* today;
        int age;
    } cases[] = {{"2020-06-14 23:59:59", 9}, {"2020-06-15 00:00:00", 10}, {"2011-01-01 00:00:00", 0}};
    for (const auto& c : cases) {
        gNow = At(c.today);
        EXPECT_EQ(CForeignTeacherUserInfo::CreateWithJson(json.get())->age, c.age) << c.today;
    }
    auto none = Json(R"({"birthday":""})");
    EXPECT_EQ(CForeignTeacherUserInfo::CreateWithJson(none.get())->age, 0);
    // gNow still stands at 2011-01-01 from the last case above, so 2030 lies in the future and
    // must give 0, not a negative age.
    for (const char* odd : {"not a date", "2147483647-12-31 00:00:00", "2010-13-40 00:00:00", "2030-01-01 00:00:00"}) {
        auto json = Json(std::string(R"({"birthday":")") + odd + "\"}");
        EXPECT_EQ(CForeignTeacherUserInfo::CreateWithJson(json.get())->age, 0) << odd;
    }
}

// The sources are filled from the weakest to the strongest, so each step shows the new one winning
// over those before it: photo, avatar, zo_photo and finally the address passed in.
TEST_F(ForeignTeacherRecords, TeacherPhotoFallsBackInItsOrder) {
    auto json = Json(R"({"photo":"p.png"})");
    CForeignTeacherTeacherInfo* teacher = CForeignTeacherTeacherInfo::CreateWithJson(json.get());
    EXPECT_EQ(teacher->GetPhotoUrl(""), "p.png");
    teacher->avatar = "a.png";
    EXPECT_EQ(teacher->GetPhotoUrl(""), "a.png");
    teacher->zo_photo = "z.png";
    EXPECT_EQ(teacher->GetPhotoUrl(""), "z.png");
    EXPECT_EQ(teacher->GetPhotoUrl("first.png"), "first.png");
}

// Classes 1 and 3 start at the same time and stay in the order they arrived. The replacement for
// class 2 starts later than both, so it moves from the front to the end and is not just
// overwritten where it stood.
TEST_F(ForeignTeacherRecords, ClassesGoInStartOrderAndAClassOfTheSameIdReplacesItsEntry) {
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> classes;
    const struct {
        int id;
        const char* start;
    } arrivals[] = {{1, "2024-03-05 10:00:00"}, {2, "2024-03-05 09:00:00"}, {3, "2024-03-05 10:00:00"}};
    for (const auto& a : arrivals) {
        auto json = Json("{\"id\":" + std::to_string(a.id) + ",\"start_time\":\"" + a.start + "\"}");
        InsertClassSorted(nullptr, classes, json.get());
    }
    std::vector<int64_t> ids;
    for (CForeignTeacherClassInfo* item : classes)
        ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<int64_t>{2, 1, 3}));
    auto again = Json(R"({"id":2,"start_time":"2024-03-05 11:00:00","attendance":4})");
    InsertClassSorted(nullptr, classes, again.get());
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[2]->id, 2);
    EXPECT_EQ(classes[2]->attendance, 4);
}

// Both classes carry order 7, so the second finds the course the first one added. The listed
// course takes its fb_order_id from the class's order_id, not from the 70 in the course object.
TEST_F(ForeignTeacherRecords, ClassesOfOneOrderShareTheListedCourse) {
    cocos2d::CCRetainedList<CForeignTeacherCourseInfo> courses;
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> classes;
    for (int id : {1, 2}) {
        auto json = Json("{\"id\":" + std::to_string(id) +
                         ",\"order_id\":7,\"start_time\":\"2024-03-05 10:00:00\",\"course\":{\"id\":70}}");
        InsertClassSorted(&courses, classes, json.get());
    }
    ASSERT_EQ(courses.size(), 1u);
    EXPECT_EQ(courses[0]->fb_order_id, 7);
    EXPECT_EQ(classes[0]->GetCourse(), courses[0]);
    EXPECT_EQ(classes[1]->GetCourse(), courses[0]);
    EXPECT_EQ(courses[0]->GetClasses().size(), 2u);
    // A class leaving for good leaves its course's list.
    classes.removeAt(0);
    // Leaving the list drops only the list's reference. The pop drops the one left from the
    // class's creation, which ends the class, so the course's own list does not keep its classes
    // alive.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(courses[0]->GetClasses().size(), 1u);
}

// Class 1 has attendance 2 and is passed over by the queries, though it starts a second before
// class 2. Class 2 is next until it ends at 08:30, then class 3 of the following day.
TEST_F(ForeignTeacherRecords, QueriesConsiderComingClassesOnly) {
    gNow = At("2024-03-05 08:00:00");
    CForeignTeacherStudentInfo* student = CForeignTeacherStudentInfo::Create();
    const struct {
        int id, attendance;
        const char* start;
        const char* end;
    } rows[] = {{1, 2, "2024-03-05 08:04:59", "2024-03-05 08:30:00"},
                {2, 1, "2024-03-05 08:05:00", "2024-03-05 08:30:00"},
                {3, 6, "2024-03-06 09:00:00", "2024-03-06 09:30:00"}};
    for (const auto& r : rows) {
        auto json = Json("{\"id\":" + std::to_string(r.id) + ",\"attendance\":" + std::to_string(r.attendance) +
                         ",\"start_time\":\"" + r.start + "\",\"end_time\":\"" + r.end + "\"}");
        InsertClassSorted(&student->courses, student->classes, json.get());
    }
    EXPECT_EQ(student->FindNextClass()->id, 2);
    // Only the date of the argument counts: 23:00 still finds the morning class, and midnight
    // already belongs to the next day.
    EXPECT_EQ(student->FindClassOnDay(At("2024-03-05 23:00:00"))->id, 2);
    EXPECT_EQ(student->FindClassOnDay(At("2024-03-06 00:00:00"))->id, 3);
    EXPECT_EQ(student->FindClassOnDay(At("2024-03-07 00:00:00")), nullptr);
    // 299 s away is near, 300 s is not; a class that took place never counts.
    EXPECT_EQ(student->FindClassNear(At("2024-03-05 08:00:01"))->id, 2);
    EXPECT_EQ(student->FindClassNear(At("2024-03-05 08:00:00")), nullptr);
    gNow = At("2024-03-05 08:31:00");
    EXPECT_EQ(student->FindNextClass()->id, 3);
    student->release();
}

// A class finds its lesson by counting the active classes before it: classes 1 to 3 take lessons
// 100 to 102, so class 4 takes index 3, lesson 103. Where no lesson can be counted out, the class
// answers with the one it carries itself.
TEST_F(ForeignTeacherRecords, AClassTeachesTheLessonAfterTheCoursesEarlierActiveClasses) {
    gNow = At("2024-03-10 08:00:00");
    CForeignTeacherCourseInfo* course = CForeignTeacherCourseInfo::Create();
    course->fb_order_id = 7;
    for (int i = 0; i < 10; ++i) {
        auto lesson = Json("{\"id\":" + std::to_string(100 + i) + "}");
        course->lessons.append(CForeignTeacherLessonInfo::CreateWithJson(lesson.get()));
    }
    cocos2d::CCRetainedList<CForeignTeacherCourseInfo> courses;
    // The course must be listed before the classes come in, since order 7 ties them to it as they
    // are inserted.
    courses.append(course);
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> classes;
    const struct {
        int id, attendance;
        const char* start;
    } rows[] = {{1, 2, "2024-03-01 08:00:00"}, {2, 3, "2024-03-02 08:00:00"}, {3, 3, "2024-03-03 08:00:00"},
                {4, 1, "2024-03-11 08:00:00"}, {5, 4, "2024-03-12 08:00:00"}, {6, 5, "2024-03-13 08:00:00"}};
    for (const auto& r : rows) {
        auto json = Json("{\"id\":" + std::to_string(r.id) + ",\"order_id\":7,\"attendance\":" +
                         std::to_string(r.attendance) + ",\"start_time\":\"" + r.start +
                         "\",\"end_time\":\"2024-03-20 00:00:00\"}");
        InsertClassSorted(&courses, classes, json.get());
    }
    EXPECT_EQ(classes[3]->GetLesson()->id, 103) << "three classes took place before it";
    EXPECT_EQ(classes[4]->GetLesson(), &classes[4]->lesson) << "attendance 4 uses no lesson";
    EXPECT_EQ(classes[5]->GetLesson(), &classes[5]->lesson) << "nor does attendance 5";
    EXPECT_EQ(classes[0]->GetLesson()->id, 100);
    course->lessons.clear();
    EXPECT_EQ(classes[3]->GetLesson(), &classes[3]->lesson) << "past the course's lessons";
    course->release();
}

// A slot needs a real date, a real time and a value other than 0; 2 counts as open just as 1 does.
// 2024 is a leap year and 2023 is not, so only one 29 February passes. The slots keep the map's
// order and are not sorted: 5 March stands before 29 February.
TEST_F(ForeignTeacherRecords, DateMapsGiveASlotPerTimeThatIsOpen) {
    auto map = Json(R"({"2024-03-05":{"08:30":1,"09:00":0,"25:99":1},"2024-13-45":{"08:00":1},"x":3,
        "2024-02-29":{"00:00":1},"2023-02-29":{"00:00":1},"2024-03-31":{"23:59":2},"2024-04-01":{"07:00":1}})");
    cocos2d::CCRetainedList<CForeignTeacherTimeInfo> slots;
    CForeignTeacherTimeInfo::AppendFromDateMap(map.get(), slots);
    std::vector<int64_t> times;
    for (CForeignTeacherTimeInfo* slot : slots) {
        times.push_back(slot->date_time_slot);
        EXPECT_EQ(slot->teacher_id, 0);
    }
    EXPECT_EQ(times, (std::vector<int64_t>{At("2024-03-05 08:30:00"), At("2024-02-29 00:00:00"),
                                            At("2024-03-31 23:59:00"), At("2024-04-01 07:00:00")}));
}

// Pictures b and c share pic_order 2 and stay as they arrived. The picture without an address is
// dropped, though its 0 would put it first. The feedback's three line breaks become two, while the
// blanks beside them stay because only the ends are stripped.
TEST_F(ForeignTeacherRecords, NotePicturesFollowTheirOrderWithEncodedPaths) {
    auto json = Json(R"({"id":1,"writer":{"id":9,"nickname":"Ann"},"overall_feedback":" Good \n\n\n job ",
        "pronunciation":[{"words":"cat","pictures":[
            {"url":"http://cdn.example/b 2.png","pic_order":2},{"url":"http://cdn.example/a.png","pic_order":1},
            {"url":"http://cdn.example/c.png","pic_order":2},{"url":"","pic_order":0}]}],
        "grammar":[{"correction":" is "},"skipped"]})");
    CForeignTeacherNoteInfo* note = CForeignTeacherNoteInfo::CreateWithJson(json.get());
    EXPECT_EQ(note->overall_feedback, "Good \n\n job");
    EXPECT_EQ(note->writer->nickname, "Ann");
    ASSERT_EQ(note->pronunciation.size(), 1u);
    EXPECT_EQ(note->pronunciation[0]->pictures,
              (std::vector<std::string>{"http://cdn.example/a.png", "http://cdn.example/b%202.png",
                                        "http://cdn.example/c.png"}));
    ASSERT_EQ(note->grammar.size(), 1u);
    EXPECT_EQ(note->grammar[0]->correction, "is");
}

// Encoding starts after the host and stops at the question mark, so the blank in the query stays.
// An escape already there is kept, but %zz is none, so its percent sign becomes %25. Other schemes
// and local paths pass unchanged. Characters outside ASCII are encoded byte by byte: three UTF-8
// bytes give three escapes.
TEST_F(ForeignTeacherRecords, OnlyThePathOfAWebAddressIsEncoded) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://cdn.example/a b.png", "http://cdn.example/a%20b.png"},
        {"https://my-host.example:8443/x/y z?size=a b#top", "https://my-host.example:8443/x/y%20z?size=a b#top"},
        {"http://cdn.example/already%20done/%zz", "http://cdn.example/already%20done/%25zz"},
        {"http://cdn.example", "http://cdn.example"},
        {"ftp://cdn.example/a b", "ftp://cdn.example/a b"},
        {"/local/a b.png", "/local/a b.png"},
        {"http://cdn.example/\xe5\xa5\xbd-_.~", "http://cdn.example/%E5%A5%BD-_.~"},
    };
    for (const auto& c : cases) {
        std::string url = c.in;
        EXPECT_EQ(EncodeUrlFromHost(url), c.out) << c.in;
    }
}

// One record is filled in two steps, from the list's entry and then by InitDetailWithJson, so the
// second must not wipe what only the first brings.
TEST_F(ForeignTeacherRecords, AssessmentsReadTheListEntryThenTheDetail) {
    auto entry = Json(R"({"id":4294967301,"teacher":{"id":3},"create_time":"2024-03-05 10:00:00","total":88,"level":4})");
    CForeignTeacherAssessmentInfo* assessment = CForeignTeacherAssessmentInfo::CreateWithJson(entry.get());
    EXPECT_EQ(assessment->id, 4294967301LL);
    EXPECT_EQ(assessment->total.score, 88);
    EXPECT_EQ(assessment->total.level, 4);
    // A score comes beside the object that describes it: fluency has both and gets 91, while
    // grammar sends 40 without a grammar_desc and stays at 0.
    auto detail = Json(R"({"total_desc":{"grade":"B","desc":" fine ","level":3},
        "fluency_desc":{"grade":"A","level":5},"fluency":91,"grammar":40,"good_points":" Listens \n\n\n"})");
    assessment->InitDetailWithJson(detail.get());
    EXPECT_EQ(assessment->total.grade, "B");
    EXPECT_EQ(assessment->total.desc, "fine");
    EXPECT_EQ(assessment->total.score, 88) << "the detail's total keeps the list's score";
    EXPECT_EQ(assessment->fluency.score, 91);
    EXPECT_EQ(assessment->grammar.score, 0) << "a missing object leaves its item as it was";
    EXPECT_EQ(assessment->good_points, "Listens");
}

}  // namespace
