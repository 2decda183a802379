#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include "engine/core/ccTypes.h"

#include <cstdint>
#include <vector>

class CLCButton;
class CLCListView;
class vqListViewCellNodeData;

// A strip of days and the 32 half-hour slots of the chosen day from 07:00 to 22:30: the student's own
// classes, the free slots and the rest. A free slot is booked with a second tap: by teacher at once, by
// time through the teachers free then.
class vqForeignTeacherBookSelectTimeScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/anshijianyueke_shijian.json";
    static constexpr int kByTime = 0;
    static constexpr int kByTeacher = 1;
    static constexpr int kRows = 32;
    static constexpr int kFirstRowSeconds = 7 * 3600;
    static constexpr int kRowSeconds = 1800;
    // Row states.
    static constexpr int kOther = 0;
    static constexpr int kOwnClass = 1;
    static constexpr int kFree = 2;

    static vqForeignTeacherBookSelectTimeScene* create();
    // Pushes the grid in the mode with the opener's context; by teacher with that teacher.
    static void Open(vqForeignTeacherBaseScene* opener, CForeignTeacherTeacherInfo* teacher, int mode);
    ~vqForeignTeacherBookSelectTimeScene() override;

    bool init() override;
    void onEnter() override;
    void onClassesLoaded(int status, void* userData);
    void onSlotsLoaded(int status, void* userData);
    void onBooked(int status, void* slot);
    bool onSlotClicked(int id, void* button, void* p2, void* rowData);
    bool onDayClicked(int id, void* button, void* p2, void* index);
    bool onShiftDayClicked(int id, void* button, void* p2, void* step);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    // The row's state at the time: the student's class near it, else gone, else a free slot of the list.
    int slotState(int64_t time, CForeignTeacherTimeInfo** freeSlot) const;

    int mode = kByTime;
    int64_t dayStart = 0;
    int selectedDay = 0;
    cocos2d::CCRetainedList<CForeignTeacherTimeInfo> slots;

private:
    vqForeignTeacherBookSelectTimeScene() = default;
    bool initDays();
    bool initTimes();
    void loadDay();
    void refreshGrid();
    void updateSlotRow(vqListViewCellNodeData* data, CLCBase* row);
    void showTag(CLCButton* button, int state);
    void clearSelection();
    CLCButton* slotButtonOf(vqListViewCellNodeData* data) const;

    CLCListView* m_pDays = nullptr;
    CLCListView* m_pTimes = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
    CLCBase* m_pMarker = nullptr;    // retained
    std::vector<CLCButton*> m_dayButtons;
    vqListViewCellNodeData* m_pSelected = nullptr;
    cocos2d::ccColor3B m_inactive = {153, 153, 153};
    cocos2d::ccColor3B m_active = {51, 51, 51};
};
