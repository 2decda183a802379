#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqScheduleLessonInfo;

// One slot of the week: a day (1 Monday .. 7 Sunday) and a section.
class vqLessonInfo : public cocos2d::CCObject {
public:
    int week = 0;
    int section = 0;
};

// The lesson being edited with the slots chosen for it. Owns the lesson and the slots.
class vqLessonGaps : public cocos2d::CCObject {
public:
    // A new lesson without slots.
    vqLessonGaps();
    // A copy of the other's lesson, without its slots.
    explicit vqLessonGaps(const vqLessonGaps& other);
    vqLessonGaps& operator=(const vqLessonGaps&) = delete;
    ~vqLessonGaps() override;

    vqScheduleLessonInfo* lesson = nullptr;
    std::vector<vqLessonInfo*> slots;
};

// The record of one section request: the class, the section and its new times.
class vqScheduleSectionInfo : public cocos2d::CCObject {
public:
    void SetStartTime(const char* text);
    void SetEndTime(const char* text);

    int classId = 0;
    int sectionId = 0;
    std::string startTime;
    std::string endTime;
};
