#pragma once

#include "ui/scene/CEasyScene.h"

#include <array>
#include <functional>

class CHorMenuBar;
class CURI;
class vqUserActionUpload;
struct vqCampaignLink;
namespace cocos2d {
class CCLayer;
}

// The campaign app (1036): the entry of its links and its home, a top bar over up to four tabs (campaigns,
// templates, all classes, own classes) with an add button for those who may publish. UI thread only.
class vqCampaignApp : public CEasyScene {
public:
    enum Tab { kCampaigns, kTemplates, kAllClasses, kOwnClasses, kTabCount };
    // Screens of other parts of the app: the works of a link and the templates tab (tab 1); each null when
    // it cannot be made. Without one the user is told it is not in this version (the editor of the add
    // button: vqCampaignScreens).
    using WorksFactory = std::function<cocos2d::CCScene*(const vqCampaignLink&)>;
    using TabFactory = std::function<cocos2d::CCLayer*(vqCampaignApp*, int tab)>;
    static void SetWorksFactory(WorksFactory factory);
    static void SetTabFactory(TabFactory factory);

    // The scene a link's parameters lead to (the home for none); null when it cannot be made.
    static cocos2d::CCScene* scene(const CURI* params);
    static vqCampaignApp* create();
    ~vqCampaignApp() override;
    bool init() override;
    void onEnter() override;

    bool OnMenuBarEvent(int id, void* item, void* p2, void* userData);
    bool OnAddClicked(int id, void* p1, void* p2, void* userData);
    cocos2d::CCLayer* GetTabLayer(int tab);
    void RemoveCurrentTab();

    int currentTab() const { return m_nCurrentTab; }
    CHorMenuBar* tabBar() const { return m_pTabBar; }
    CLCBase* addButton() const { return m_pAddButton; }
    cocos2d::CCLayer* tabLayer(int tab) const { return tab >= 0 && tab < kTabCount ? m_tabs[tab] : nullptr; }

private:
    vqCampaignApp() = default;
    void InitBars();
    bool CreateMenuBar(bool publisher);
    // The add button scales in.
    void ToggleAddButton();
    void ShowTab(int tab);
    cocos2d::CCLayer* CreateTab(int tab);
    cocos2d::CCLayer* CreateCampaignListTab();
    cocos2d::CCLayer* CreateClassListTab(bool own);
    cocos2d::CCLayer* CreateTemplatesTab();

    int m_nCurrentTab = -1;
    std::array<cocos2d::CCLayer*, kTabCount> m_tabs{};  // retained
    float m_fTabAreaHeight = 0;
    CHorMenuBar* m_pTabBar = nullptr;
    CLCBase* m_pAddButton = nullptr;
    float m_fAddScale = 1;
    vqUserActionUpload* m_pLog = nullptr;  // retained
};
