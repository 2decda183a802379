#pragma once

#include "base/vqJson.h"
#include "engine/core/CCRetained.h"
#include "ui/scene/CCommonScene.h"

#include <string>

class CListView;
class CLCUnderBarMenu;
class CMoocInfo;
class CMoocOrdersTab;
class CMoocStatInfo;
class vqHttpResponse;

// The detail of one course: its title and price, and the directory of its lessons with the user's progress.
// A locked lesson or the price badge starts the purchase through the points payment; once the payment
// reports the order paid, every lesson opens. A user with a scope of statistics gets the tab of the learners'
// progress; the course's author and the app's managers also get the tab of the course's orders.
class CMoocShow : public CCommonScene {
public:
    static CMoocShow* create(CMoocInfo* course);
    ~CMoocShow() override;

    bool init() override;
    void onEnter() override;
    void visit() override;

    enum Tab { kTabDirectory = 2, kTabStats = 4, kTabOrders = 5 };

    // The title row, the tab bar when more than the directory is offered, then the current tab's rows.
    void RebuildContent();
    void BuildHeader();
    void BuildTabBar();
    void BuildLessonList();
    void BuildOrders();
    void RequestOrders();
    // The widest statistics level the user may look at becomes the root and the level shown.
    void SetupStatScope();
    void BuildStats();
    bool OnTabEvent(int id, void* p1, void* p2, void* userData);
    // A level asks to be shown: it becomes the level shown; the shown level loaded or failed: rebuilt.
    bool OnStatEvent(int id, void* p1, void* p2, void* userData);
    void RequestBuy();
    void OpenLesson(int index);
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);
    bool OnLessonItemEvent(int id, void* item, void* p2, void* userData);
    void OnContentReply(int status, vqHttpResponse* response, void* userData);
    void OnBuyReply(int status, vqHttpResponse* response, void* userData);

    CMoocInfo* GetCourse() const { return m_course.get(); }
    const std::string& GetOrderNo() const { return m_orderNo; }
    CLCUnderBarMenu* GetTabBar() const { return m_tabBar.get(); }
    CMoocOrdersTab* GetOrdersTab() const { return m_orders.get(); }
    int GetCurrentTab() const { return currentTab; }
    CMoocStatInfo* GetStatRoot() const { return statRoot.get(); }
    CMoocStatInfo* GetCurrentStat() const { return currentStat; }

private:
    void FinishLoad();
    void Rebuild(bool keepPosition);
    bool opensEveryLesson() const;
    bool isAuthorOrManager() const;
    bool hasStatScope() const;

    cocos2d::CCRetained<CMoocInfo> m_course;
    vqJson m_content;
    CListView* m_listView = nullptr;
    int m_pendingLoads = 0;
    bool m_progressPending = false;
    bool m_entered = false;
    std::string m_orderNo;
    int m_payStatus = 0;
    cocos2d::CCRetained<CLCUnderBarMenu> m_tabBar;
    cocos2d::CCRetained<CMoocOrdersTab> m_orders;
    cocos2d::CCRetained<CMoocStatInfo> statRoot;
    CMoocStatInfo* currentStat = nullptr;
    // Events a level fires while its rows are being built are already shown by those rows.
    bool m_buildingStats = false;
    // A rebuild a level's own event asked for shows its state without trying a failed load again.
    bool m_statEventRebuild = false;
    int currentTab = kTabDirectory;
    // A tab change rebuilds at the next frame, after the bar has finished its own event.
    bool m_tabChanged = false;
};
