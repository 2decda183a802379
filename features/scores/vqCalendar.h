#pragma once

#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/vqCalendarDate.h"

#include <array>
#include <memory>

class CLCText;
class CListView;

// The date range calendar of the score filter bar: a begin and an end month block, each a small month
// with its own year and month arrows, in a scrolling list over a confirm bar. Tapping a day sets that
// block's date (tapping it again clears it) and reports it; confirming reports a period whose begin does
// not lie after its end.
class vqCalendar : public CLCLayout {
public:
    static constexpr const char* kLayout = "ui/ScoreQuery/xzkssj.json";
    static constexpr int kBeginChanged = 2100;
    static constexpr int kEndChanged = 2101;
    static constexpr int kConfirmed = 2102;
    static constexpr int kDays = 31;
    enum Side { kBegin = 0, kEnd = 1 };

    // Null when the layout lacks its templates.
    static vqCalendar* create(const cocos2d::CCSize& size);
    ~vqCalendar() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    float GetBlockHeight(int year, int month, bool withWeekRow) const;
    void OnDayTouched(Side side, int day);
    void OnPrevYear(Side side) { Step(side, -12); }
    void OnNextYear(Side side) { Step(side, 12); }
    void OnPrevMonth(Side side) { Step(side, -1); }
    void OnNextMonth(Side side) { Step(side, 1); }
    void OnConfirm();

    const vqCalendarDate& GetDate(Side side) const { return m_blocks[side].date; }
    // The month a block shows (day 0).
    const vqCalendarDate& GetMonth(Side side) const { return m_blocks[side].month; }
    CLCText* GetDayLabel(Side side, int day) const;
    CListView* GetList() const { return m_pList; }
    CLCBase* GetBlock(Side side) const { return m_blocks[side].node; }

    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

private:
    struct Block {
        CLCBase* node = nullptr;
        CLCBase* header = nullptr;
        CLCBase* weekRow = nullptr;
        std::array<CLCText*, kDays> labels{};
        CLCBase* mark = nullptr;  // retained
        CLCText* marked = nullptr;
        vqCalendarDate month;
        vqCalendarDate date;
        bool withWeekRow = false;
    };

    explicit vqCalendar(const cocos2d::CCSize& size) : m_requested(size) {}
    bool BuildBlocks(CLCBase* tree);
    CLCBase* CreateMonthBlock(Side side, int year, int month, bool withWeekRow);
    void FillMonthBlock(Side side, int year, int month, int day);
    void RestoreDayLabel(Side side);
    void ShowDay(Side side, int day, bool marked);
    void Step(Side side, int months);
    void Fire(Side side);

    cocos2d::CCSize m_requested;
    CLCBase* m_pHeaderTemplate = nullptr;   // retained
    CLCBase* m_pWeekTemplate = nullptr;     // retained
    CLCBase* m_pDayRowTemplate = nullptr;   // retained
    CLCBase* m_pDayTemplate = nullptr;      // retained
    CLCBase* m_pMarkTemplate = nullptr;     // retained
    CListView* m_pList = nullptr;
    std::array<Block, 2> m_blocks;
    vqCalendarDate m_today;
    float m_fBlockWidth = 0;
    float m_fRowHeight = 0;
    float m_fColumnWidth = 0;
    float m_fSidePadding = 0;
    float m_fColumnGap = 0;
    float m_fCell = 0;
};
