/*
 * Checks the timetable records without an app or a server: how lessons are parsed from JSON,
 * joined into display texts and copied, and how section times are stored and compared. The helpers
 * build JSON text, parse it and hand it to a record, and the tests then read the record's fields
 * or getters. Lessons come in two forms, one with a single class and one with a ClassInfo list,
 * and much of the code tests where the two differ.
 */
#include "base/vqJson.h"
#include "features/timetable/records/vqLessonGaps.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqSectionTimeGaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Uses EXPECT because ASSERT can't be used in a function that returns a value. Malformed test text
// is reported here, and the test goes on with whatever the parser holds.
std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A lesson of the platform's reply, held for the test.
struct Lesson {
    // info must stay declared before parsed: members are initialised in that order, and parsing
    // needs the object. The JSON is a temporary that is gone when the constructor ends, so what
    // the tests read later must be the lesson's own copy.
    explicit Lesson(const std::string& text) : parsed(info->ParseJson(*Json(text))) {}
    ~Lesson() { info->release(); }
    vqScheduleLessonInfo* info = new vqScheduleLessonInfo();
    bool parsed;
};

// Builds a teacher's lesson whose classes get the ids 1, 2, 3 in order. Names and subjects are
// inserted without escaping, so they must not contain quotes or backslashes.
std::string ClassInfo(const std::vector<std::pair<const char*, const char*>>& classes) {
    std::string text = R"({"Week":2,"Section":3,"ClassInfo":[)";
    int id = 1;
    for (const auto& [name, subject] : classes) {
        if (id > 1)
            text += ",";
        text += R"({"ClassId":)" + std::to_string(id++) + R"(,"ClassName":")" + name + R"(","Subject":")" +
                subject + R"("})";
    }
    return text + "]}";
}

}  // namespace

TEST(ScheduleLesson, ParsesOnlyLessonsTheGridCanPlace) {
    // Accepted are weeks 1 to 7 and sections 0 to 20, both ends included, given as numbers. The
    // class id must be a nonzero number unless ClassInfo is an array, even an empty one. The range
    // checks hold for both forms.
    struct Case {
        const char* json;
        bool accepted;
    } cases[] = {
        {R"({"ClassId":7,"Week":1,"Section":0,"Subject":"Art"})", true},
        {R"({"ClassId":7,"Week":7,"Section":20})", true},
        {R"({"ClassId":7,"Week":0,"Section":3})", false},
        {R"({"ClassId":7,"Week":8,"Section":3})", false},
        {R"({"ClassId":7,"Week":3,"Section":21})", false},
        {R"({"ClassId":7,"Week":3,"Section":-1})", false},
        {R"({"ClassId":0,"Week":3,"Section":2})", false},
        {R"({"Week":3,"Section":2})", false},
        {R"({"ClassId":"7","Week":3,"Section":2})", false},  // an id as text is no id
        {R"({"ClassId":7,"Week":"3","Section":2})", false},
        {R"({"ClassInfo":[],"Week":3,"Section":2})", true},  // the teacher's form needs no class id
        {R"({"ClassInfo":[],"Week":9,"Section":2})", false},
        {R"({"ClassInfo":[],"Week":3,"Section":22})", false},
        {R"({"ClassInfo":{"ClassId":7},"ClassId":0,"Week":3,"Section":2})", false},  // not an array
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lesson(c.json).parsed, c.accepted) << c.json;
}

TEST(ScheduleLesson, ReadsBothForms) {
    Lesson plain(R"({"ClassId":7,"TeacherId":9,"TeacherName":"Ms Wang","Week":2,"Section":4,"Subject":"Maths",
                    "ClassName":"P3-1","ReadOnly":true})");
    ASSERT_TRUE(plain.parsed);
    EXPECT_EQ(plain.info->classId, 7);
    EXPECT_EQ(plain.info->teacherId, 9);
    EXPECT_EQ(plain.info->teacherName, "Ms Wang");
    EXPECT_EQ(plain.info->subject, "Maths");
    EXPECT_EQ(plain.info->className, "P3-1");
    EXPECT_TRUE(plain.info->readOnly);
    EXPECT_TRUE(plain.info->classes.empty());

    // Elements that are not objects are skipped; the rest keep their order.
    Lesson teacher(R"({"TeacherId":9,"Week":5,"Section":6,"ReadOnly":false,"ClassInfo":[
        {"ClassId":3,"ClassName":"J1-2","Subject":"Art"},5,"x",{"ClassId":1,"ClassName":"P3-1","Subject":7}]})");
    ASSERT_TRUE(teacher.parsed);
    // The list form leaves the single class id and the subject at their empty values; the classes
    // carry them instead.
    EXPECT_EQ(teacher.info->classId, 0);
    EXPECT_EQ(teacher.info->subject, "");
    ASSERT_EQ(teacher.info->classes.size(), 2u);
    EXPECT_EQ(teacher.info->classes[0].classId, 3);
    EXPECT_EQ(teacher.info->classes[0].subject, "Art");
    EXPECT_EQ(teacher.info->classes[1].classId, 1);
    EXPECT_EQ(teacher.info->classes[1].subject, "");  // a number is no subject
    EXPECT_EQ(teacher.info->week, 5);
    EXPECT_EQ(teacher.info->section, 6);
    EXPECT_EQ(teacher.info->teacherId, 9);
}

