#pragma once

#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/works/vqCLCWorkList.h"
#include "ui/scene/CEasyScene.h"

class CampaignData;
class vqHttpResponse;

// A full screen of filtered works: of one campaign limited to a school, a class, a user, one work or an
// area; all works of a user (own works); or a campaign's works in other schools. It owns one works list and
// asks for its pages. UI thread only.
class vqCapWorkListScene : public CEasyScene, public vqCLCWorkList::vqWorkListDelegate {
public:
    static constexpr const char* kLayout = "ui/common/works/production.json";
    static constexpr const char* kParentSchoolParam = "WorkListParentID";

    static vqCapWorkListScene* create();
    static cocos2d::CCScene* scene(int appId, int campaignId);
    // The screen a scene of scene() holds; null for any other.
    static vqCapWorkListScene* screenOf(cocos2d::CCScene* scene);
    ~vqCapWorkListScene() override;
    bool init() override;
    void onEnter() override;

    void setUserFilter(int userId);
    void setAreaFilter(int areaId);
    void setWorksFilter(int schoolId, int classId, int userId);
    void setWorkFilter(int worksId) { m_nWorkFilter = worksId; }
    // Not held; handed on to the screens opened from here.
    void setCampaign(CampaignData* campaign) { m_pCampaign = campaign; }

    void loadPage(vqCLCWorkList* list, int page) override;
    void onUserAction(vqCLCWorkList* list, int action, int id) override;
    void onMyWorksReply(int status, vqHttpResponse* response, void* userData);
    void onWorksReply(int status, vqHttpResponse* response, void* userData);

    vqCLCWorkList* list() const { return m_pList; }
    bool ownWorks() const { return m_bOwnWorks; }
    int schoolFilter() const { return m_nSchoolFilter; }
    int classFilter() const { return m_nClassFilter; }
    int userFilter() const { return m_nUserFilter; }
    std::string title() const;

private:
    vqCapWorkListScene() = default;
    bool buildLayout();
    void setTitle(const std::string& text);

    vqCLCWorkList* m_pList = nullptr;
    bool m_bOwnWorks = false;
    int m_nAppId = CampaignData::kAppId;
    int m_nCampaignId = 0;
    int m_nSchoolFilter = 0;
    int m_nClassFilter = 0;
    int m_nUserFilter = 0;
    int m_nWorkFilter = 0;
    int m_nAreaFilter = 0;
    int m_nParentSchool = 0;
    CampaignData* m_pCampaign = nullptr;
};
