#pragma once

#include "base/vqJson.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <vector>

class CEasyScene;
class CScheduleCell;
class CScheduleCellColor;
class CScheduleLessonInfo;
class CScheduleParamInfo;
class vqHttpResponse;

// The older timetable's weekly grid: one timetable drawn from the cache at once and then from the server,
// day columns by section rows, the lessons in cells. A tap on a lesson with its teacher and course fires
// event 1000 (the lesson) outside edit mode.
class CScheduleView : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kEventLessonTapped = 1000;
    static constexpr int kDefaultDays = 5;
    static constexpr int kDefaultSections = 6;

    static CScheduleView* create();
    ~CScheduleView() override;
    void onEnter() override;
    void cleanup() override;

    virtual void LoadFromParam(const CScheduleParamInfo& param);
    // Draws the cached copy at once; with refresh (or without a cached copy) asks the server too.
    virtual bool Load(int classId, int teacherId, bool showClassName, bool showTeacherName, bool refresh);
    void OnTimetableReply(int status, vqHttpResponse* response, void* userData);
    bool Build(vqJson& timetable, bool showEmptyMessage);

    void SetCellColor(int day, int section, cocos2d::ccColor3B color);
    cocos2d::ccColor3B GetCellColor(int day, int section) const;
    // A lesson counts with a course, or in a class timetable with a teacher, in a teacher's with a class.
    bool Counts(const CScheduleLessonInfo& lesson) const;
    int CountLessons() const;
    // The lessons that count, in grid order.
    std::vector<CScheduleLessonInfo*> LessonsToSave() const;
    void OnCellTouch(cocos2d::CCNode* node, int phase);

    const std::vector<CScheduleCell*>& Cells() const { return cells; }
    CScheduleCell* FindCell(int day, int section) const;
    bool IsShownFromCache() const { return shownFromCache; }
    bool IsBuilt() const { return built; }
    bool IsLoading() const { return busyScreen != nullptr; }

    int classId = 0;
    int teacherId = 0;
    bool showClassName = false;
    bool showTeacherName = false;
    int dayCount = kDefaultDays;
    int sectionCount = kDefaultSections;
    bool hasMorningRow = false;
    bool hasEveningRow = false;
    bool fixedLayout = false;
    bool editMode = false;
    bool longPressMenu = true;
    cocos2d::CCSize cellSize;

private:
    void ClearGrid();
    void TakeLessons(vqJson& timetable);
    void LayOut();
    void AddRow(int section, const char* heading, float* y, float gapAfter);
    CScheduleCell* AddHeading(const char* text, float x, float y);
    CScheduleLessonInfo* LessonAt(int day, int section);
    // The pending-load count a load raised is lowered once, on the screen where it was raised.
    void RaiseBusy();
    void LowerBusy();

    std::vector<CScheduleLessonInfo*> lessons;  // retained
    std::vector<CScheduleCell*> cells;          // children
    std::vector<CScheduleCellColor*> cellColors;  // retained
    vqJson cacheDoc;
    bool built = false;
    bool shownFromCache = false;
    int today = 0;
    bool touchable = true;
    float gap = 0;
    float margin = 0;
    bool IsInside(cocos2d::CCNode* node);

    CEasyScene* busyScreen = nullptr;  // whose count a load raised; retained when it does not hold the view
    bool busyScreenHeld = false;
};