TEST(ScheduleLesson, HugeTextsAreCutOnACharacterBoundary) {
    // "\xe4\xbd\xa0" is one character of three bytes; a megabyte of them is cut to whole characters.
    std::string huge;
    // 350000 characters of three bytes make 1,050,000 bytes for each text.
    for (int i = 0; i < 350000; ++i)
        huge += "\xe4\xbd\xa0";
    Lesson lesson(R"({"ClassId":7,"Week":1,"Section":1,"Subject":")" + huge + R"(","TeacherName":")" + huge +
                  R"(","ClassName":")" + huge + R"("})");
    ASSERT_TRUE(lesson.parsed);
    for (const std::string* text :
         {&lesson.info->subject, &lesson.info->teacherName, &lesson.info->className}) {
        // 256 is not a multiple of 3, so a plain cut at the limit would split a character. At most
        // 85 whole characters fit, which is 255 bytes.
        EXPECT_LE(text->size(), 256u);
        EXPECT_EQ(text->size() % 3, 0u);
        EXPECT_FALSE(text->empty());
    }
    Lesson teacher(R"({"Week":1,"Section":1,"ClassInfo":[{"ClassId":1,"ClassName":")" + huge +
                   R"(","Subject":")" + huge + R"("}]})");
    ASSERT_TRUE(teacher.parsed);
    // The texts inside the class list are read separately from the lesson's own, so their limit is
    // checked as well.
    EXPECT_LE(teacher.info->classes[0].className.size(), 256u);
    EXPECT_LE(teacher.info->classes[0].subject.size(), 256u);
}

TEST(ScheduleLesson, JoinsTheClassesSubjectsAndNames) {
    // An empty subject between two others is dropped along with its comma, while an empty last one
    // leaves the comma: "A,B,". When no class has a subject, the lesson's own is used. Names are
    // joined in full and have no such fallback.
    struct Case {
        std::vector<std::pair<const char*, const char*>> classes;
        const char* subjects;
        const char* names;
    } cases[] = {
        {{{"1", "A"}, {"2", ""}, {"3", "B"}}, "A,B", "1,2,3"},
        {{{"1", "A"}, {"2", "B"}, {"3", ""}}, "A,B,", "1,2,3"},
        {{{"1", ""}, {"2", ""}}, "own", "1,2"},
        {{{"only", "A"}}, "A", "only"},
        {{}, "own", ""},
    };
    for (const Case& c : cases) {
        Lesson lesson(ClassInfo(c.classes));
        ASSERT_TRUE(lesson.parsed);
        // Set after parsing, because the list form has no subject of its own to fall back on.
        lesson.info->subject = "own";
        EXPECT_STREQ(lesson.info->GetSubjectsText(), c.subjects);
        EXPECT_STREQ(lesson.info->GetClassNamesText(), c.names);
    }
    Lesson mixed(ClassInfo({{"1", ""}, {"2", "B"}}));
    // Only the first class counts: its empty subject is returned and "B" is not looked for. A
    // lesson without classes gives its own subject.
    EXPECT_STREQ(mixed.info->GetFirstSubject(), "");
    Lesson none(R"({"ClassId":7,"Week":1,"Section":1,"Subject":"Art"})");
    EXPECT_STREQ(none.info->GetFirstSubject(), "Art");
}

