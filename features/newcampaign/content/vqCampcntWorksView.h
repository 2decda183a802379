#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/ccTypes.h"
#include "features/newcampaign/works/vqCLCWorkList.h"

class CampaignData;
class CLCBase;
class CLCCheckButton;
class vqCampaignContentScene;
class vqHttpResponse;

// The works tab of a campaign: every work open to the viewer, newest first or by praise, with their total
// over the list; a viewer to whom the works are not open sees the own works only, without the sort bar.
// UI thread only.
class vqCampcntWorksView : public cocos2d::CCLayer, public vqCLCWorkList::vqWorkListDelegate {
public:
    static constexpr const char* kTimePath = "/rest/activity/wklist.ashx";
    static constexpr const char* kPraisePath = "/rest/activity/rank.ashx";

    static vqCampcntWorksView* create(vqCampaignContentScene* scene);
    bool init() override;
    void onEnter() override;

    // By praise (true) or by time; a change restarts the list.
    void SetSort(bool sort);
    // A work was submitted: the next entry starts again by time.
    void SetReloadMark() { m_bReload = true; }
    bool OnSortClicked(int event, void* sender, void* p2, void* userData);

    void loadPage(vqCLCWorkList* list, int page) override;
    void onUserAction(vqCLCWorkList* list, int action, int id) override;
    void OnReadWorksAck(int status, vqHttpResponse* response, void* userData);

    vqCLCWorkList* list() const { return m_pList; }
    CLCBase* sortBar() const { return m_pSortBar; }
    CLCCheckButton* timeBox() const { return m_pTimeBox; }
    CLCCheckButton* praiseBox() const { return m_pPraiseBox; }
    bool sort() const { return m_bSort; }
    int total() const { return m_nTotal; }

private:
    explicit vqCampcntWorksView(vqCampaignContentScene* scene) : m_pScene(scene) {}
    float addSortBar();
    void showTotal();
    void showSort();

    vqCampaignContentScene* m_pScene;
    CampaignData* m_pCampaign = nullptr;
    vqCLCWorkList* m_pList = nullptr;
    CLCBase* m_pSortBar = nullptr;
    CLCCheckButton* m_pTimeBox = nullptr;
    CLCCheckButton* m_pPraiseBox = nullptr;
    int m_nTotal = 0;
    bool m_bSort = false;
    bool m_bReload = false;
    cocos2d::ccColor3B m_timeColour{0, 0, 0};
    cocos2d::ccColor3B m_praiseColour{0, 0, 0};
};

// The recommended tab: the pinned works of the campaign, twenty a page. UI thread only.
class vqCampcntRecomentView : public cocos2d::CCLayer, public vqCLCWorkList::vqWorkListDelegate {
public:
    static vqCampcntRecomentView* create(vqCampaignContentScene* scene);
    bool init() override;
    void onEnter() override;

    void loadPage(vqCLCWorkList* list, int page) override;
    void onUserAction(vqCLCWorkList* list, int action, int id) override;
    void OnReadWorksAck(int status, vqHttpResponse* response, void* userData);

    vqCLCWorkList* list() const { return m_pList; }

private:
    explicit vqCampcntRecomentView(vqCampaignContentScene* scene) : m_pScene(scene) {}

    vqCampaignContentScene* m_pScene;
    CampaignData* m_pCampaign = nullptr;
    vqCLCWorkList* m_pList = nullptr;
};
