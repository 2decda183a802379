#pragma once

#include "engine/core/CCLayer.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"

class CampaignData;
class CLCListView;
class vqCampaignContentScene;

// The first tab of a campaign: its title, attachments, content, publisher, period and scope as rows of a
// list, built on the frame after the waiting box shows, and built again when the campaign changes.
// UI thread only.
class vqCampcntDetailView : public cocos2d::CCLayer, public vqCampaignMgr::vqCampaignEventDelegate {
public:
    static vqCampcntDetailView* create(vqCampaignContentScene* scene);
    ~vqCampcntDetailView() override;
    bool init() override;
    void onEnter() override;

    void Build();
    bool onCampaignEvent(int event, int campaignId, CampaignData* data) override;
    // A long press on the title row copies the campaign's in-app link.
    void OnHeaderLongPress(cocos2d::CCNode* node, int phase);
    CLCListView* list() const { return m_pList; }
    // The period row's text: both ends with month, day, hour and minute, the end with hour and minute only
    // on the begin's day.
    static std::string PeriodText(const CampaignData& campaign);

private:
    explicit vqCampcntDetailView(vqCampaignContentScene* scene) : m_pScene(scene) {}
    void BuildContent(float width);
    void AddRow(cocos2d::CCNode* row);
    bool OnShareClicked(int event, void* p1, void* p2, void* userData);
    bool OnMoreClicked(int event, void* button, void* p2, void* userData);

    vqCampaignContentScene* m_pScene;  // the host, not retained
    CampaignData* m_pCampaign = nullptr;
    CLCListView* m_pList = nullptr;
};
