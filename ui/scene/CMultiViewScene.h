#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CHorMenuBar;
class CReminderObject;
class vqJson;

// What a page of a multi-page screen was declared with.
class CMultiViewParam : public cocos2d::CCObject {
public:
    static CMultiViewParam* create(int type, vqJson* param);

    int type = 0;
    vqJson* param = nullptr;  // owned by the declaring screen
};

// The common screen whose main area shows one of several pages, switched with a tab bar along the top (or
// bottom) of the main area. Derived screens declare the pages and create each on first use; the screen
// keeps created pages while hidden and remembers the last shown one per user under the tab key.
class CMultiViewScene : public CCommonScene {
public:
    static constexpr int kPageZOrder = 100;

    ~CMultiViewScene() override;

    // Derived screens change the fields below before calling this.
    bool init() override;
    void UpdateContentRect() override;
    // Scrolls the shown page to its top.
    void OnTitleClicked(cocos2d::CCObject* sender, int event) override;
    // The page of a declared slot: an autoreleased node, or null when it cannot be made.
    virtual cocos2d::CCNode* CreatePage(int index, int type, vqJson* param);

    // A title beginning with "@" is a text-table key.
    bool AddPage(const char* title, int type, vqJson* param);
    bool AddImagePage(const char* normalImage, const char* selectedImage, float scale, int type);
    // Lays the tab bar out and shows the first page: index >= 0 wins over the remembered one.
    void CreatePages(int index);
    bool SelectPage(int index);
    bool SelectPageByType(int type);
    void SetInitialPageByType(int type);
    cocos2d::CCNode* GetPageByType(int type) const;
    // -1 when no page is shown.
    int GetCurrentPageType() const;
    bool SetTabReminder(int type, CReminderObject* counter);
    // Forgets every page and tab so that the screen can declare them again.
    void RemoveAllPages();

    CHorMenuBar* GetTabBar() const { return m_pTabBar; }
    cocos2d::CCNode* GetCurrentPage() const { return m_pCurrentPage; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

    bool useTabBar = true;
    bool tabBarAtBottom = false;
    std::string tabKey;
    float tabFontSize = 0;
    float tabHeightRatio = 1.8f;
    float lineHeight = 0;
    cocos2d::ccColor3B lineColor{128, 128, 128};
    // The parent program's second separator under the first; none while its thickness is 0.
    float secondLineHeight = 0;
    cocos2d::ccColor3B secondLineColor{128, 128, 128};

private:
    bool CreateTabBar();
    bool OnTabBarEvent(int id, void* item, void* p2, void* userData);
    void AttachTabBar();
    // The parent program's form: the bar always on top, then each separator that has a thickness.
    void AttachParentTabBar();
    int FindPageByType(int type) const;
    int PageToShow(int index) const;
    void RememberPage(int index);
    void ReleasePages();

    CHorMenuBar* m_pTabBar = nullptr;  // retained
    cocos2d::CCNode* m_pCurrentPage = nullptr;
    std::vector<cocos2d::CCNode*> m_pages;  // retained, null until created
    std::vector<CMultiViewParam*> m_params;  // retained
    int m_nInitialPage = -1;
};
