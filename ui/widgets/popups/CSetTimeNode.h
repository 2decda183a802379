#pragma once

#include "runtime/CVQEvent.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CCLayerRound.h"

#include <ctime>

class CListView;

// The day, hour and minute picker: three scrolling columns above an OK/cancel bar on a white panel
// centred over the dimmed screen. OK fires 1000 and cancel 1001 after the picker has left its parent; the
// owner then reads GetSelectedTime.
class CSetTimeNode : public CCLayerRound, public CVQEvent {
public:
    static constexpr int kOk = vqAnswers::kOk;
    static constexpr int kCancel = vqAnswers::kCancel;
    static constexpr int kTouchPriority = -201;
    static constexpr int kZOrder = 200;
    // Ten years of day rows at most.
    static constexpr int kMaxDayRows = 3660;

    static CSetTimeNode* create();
    ~CSetTimeNode() override;
    bool init() override;

    // 0 for current means now, for min the current time, for max 30 days after min.
    bool ShowRange(time_t current, time_t min, time_t max);
    // False without building anything for negative counts or an empty range.
    bool Show(time_t time, int daysBefore, int daysAfter);
    // The selected day at the selected hour and minute, seconds 0; the shown time while nothing is selected.
    time_t GetSelectedTime() const;

    void visit() override;
    void onExit() override;

    CListView* GetDayList() const { return m_pDays; }
    CListView* GetHourList() const { return m_pHours; }
    CListView* GetMinuteList() const { return m_pMinutes; }
    int GetDayIndex() const { return m_nDayIndex; }
    int GetHour() const { return m_nHour; }
    int GetMinute() const { return m_nMinute; }

private:
    CListView* MakeColumn(cocos2d::CCArray* rows, int selected, float width, float height);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnButtonBar(int id, void* p1, void* p2, void* userData);
    void KeepSelectionVisible(CListView* list, int* selected);
    void HoldTarget();
    void DropTarget();

    int m_nFontSize = 0;
    float m_fScale = 1;
    time_t m_baseTime = 0;
    time_t m_currentTime = 0;
    // The first row's local date; rows count calendar days from it.
    struct tm m_baseDay {};
    CListView* m_pDays = nullptr;     // children of the panel
    CListView* m_pHours = nullptr;
    CListView* m_pMinutes = nullptr;
    int m_nDayIndex = -1;
    int m_nHour = -1;
    int m_nMinute = -1;
    cocos2d::CCObject* m_pHeldTarget = nullptr;  // retained while shown
};
