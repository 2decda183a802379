#pragma once

#include "runtime/CVQEvent.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

class CHorMenuBar;
class CListView;

// A tab bar above one list per tab. A tab's list is asked of the screen with 1001 when the tab is first
// shown. The control either keeps a fixed height (the list scrolls inside it) or grows to the list's full
// height, and can remember the last tab in the user's settings.
class CLCMultiListView : public CLCBase {
public:
    enum Event { kEventNeedList = 1001 };

    // What 1001 hands the screen (p2); the screen puts the tab's list into `list` and answers true.
    struct ListRequest {
        int tabIndex = 0;
        int id = 0;
        void* icon = nullptr;
        CListView* list = nullptr;
    };
    struct Tab {
        std::string title;
        int id = 0;
        void* icon = nullptr;
        CListView* list = nullptr;  // retained
        // The list's own receiver before the control took its events.
        cocos2d::CCObject* listTarget = nullptr;
        SEL_EventHandler listHandler = nullptr;
        void* listUserData = nullptr;
    };

    CREATE_FUNC(CLCMultiListView);
    CLCMultiListView();
    ~CLCMultiListView() override;

    // A height of 0 grows with the list; the tab comes from the settings when a key is set.
    virtual bool InitMultiList(float height, float width);
    // "@key" titles are looked up in "RscStrings". Always true.
    bool AddTab(const char* title, int id);
    bool BuildContent() override;
    bool OnTabEvent(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    CHorMenuBar* GetTabBar() const { return tabBar; }
    const std::vector<Tab>& GetTabs() const { return tabs; }
    CListView* GetShownList() const;

    float height = 0;
    cocos2d::CCSize listViewSize;
    float tabHeight = 55;
    float barHeight = 0;
    std::string settingsKey;
    cocos2d::ccColor3B selectedTabColor = {0, 127, 251};
    cocos2d::ccColor3B barColor = {245, 245, 245};
    cocos2d::ccColor3B selectedBarColor = {255, 255, 255};
    cocos2d::ccColor3B underlineColor = {0, 127, 251};
    int selectedTab = 0;
    bool publishList = false;

private:
    bool MakeTabBar(float width);
    void ShowTab(int index);
    // Takes the list the screen gave the tab: its size, its place and its events.
    void AdoptList(Tab& tab, CListView* list);
    // A fixed-height control's list takes the room below the bar; a growing one its whole height.
    void FitList(CListView* list);
    void Relayout();
    float ListHeight(CListView* list) const;
    void StoreSelectedTab();

    CHorMenuBar* tabBar = nullptr;  // retained
    std::vector<Tab> tabs;
};
