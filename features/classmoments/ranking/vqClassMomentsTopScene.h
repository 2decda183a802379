#pragma once

#include "features/classmoments/ranking/vqClassRankingFilter.h"
#include "features/classmoments/ranking/vqClassRankingRows.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CListView;
class vqHttpResponse;

// The class rankings of class moments: classes, schools, districts, cities or provinces ranked by the
// server's value for a week, a month or overall, inside a scope, with the user's own unit on top. Three
// drop-down tabs choose the level, the scope and the period; a tapped unit drills down, a tapped class
// opens its moments, and the mine view walks up from the user's class.
class vqClassMomentsTopScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/listtop.json";
    static constexpr const char* kSpacePath = "/classspace/space.ashx";
    static constexpr int kPageId = 1054;
    enum Tab { kLevelTab = 0, kScopeTab = 1, kPeriodTab = 2 };

    CREATE_FUNC(vqClassMomentsTopScene);
    // The screen at its start range in a new engine scene; null when it cannot be made.
    static cocos2d::CCScene* sceneFor(int period, int province, int city, int district, int school,
                                      int classId, int level);
    ~vqClassMomentsTopScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void setRankingScope(int period, int provinceId, int cityId, int districtId, int schoolId, int classId,
                         int level);
    // Sends the next page's request; false when none was sent (one is outstanding or it could not go).
    bool requestRanking();
    void onFilterTabTapped(int tab);
    void onMenuBackgroundTapped(int tab);
    void onMenuButton(int id);
    // A tapped row of the list, by the zone id it carries.
    void onRowTapped(int zoneId, CLCBase* row);
    void onRankingReply(int status, vqHttpResponse* response, void* userData);

    const vqClassRankingFilter& filter() const { return m_filter; }
    CListView* list() const { return m_pList; }
    bool loading() const { return m_bLoading; }
    int openMenu() const { return m_nOpenMenu; }
    int pagesLoaded() const { return m_nPagesLoaded; }
    bool listTakesTouches() const;
    CLCBase* menuButton(int id) const;
    // The caption shown on a tab.
    std::string caption(int tab) const;

private:
    void setupFilterTabs();
    void showCaptions();
    void layoutLevelMenu();
    void layoutScopeMenu();
    void closeMenus();
    void restart();
    void showReply(vqJson* v);
    void addHeadRows(vqJson* v);
    void openClass(int classId, CLCBase* row);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnTab(int id, void* p1, void* p2, void* userData);
    bool OnMenu(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnMenuTouched(cocos2d::CCNode* node, int phase);

    vqClassRankingFilter m_filter;
    std::unique_ptr<vqClassRankingRows> m_rows;
    CListView* m_pList = nullptr;
    CLCCheckButton* m_tabs[3] = {};
    CLCBase* m_menus[3] = {};
    cocos2d::CCRect m_listTouchRect;
    float m_fScopeTopY = 0;     // "Button_qg"
    float m_fScopeSecondY = 0;  // "Button_qn"
    int m_nOpenMenu = -1;
    int m_nPagesLoaded = 0;
    bool m_bLoading = false;
    bool m_bRestart = false;
    bool m_bMineSent = false;
    bool m_bSetUp = false;
};
