#pragma once

#include "base/vqJson.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <functional>
#include <vector>

class CEasyScene;
class CScheduleCell;
class CScheduleCellColor;
class CScheduleLessonInfo;
class CScheduleParamInfo;
class CLabelSelect;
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
    // Each lesson that counts, written with or without its name, appended to the array "course_seq_item" of
    // out; false when none was.
    bool SaveLessons(vqJson& out, bool withName) const;
    void OnCellTouch(cocos2d::CCNode* node, int phase);
    // Edit mode: the menu of a slot (set the teacher of a class timetable or the class of a teacher's, set
    // the subject, clear), then the pick list from the school data.
    enum MenuValue { kSetClass = 1, kSetTeacher = 2, kSetSubject = 3, kClear = 4, kReplace = 5, kExchange = 6 };
    bool OpenEditMenu(CScheduleCell* cell);
    // Outside edit mode a long press offers the replacement and exchange pages for the lesson.
    bool OpenViewMenu(CScheduleCell* cell);
    bool OnLessonMenu(int id, void* p1, void* p2, void* userData);
    bool OnLessonValuePicked(int id, void* p1, void* p2, void* userData);
    CLabelSelect* GetOpenMenu() const { return openMenu; }
    CScheduleCell* GetSelectedCell() const { return selectedCell; }
    // Whether the reply of the first load has been drawn, and whether that load failed.
    bool HasServerCopy() const { return serverCopyDrawn; }
    bool LoadFailed() const { return loadFailed; }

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
    // Asked before an edit: false keeps the slot as it is (the owner tells why).
    std::function<bool()> editAllowed;
    cocos2d::CCSize cellSize;

private:
    void ClearGrid();
    void CloseMenu();
    bool ShowMenu(CLabelSelect* menu, SEL_EventHandler handler);
    void Pick(CScheduleCell* cell, int value);
    bool OpenMenu(CScheduleCell* cell, const std::vector<std::pair<const char*, int>>& items);
    void OpenLessonPage(CScheduleLessonInfo* lesson, int value);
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
    CScheduleCell* selectedCell = nullptr;  // a child while its menu is open
    CLabelSelect* openMenu = nullptr;       // retained while shown
    int pickMode = 0;
    std::vector<int> pickValues;
    std::vector<int> menuValues;
    bool serverCopyDrawn = false;
    bool loadFailed = false;
};
