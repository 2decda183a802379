#pragma once

#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "ui/scene/CEasyScene.h"

#include <array>
#include <functional>
#include <vector>

class CampaignData;
class CHorMenuBar;
class vqCampaignSubmitStart;
class vqHttpResponse;
class vqUserActionUpload;
namespace cocos2d {
class CCLayer;
}

// One campaign of the campaign app: a top bar, the tabs its record and the viewer allow and one tab view at
// a time under them. Opened with a record from a list, or by id from a link (the record is read first).
// UI thread only.
class vqCampaignContentScene : public CEasyScene, public vqCampaignMgr::vqCampaignEventDelegate {
public:
    enum Tab { kDetail, kWorks, kOwnWorks, kRecommended, kAwards, kResult, kStatistics, kTabCount };
    // The view of a tab of another part of the app; null when it cannot be made.
    using TabViewFactory = std::function<cocos2d::CCLayer*(vqCampaignContentScene*)>;
    // A null factory takes the tab's view away again.
    static void SetTabViewFactory(int tab, TabViewFactory factory);

    static cocos2d::CCScene* scene(CampaignData* campaign);
    static cocos2d::CCScene* sceneWithId(int campaignId);
    ~vqCampaignContentScene() override;

    void onEnter() override;
    void keyBackClicked() override;
    bool OnMenuBarEvent(int id, void* item, void* p2, void* userData);
    bool onCampaignEvent(int event, int campaignId, CampaignData* data) override;
    void OnLoadCampaignReply(int status, vqHttpResponse* response, void* userData);
    bool OnSubmitClicked(int id, void* p1, void* p2, void* userData);
    // A new work was sent: the works tab starts again by time at its next entry.
    void OnWorkSubmitted();
    // A pick that ends may leave the new work's first item done.
    void OnPickFinished() override;
    void OnReturnFile(const char* path, int width, int height) override;
    void OnReturnVoiceFile(float seconds, const char* path) override;
    void OnReturnVideoFile(const char* path) override;
    void OnReturnDocumentsDone() override;

    // The record; null until known.
    CampaignData* campaign() const { return m_pCampaign; }
    int currentTab() const { return m_nCurrentTab; }
    CHorMenuBar* tabBar() const { return m_pTabBar; }
    cocos2d::CCLayer* tabView(int tab) const;
    float tabAreaHeight() const { return m_fTabAreaHeight; }
    // The start of a new work; null until the submit button was tapped.
    vqCampaignSubmitStart* submitStart() const { return m_pSubmit; }

private:
    vqCampaignContentScene() = default;
    bool InitWithCampaign(CampaignData* campaign);
    bool InitWithId(int campaignId);
    bool InitCommon();
    void StartLog(int subId, int resourceId);
    void LoadCampaign();
    void FinishTabs();
    cocos2d::CCLayer* GetTabView(int tab);
    void ShowTab(int tab);
    void RemoveCurrentTab();
    void CheckNewWork();

    int m_nCampaignId = 0;
    CampaignData* m_pCampaign = nullptr;  // retained
    CHorMenuBar* m_pTabBar = nullptr;
    float m_fTabAreaHeight = 0;
    int m_nCurrentTab = -1;
    std::array<cocos2d::CCLayer*, kTabCount> m_tabViews{};  // retained
    vqUserActionUpload* m_pLog = nullptr;                  // retained
    vqCampaignSubmitStart* m_pSubmit = nullptr;            // retained
};

// The tabs a campaign shows the signed-in user, in bar order: the detail and the works, then the
// recommended works in group mode, the awards (or the result for its creator or once it has one), the own
// works where the works are not open to everybody, and the statistics for those who may see them.
std::vector<int> CampaignContentTabs(const CampaignData& campaign);
