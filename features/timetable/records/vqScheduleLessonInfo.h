#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqJson;

// One class that a teacher's lesson covers.
struct vqLessonClassInfo {
    int classId = 0;
    std::string className;
    std::string subject;
};

// One lesson of the week grid, or one empty cell of it. UI thread only.
class vqScheduleLessonInfo : public cocos2d::CCObject {
public:
    static constexpr int kFirstWeekDay = 1;
    static constexpr int kLastWeekDay = 7;
    static constexpr int kLastSection = 20;

    static vqScheduleLessonInfo* create();
    // An autoreleased copy of every field, the class list included.
    vqScheduleLessonInfo* copy() const;

    // Reads a lesson of a timetable reply, in its class form or its "ClassInfo" form of a teacher's
    // lesson; false for a lesson the grid cannot place (no class, a day or section out of range).
    virtual bool ParseJson(const vqJson& item);

    const char* GetOwnerName();
    const char* GetClassNamesText();
    const char* GetSubjectsText();
    const char* GetFirstSubject() const;
    void SetStartTime(const char* text) { startTime = text ? text : ""; }
    void SetEndTime(const char* text) { endTime = text ? text : ""; }

    int classId = 0;
    int teacherId = 0;
    int week = 0;
    int section = 0;
    std::string subject;
    std::string startTime;
    std::string endTime;
    std::string ownerName;
    std::string className;
    std::string teacherName;
    std::string classNamesText;
    std::string subjectsText;
    std::vector<vqLessonClassInfo> classes;
    bool selected = false;
    bool exists = false;
    bool readOnly = false;

private:
    bool ParseClassForm(vqJson& item);
    bool ParseClassInfoForm(vqJson& item);
};
