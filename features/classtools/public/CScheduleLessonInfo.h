#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>

class vqJson;

// One lesson in one slot of the older timetable's week: day 0 (Monday) to 6 (Sunday), section 0 (the morning
// reading row), 1 to 8 (lessons) or 9 (the evening row). A slot without a lesson is a record with course 0.
class CScheduleLessonInfo : public cocos2d::CCObject {
public:
    static constexpr int kMorningSection = 0;
    static constexpr int kEveningSection = 9;
    // The wire numbers of the morning and evening rows.
    static constexpr int kMorningWire = 9;
    static constexpr int kEveningWire = 10;

    static CScheduleLessonInfo* create();

    // False for a lesson without a class, a day outside 1..7 or a section outside the grid; a record whose
    // parse failed is discarded by every caller.
    virtual bool ParseJson(vqJson& json);
    // The ids only when set, the name only withName, the day and the section in their wire numbers.
    virtual bool SaveJson(vqJson& json, bool withName);
    void SetCourseName(const char* name) { courseName = name ? name : ""; }

    int classId = 0;
    int teacherId = 0;
    int day = 0;
    int section = 0;
    int courseId = 0;
    std::string courseName;
};

// What opens a timetable: a class's (classId) or a teacher's (teacherId), and what its cells name above the
// course. Handed over as the global parameter "schedule_param" while the screen is made.
class CScheduleParamInfo : public cocos2d::CCObject {
public:
    static constexpr const char* kParamName = "schedule_param";
    int classId = 0;
    int teacherId = 0;
    bool showClassName = false;
    bool showTeacherName = false;
};

// A remembered background colour of one grid cell.
class CScheduleCellColor : public cocos2d::CCObject {
public:
    int day = 0;
    int section = 0;
    cocos2d::ccColor3B color{211, 211, 211};
};
