#pragma once

#include "engine/core/CCLayerColor.h"

#include <string>

class CScheduleLessonInfo;

// One cell of the older timetable grid: a heading (no lesson) or a slot's lesson, whose text names the class
// or the teacher above the course when asked to.
class CScheduleCell : public cocos2d::CCLayerColor {
public:
    static CScheduleCell* create(const cocos2d::CCSize& size);
    ~CScheduleCell() override;

    // The lesson is retained; null makes a heading cell.
    void SetLesson(CScheduleLessonInfo* value);
    CScheduleLessonInfo* GetLesson() const { return lesson; }
    // The text from the lesson: the class (shortened) or the teacher on a first line, then the course.
    void UpdateText();
    // Draws the text in box-fitted labels over the background colour.
    bool Refresh();
    // A class name without the grade word and with its school-level word in its one-character form.
    static std::string ShortClassName(const std::string& name);

    std::string text;
    cocos2d::ccColor3B textColor{32, 32, 32};
    cocos2d::ccColor3B backColor{211, 211, 211};
    bool showClassName = false;
    bool showTeacherName = false;

private:
    CScheduleLessonInfo* lesson = nullptr;  // retained
};
