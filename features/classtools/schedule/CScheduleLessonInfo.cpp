/*
 * Converts one lesson between the server's JSON and the grid's numbering. ParseJson and SaveJson
 * mirror each other, so a change to the day or section mapping has to be made in both.
 */
#include "features/classtools/public/CScheduleLessonInfo.h"

#include "base/vqJson.h"

namespace {

constexpr int kFirstWeekDay = 1;
constexpr int kLastWeekDay = 7;

}  // namespace

CScheduleLessonInfo* CScheduleLessonInfo::create() {
    auto* lesson = new CScheduleLessonInfo();
    lesson->autorelease();
    return lesson;
}

// Fields are filled in as they are read, so after a false result the object is partly set and
// should be dropped.
bool CScheduleLessonInfo::ParseJson(vqJson& json) {
    classId = json.getInt("class_id", 0);
    teacherId = json.getInt("teacher_id", 0);
    if (classId == 0)
        return false;
    courseName = json.getString("course_name", "");
    const int week = json.getInt("week_id", 0);
    if (week < kFirstWeekDay || week > kLastWeekDay)
        return false;
    // The wire counts weekdays from 1 and the grid from 0: week_id 3 becomes day 2, and SaveJson
    // writes 3 again.
    day = week - kFirstWeekDay;
    courseId = json.getInt("course_id", 0);
    const int wire = json.getInt("course_seq_id", 0);
    // The morning and evening rows have wire numbers of their own; other numbers pass unchanged.
    // The range check below relies on morning being the lowest section and evening the highest.
    section = wire == kMorningWire ? kMorningSection : wire == kEveningWire ? kEveningSection : wire;
    return section >= kMorningSection && section <= kEveningSection;
}

bool CScheduleLessonInfo::SaveJson(vqJson& json, bool withName) {
    // Ids of 0 mean "not set" and are left out, while day and section are written in every case.
    if (classId != 0)
        json.setInt("class_id", classId);
    if (teacherId != 0)
        json.setInt("teacher_id", teacherId);
    if (courseId != 0)
        json.setInt("course_id", courseId);
    if (withName)
        json.setStdString("course_name", courseName);
    json.setInt("week_id", day + kFirstWeekDay);
    json.setInt("course_seq_id", section == kMorningSection   ? kMorningWire
                                 : section == kEveningSection ? kEveningWire
                                                              : section);
    return true;
}