TEST(ScheduleLesson, ACopyCarriesEveryField) {
    Lesson lesson(ClassInfo({{"1", "A"}, {"2", "B"}}));
    // These flags and times are not in the JSON, so they are set by hand to show that the copy
    // takes more than the parsed fields.
    lesson.info->selected = true;
    lesson.info->exists = true;
    lesson.info->SetStartTime("08:00");
    lesson.info->SetEndTime("08:45");
    vqScheduleLessonInfo* copy = lesson.info->copy();
    EXPECT_EQ(copy->classes.size(), 2u);
    EXPECT_EQ(copy->classes[1].className, "2");
    EXPECT_TRUE(copy->selected);
    EXPECT_TRUE(copy->exists);
    EXPECT_EQ(copy->startTime, "08:00");
    EXPECT_EQ(copy->endTime, "08:45");
    EXPECT_EQ(copy->week, 2);
    // The lesson being edited is a copy too: changing it leaves the grid's lesson alone.
    vqLessonGaps gaps;
    gaps.lesson->subject = "Art";
    vqLessonGaps again(gaps);
    again.lesson->subject = "Music";
    EXPECT_EQ(gaps.lesson->subject, "Art");
    EXPECT_TRUE(again.slots.empty());
}

TEST(SectionTimes, ReadsSectionsWithAStart) {
    vqSectionTimeGaps* gaps = vqSectionTimeGaps::create();
    // An entry from before the reply, put in to prove that parsing replaces the table and does not
    // add to it.
    gaps->SetTimes(9, "old", "old");
    // Section 2 has an end but an empty start, so it is not stored, and the number 7 is skipped.
    // Section 3 has no end and is stored with an empty one.
    gaps->ParseSections(*Json(R"({"Sections":[{"Id":1,"StartTime":"08:00","EndTime":"08:45"},
        {"Id":2,"StartTime":"","EndTime":"09:40"},7,{"Id":3,"StartTime":"09:50"}]})"));
    EXPECT_STREQ(gaps->GetStartTime(1), "08:00");
    EXPECT_STREQ(gaps->GetEndTime(1), "08:45");
    EXPECT_EQ(gaps->GetStartTime(2), nullptr);
    EXPECT_EQ(gaps->GetEndTime(2), nullptr);
    EXPECT_STREQ(gaps->GetEndTime(3), "");
    EXPECT_EQ(gaps->GetStartTime(9), nullptr) << "a new reply replaces the table";
    // Sections that are not an array still clear the table.
    gaps->ParseSections(*Json(R"({"Sections":{"Id":1}})"));
    EXPECT_TRUE(gaps->startTimes.empty());

    // Adds the default times only if the section is missing: 4 gets an empty start and "06:00",
    // while 5 keeps the times it was given.
    gaps->EnsureSection(4);
    EXPECT_STREQ(gaps->GetStartTime(4), "");
    EXPECT_STREQ(gaps->GetEndTime(4), "06:00");
    gaps->SetTimes(5, "10:00", "10:45");
    gaps->EnsureSection(5);
    EXPECT_STREQ(gaps->GetStartTime(5), "10:00");
    EXPECT_STREQ(gaps->GetEndTime(5), "10:45");
    gaps->RemoveSection(5);
    EXPECT_EQ(gaps->GetStartTime(5), nullptr);
}

TEST(SectionTimes, OverlapsAreFoundByteWiseAndTouchingIsAllowed) {
    vqSectionTimeGaps* gaps = vqSectionTimeGaps::create();
    gaps->SetTimes(1, "08:00", "08:45");
    gaps->SetTimes(2, "08:40", "09:20");
    gaps->SetTimes(3, "", "06:00");  // a cleared section takes no time
    struct Case {
        int section;
        const char* start;
        const char* end;
        bool overlaps;
    } cases[] = {
        {4, "08:00", "08:45", true},  {2, "08:40", "09:20", true},  // meets section 1
        {1, "07:00", "08:41", true},   // meets section 2, its own range does not count
        {4, "08:45", "09:30", true},   // still meets section 2
        {2, "08:45", "09:30", false},  // touches section 1 only
        {4, "09:20", "10:00", false}, {4, "06:00", "08:00", false},
        {4, "xx", "yy", false},  // not times, yet compared without harm
    };
    // Times are compared as text, which orders them correctly as long as hours and minutes have
    // two digits. Two ranges meet when each starts before the other ends: 07:00-08:41 meets
    // section 2 because "08:40" is less than "08:41", while 09:20-10:00 starts just where section
    // 2 ends and does not. "xx" sorts after every digit, so it lies behind all stored ranges.
    for (const Case& c : cases)
        EXPECT_EQ(gaps->IsOverlapping(c.section, c.start, c.end), c.overlaps)
            << c.section << " " << c.start << "-" << c.end;
}
