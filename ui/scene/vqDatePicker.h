#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <cstdint>
#include <string>
#include <vector>

class CLCButton;
class CLCCheckButton;
class CLCListView;
class CLCText;
class vqDateObject;
class vqSideMenu;

// The scheduling panel that asks for a moment in the future, slid in from the right in a side menu: three
// quick choices, a month calendar from today on, and for the picked day either ten two-hour slots or an
// exact hour and minute. Confirming fires event 1000 with a pointer to the chosen 64-bit time and closes
// the menu; a time in 2030 or later is refused and the panel stays.
class vqDatePicker : public CLCLayout {
public:
    class vqTimePicker;

    static constexpr const char* kLayout = "ui/widgets/datepicker/didingyishijian.json";
    static constexpr int kEventConfirmed = 1000;
    static constexpr int kQuickChoices = 3;
    static constexpr int kSlots = 10;
    static constexpr int kFirstSlotHour = 5;
    static constexpr int kRefusedYear = 2030;
    // Click ids of the controls.
    enum Click {
        kReset = 1,
        kConfirm = 2,
        kMonthBack = 3,
        kMonthOn = 4,
        kYearBack = 5,
        kYearOn = 6,
        kFirstQuick = 7,
        kSlotTab = 10,
        kExactTab = 11,
        kFirstDay = 100,
        kFirstSlot = 200,
    };

    // Null when the layout lacks a widget the panel needs.
    static vqDatePicker* create();
    ~vqDatePicker() override;
    void onEnter() override;

    // False when a quick choice's controls are missing.
    bool setQuickTimes(int64_t time1, const char* caption1, int64_t time2, const char* caption2, int64_t time3,
                       const char* caption3);
    // Pushes the side menu holding the panel.
    void show();

    // The calendar's month, the picked day and the picked time of day; a caller may set it (with dayPicked)
    // before showing, to open on a day it has.
    vqDateObject* shownDate = nullptr;
    vqDateObject* quickDate = nullptr;
    bool dayPicked = false;
    bool exactMode = false;
    bool hasTimePicker = true;

    // What the panel shows, for its owner and its tests.
    // The side menu the panel is shown in; null when it is in none.
    vqSideMenu* GetSideMenu() const;
    CLCListView* GetList() const { return m_pList; }
    CLCCheckButton* GetQuickCheck(int index) const { return m_quick[index].check; }
    int64_t GetQuickTime(int index) const { return m_quick[index].time; }
    CLCCheckButton* GetDayCheck(int day) const;
    CLCCheckButton* GetSlotCheck(int slot) const { return m_slots[slot].check; }
    CLCButton* GetNavigationButton(int id) const;
    vqTimePicker* GetTimePicker() const { return m_pTimePicker; }
    CLCText* GetMonthTitle() const { return m_pMonthTitle; }
    // The selected slot, -1 for none.
    int GetSelectedSlot() const { return m_nSelectedSlot; }
    int GetSelectedQuick() const { return m_nSelectedQuick; }
    CLCBase* GetSlotPanel() const { return m_pSlotPanel; }
    CLCBase* GetExactPanel() const { return m_pExactPanel; }
    CLCCheckButton* GetExactTab() const { return m_pExactTab; }

    // Runs what the control of that id does, as its tap would.
    void Click(int id);
    bool OnControlClick(int id, void* p1, void* p2, void* userData);
    bool OnTimeEvent(int id, void* p1, void* p2, void* userData);

private:
    struct Choice {
        CLCCheckButton* check = nullptr;
        CLCText* label = nullptr;
        int64_t time = 0;
    };
    struct DayCell {
        CLCBase* cell = nullptr;  // retained
        CLCCheckButton* check = nullptr;
        CLCText* label = nullptr;
    };

    vqDatePicker() = default;
    bool Build() override;
    bool TakeListPieces();
    bool BuildCalendar();
    bool BuildSlotPanel();
    bool BuildExactPanel();
    void WireClick(CLCBase* control, int id);
    void InitQuickChoices();

    void DrawCalendar();
    void UpdateNavigation();
    int FirstOpenSlotHour() const;
    void SelectSlot(int slot);
    void SelectQuick(int index);
    void PickDay(int day);
    void ShowSlotPanel(bool slots);
    void ResetToNow();
    void Confirm();
    // Rows of the month shown, Sunday first.
    int CalendarRows() const;
    bool IsTodaysMonth() const;

    CLCBase* m_pTree = nullptr;         // retained
    CLCBase* m_pPanel = nullptr;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pTitleTemplate = nullptr;   // retained
    CLCBase* m_pHeaderTemplate = nullptr;  // retained
    CLCBase* m_pBottom = nullptr;          // retained
    CLCBase* m_pTabsPanel = nullptr;       // retained
    CLCBase* m_pSlotRows[2] = {};          // retained
    CLCLayout* m_pCalendar = nullptr;
    CLCBase* m_pTitleRow = nullptr;
    CLCBase* m_pHeaderRow = nullptr;
    CLCText* m_pMonthTitle = nullptr;
    CLCButton* m_navigation[4] = {};  // ids 3 to 6
    CLCCheckButton* m_pSlotTab = nullptr;
    CLCCheckButton* m_pExactTab = nullptr;
    CLCLayout* m_pContainer = nullptr;
    CLCLayout* m_pSlotPanel = nullptr;   // retained
    CLCLayout* m_pExactPanel = nullptr;  // retained
    vqTimePicker* m_pTimePicker = nullptr;
    Choice m_quick[kQuickChoices];
    Choice m_slots[kSlots];
    std::vector<DayCell> m_days;
    cocos2d::CCSize m_cellSize;
    float m_fRowHeight = 0;
    float m_fFirstColumnX = 0;
    float m_fColumnWidth = 0;
    int m_nSelectedSlot = -1;
    int m_nSelectedQuick = -1;
    bool m_bEntered = false;
};
