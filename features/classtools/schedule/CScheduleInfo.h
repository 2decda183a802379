#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

// One timetable the timetable screen offers: a class's (with the user's children in it) or a teacher's.
class CScheduleInfo : public cocos2d::CCObject {
public:
    static CScheduleInfo* create();
    virtual bool Init(int classValue, int teacherValue, int userId);
    void AddUser(int userId);
    // The class's name with the children's names in brackets, or the teacher's name; built once.
    const std::string& GetTitle();
    // Pushes the editing screen for this timetable; false when it cannot be made.
    bool OpenEditor();

    std::string title;
    int classId = 0;
    int teacherId = 0;
    std::vector<int> userIds;
    bool editable = false;
};
