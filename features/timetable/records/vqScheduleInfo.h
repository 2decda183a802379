#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCText;

// One timetable the signed-in user may open: a person's own (class 0) or a class's, with the children it
// stands for when a parent sees it. Kinds: 1 a student's own, 2 a child's, 8 a class seen by a teacher,
// 16 a teacher's own, 32 a class seen by its head teacher; 0 until set.
class vqScheduleInfo : public cocos2d::CCObject {
public:
    static constexpr int kKindStudent = 1;
    static constexpr int kKindChild = 2;
    static constexpr int kKindClass = 8;
    static constexpr int kKindTeacher = 16;
    static constexpr int kKindHeadTeacher = 32;

    static vqScheduleInfo* create();

    // A child id other than 0 makes the entry the child's timetable in that class.
    virtual bool Init(int classId, int userId, int childId);
    // The title of the entry; with a label, the label shows it bound to the name service so it follows
    // names that arrive later. The suffix marks a title that opens the list of timetables.
    const char* GetTitle(CLCText* label, bool withSuffix);

    std::string title;
    int classId = 0;
    int userId = 0;
    std::vector<int> childIds;
    int targetId = 0;
    bool isHeadTeacher = false;
    int kind = 0;
};
