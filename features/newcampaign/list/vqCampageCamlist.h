#pragma once

#include "engine/core/CCLayer.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "ui/widgets/vqWaterFlowView.h"

#include <string>
#include <vector>

class CampaignData;
class vqHttpParams;
class vqHttpResponse;
class vqUserActionUpload;

// Campaigns as cards in a waterfall grid, ten a page from one of the campaign list services: a user's
// published campaigns, the recommended ones, or a filtered list (a zone, or a list kind). A tap on a card
// opens the campaign; deletions, edits and reloads broadcast by any campaign screen reach every open list.
// UI thread only.
class vqCampageCamlist : public cocos2d::CCLayer,
                         public vqWaterFlowViewDataSource,
                         public vqWaterFlowViewDelegate,
                         public vqCampaignMgr::vqCampaignEventDelegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr const char* kFilteredPath = "/rest/activity/getactivity.ashx";
    static constexpr const char* kPublisherPath = "/rest/activity/selfactivity.ashx";
    static constexpr const char* kRecommendedPath = "/rest/activity/activityrecomment.ashx";
    enum State { kBeforeEntry = -100, kLoading = -1, kIdle = 0, kEnded = 1 };

    static vqCampageCamlist* create();
    ~vqCampageCamlist() override;
    bool init() override;
    void onEnter() override;

    void SetListKind(int kind, int value);
    void SetZone(int areaId, int schoolId);
    void SetPublisher(int userId);
    void SetRecommended();
    // The home's list: reloads on the reload event and reports each new campaign to the log (not owned).
    void setReloadOnEvent(bool reload) { m_bReloadOnEvent = reload; }
    void setActionLog(vqUserActionUpload* log) { m_pActionLog = log; }

    void ReadNextPage();
    void AddFilterParams(vqHttpParams& params) const;
    // Pass the load number as user data: a reply of a load before the last reload is dropped.
    void OnReadListAck(int status, vqHttpResponse* response, void* userData);
    bool onCampaignEvent(int event, int campaignId, CampaignData* data) override;

    CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView* view, unsigned int index) override;
    unsigned int numberOfCells(vqWaterFlowView* view) override;
    void cellTouched(vqWaterFlowView* view, CCWaterFlowViewCell* cell) override;

    const std::string& path() const { return m_path; }
    int state() const { return m_nState; }
    const std::vector<CampaignData*>& campaigns() const { return m_campaigns; }
    vqWaterFlowView* grid() const { return m_pGrid; }
    // The footer shown: "waiting", "no_more", "none".
    const std::string& footerKind() const { return m_footerKind; }

private:
    vqCampageCamlist() = default;
    void OnPageEnd();
    void setFooter(const char* kind);
    cocos2d::CCNode* CreateCampaignCard(CampaignData* campaign) const;
    int findCampaign(int campaignId) const;
    void clearCampaigns();
    bool OnShareTouched(int event, void* p1, void* p2, void* userData);
    bool OnMoreTouched(int event, void* button, void* p2, void* userData);
    void* loadTicket() const;

    std::string m_path = kFilteredPath;
    bool m_bRecommended = false;
    int m_nUserId = 0;
    int m_nSchoolId = 0;
    int m_nAreaId = 0;
    int m_nListKind = 0;
    int m_nKindValue = 0;
    int m_nPagesRequested = 0;
    int m_nPagesReceived = 0;
    int m_nLaidOut = 0;
    int m_nState = kBeforeEntry;
    int m_nLoad = 1;
    bool m_bReloadOnEvent = false;
    vqUserActionUpload* m_pActionLog = nullptr;
    vqWaterFlowView* m_pGrid = nullptr;
    std::vector<CampaignData*> m_campaigns;  // retained
    std::string m_footerKind;
};
