#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "features/classmoments/filters/vqClassMomentsFilterTicks.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CBottomListView;
class CLCBase;
struct vqCalendarDate;

// The filter bar over the photo kind: publisher, photo kind, date range and search for teachers; kind,
// date range and search for pupils and parents. The publisher and kind columns open their option pop-ups;
// a confirmed choice is reported through onChanged.
class vqClassMomentsFilterBar : public cocos2d::CCObject {
public:
    static constexpr const char* kColumnLayout = "ui/common/grademenu/drop.json";
    static constexpr const char* kOptionLayout = "ui/NewCampaign/pop.json";
    static constexpr const char* kDateLayout = "ui/NewResearch/edit_questionnaire.json";
    enum DateButton { kDateReset = 1, kDateConfirm = 2 };
    static constexpr int kMenuPriority = -203;
    static constexpr int kOptionPriority = -500;
    enum Column { kPublisher, kKinds, kDates, kSearch };

    // Null when a template is missing.
    static vqClassMomentsFilterBar* create(CLCBase* bar, bool teacher);
    ~vqClassMomentsFilterBar() override;

    void OnColumn(Column column);
    void TapOption(int index);
    // False (the pop-up stays) when nothing is ticked.
    bool Confirm();
    void CloseOpen();
    // The date range pop-up: a day chosen for the start or the end, then reset or confirm (false, and the
    // pop-up stays, while a date is missing).
    void ChooseDay(bool start, const vqCalendarDate& day);
    void ResetDates();
    bool ConfirmDates();
    // The calendar over the pop-up for the start or end date.
    void OpenCalendar(bool start);
    int64_t GetStartDate() const { return m_nStart; }
    int64_t GetEndDate() const { return m_nEnd; }
    cocos2d::CCNode* GetCalendarMask() const { return m_pMask; }

    const vqClassMomentsFilterTicks& GetKinds() const { return m_kinds; }
    const vqClassMomentsFilterTicks& GetPublisher() const { return m_publisher; }
    CBottomListView* GetMenu() const { return m_pMenu; }
    const std::vector<CLCBase*>& GetOptions() const { return m_options; }
    CLCBase* GetColumn(Column column) const;
    // After a confirmed choice of kinds or publisher.
    std::function<void()> onChanged;
    // The search column tapped.
    std::function<void()> onSearch;

private:
    vqClassMomentsFilterBar()
        : m_kinds(vqClassMomentsFilterTicks::Mode::PhotoKinds),
          m_publisher(vqClassMomentsFilterTicks::Mode::Publisher) {}
    bool build(CLCBase* bar, bool teacher);
    CLCBase* addColumn(CLCBase* bar, CLCBase* model, Column column, float x, float width,
                       const char* caption);
    void openOptions(Column column);
    void showTicks();
    const char* captionOf(Column column, int index) const;
    bool onColumnEvent(int id, void* sender, void* p2, void* userData);
    bool onOption(int id, void* sender, void* p2, void* userData);
    bool onMenuButton(int id, void* sender, void* p2, void* userData);
    void openDates();
    void showDate(CLCBase* panel, int64_t time);
    void showDatesOnColumn();
    void onDatePanelTouched(cocos2d::CCNode* node, int phase);
    bool onDateButton(int id, void* sender, void* p2, void* userData);
    bool onCalendarEvent(int id, void* p1, void* p2, void* userData);
    void closeCalendar();
    bool showMenu(CBottomListView* menu);

    vqClassMomentsFilterTicks m_kinds;
    vqClassMomentsFilterTicks m_publisher;
    Column m_open = kKinds;
    CLCBase* m_pOptionTemplate = nullptr;  // retained
    cocos2d::ccColor3B m_selected{254, 101, 83};
    cocos2d::ccColor3B m_normal{102, 102, 102};
    std::vector<std::pair<Column, CLCBase*>> m_columns;
    std::vector<CLCBase*> m_options;     // retained while the pop-up is open
    CBottomListView* m_pMenu = nullptr;  // retained while open
    CLCBase* m_pDateTemplates = nullptr;  // retained: "Panel_start_time" and "Panel_end_time"
    CLCBase* m_pStartPanel = nullptr;
    CLCBase* m_pEndPanel = nullptr;
    cocos2d::CCNode* m_pMask = nullptr;  // retained while shown
    bool m_bCalendarForStart = true;
    int64_t m_nStart = 0;
    int64_t m_nEnd = 0;
};
