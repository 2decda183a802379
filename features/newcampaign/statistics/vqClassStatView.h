#pragma once

#include "features/newcampaign/statistics/vqCampcntStatView.h"

#include <vector>

class CLCListView;

// Which members of a class handed in a work for the campaign and which did not; a member opens the
// person page. UI thread only.
class vqCampcntStatView::vqClassStatView : public cocos2d::CCLayer {
public:
    static constexpr const char* kJoinPath = "/rest/activity/api/classes/join";

    static vqClassStatView* create(CampaignData* campaign, int classId);
    ~vqClassStatView() override;
    void onEnter() override;
    void OnJoinReply(int status, vqHttpResponse* response, void* userData);
    void OnMemberTapped(cocos2d::CCNode* node, int phase);

    CLCListView* list() const { return m_pList; }
    // The members of the two sections, as the reply named them.
    const std::vector<int>& submitted() const { return m_submitted; }
    const std::vector<int>& missing() const { return m_missing; }

private:
    vqClassStatView(CampaignData* campaign, int classId);
    bool InitPanels();
    void AddSection(const char* title, const std::vector<int>& members);

    CampaignData* m_pCampaign;  // retained
    int m_nClassId;
    CLCBase* m_pSection = nullptr;  // retained templates
    CLCBase* m_pRow = nullptr;
    CLCBase* m_pCell = nullptr;
    float m_fFirstX = 0;
    float m_fStep = 0;
    int m_nColumns = 1;
    CLCListView* m_pList = nullptr;
    std::vector<int> m_submitted;
    std::vector<int> m_missing;
};
