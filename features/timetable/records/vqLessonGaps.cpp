/*
 * Holds one reference on the lesson and on each slot until destruction.
 */
#include "features/timetable/records/vqLessonGaps.h"

#include "features/timetable/records/vqScheduleLessonInfo.h"

vqLessonGaps::vqLessonGaps() : lesson(new vqScheduleLessonInfo()) {}

vqLessonGaps::vqLessonGaps(const vqLessonGaps& other) : cocos2d::CCObject(), lesson(other.lesson->copy()) {
    // copy() returns an autoreleased object; without this retain the release in the destructor
    // would be one too many.
    lesson->retain();
}

vqLessonGaps::~vqLessonGaps() {
    lesson->release();
    for (vqLessonInfo* slot : slots)
        slot->release();
}

void vqScheduleSectionInfo::SetStartTime(const char* text) {
    startTime = text ? text : "";
}

void vqScheduleSectionInfo::SetEndTime(const char* text) {
    endTime = text ? text : "";
}
