#pragma once

#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherClassInfo.h"
#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <array>
#include <cstdint>

namespace cocos2d {
class CCScene;
}
class CLCListView;

// The timetable tab: the next class's count-down, a month grid of days coloured by booked classes and an
// endless agenda of the student's classes around the chosen day, grouped by month. A class opens its
// detail.
class vqForeignTeacherTimeTableScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/kechengbiao.json";
    enum CellKind { kTitleRow = 1, kWeekdayRow, kWeekRow, kMonthHeader, kClassRow, kNoClass, kKindCount };
    static constexpr int kWeekRows = 6;

    // A row of either list: its kind and a value (a week index or a date yyyymmdd), with a class or none.
    class Cell : public vqListViewCellNodeData {
    public:
        static Cell* create(int kind, int value, CForeignTeacherClassInfo* classInfo);
        int kind = 0;
        int value = 0;
        CForeignTeacherClassInfo* classInfo() { return dynamic_cast<CForeignTeacherClassInfo*>(GetObject()); }

    private:
        explicit Cell(cocos2d::CCObject* object);
    };

    static vqForeignTeacherTimeTableScene* create();
    static cocos2d::CCScene* scene();
    ~vqForeignTeacherTimeTableScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onSignedIn(int status, void* userData);
    void onCoursesLoaded(int status, void* userData);
    void reloadClasses();
    bool onClassListEvent(int id, void* p1, void* p2, void* userData);
    void onEarlierClassesLoaded(int status, void* fetched);
    void onLaterClassesLoaded(int status, void* fetched);
    void updateNextClass(float delta);
    // A course's lessons have arrived: the shown rows name their lessons.
    void onLessonsLoaded(int status, void* userData);
    bool onDayClicked(int id, void* p1, void* p2, void* userData);
    bool onMonthButtonClicked(int id, void* p1, void* p2, void* userData);
    bool onGridToggleClicked(int id, void* p1, void* p2, void* userData);
    bool onEmptyCellButtonClicked(int id, void* p1, void* p2, void* userData);
    void refreshMonthView();

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    // The time whose month the grid shows and around which the agenda loads; the day marked in the grid.
    int64_t referenceTime = 0;
    int selectedDay = 0;
    // The classes of one reply, emptied once the reply is shown.
    cocos2d::CCRetainedList<CForeignTeacherClassInfo> fetchedClasses;
    int64_t secondsToNextClass = 0;

private:
    vqForeignTeacherTimeTableScene();
    CLCBase* panel(const char* name) const;
    bool takeTemplates();
    void requestClasses(bool later);
    // Puts the fetched classes at the top (earlier) or the end (later) of the agenda, each once.
    void insertFetched(bool atTop);
    void dropNoClassCell();
    bool listed(int64_t classId);
    void scrollToTarget();
    void updateEmptyState();
    void updateShowPrev();
    void showNextClassPanel();
    void fillWeekRow(CLCBase* row, int weekIndex);
    void fillClassRow(CLCBase* row, Cell* cell);
    // The class's lesson name and material on its row; false while the lesson is not known.
    bool showLesson(CLCBase* row, CForeignTeacherClassInfo* item);
    void fillNoClassCell(CLCBase* row);
    void placeAgenda();
    bool gridShown() const;

    CLCListView* m_pGrid = nullptr;
    CLCListView* m_pAgenda = nullptr;
    std::array<CLCBase*, kKindCount> m_templates{};  // retained, by kind
    bool m_sideBySide = false;
};
