#pragma once

#include "ui/scene/CMultiViewScene.h"

#include <string>
#include <vector>

class CLCClickList;
class CLCSelectKPBase;
class CLCText;
class CRscCenterView;
class vqHttpResponse;

// The older resource centre (app 1062 with "old_rsc"): the resources of everyone, of one user or school,
// or a fixed set, with the shared filter header; a picking screen for other screens ("SelectRsc"). The
// viewer talks back through "RscSetTopId", "RscGotoNext" and the refresh flag it publishes.
class CRscCenterScene : public CMultiViewScene {
public:
    static constexpr int kAppId = 1062;
    static constexpr int kReviewModule = 1;

    CREATE_FUNC(CRscCenterScene);
    static cocos2d::CCScene* scene();
    ~CRscCenterScene() override;
    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;

    // A new resource: the editor at once for one kind of a limit, else a choice of what to make.
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    // Loads the shown page again.
    void OnSearchButton(cocos2d::CCObject* sender, int event) override;
    // The shown user's person page.
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    bool OpenEditor(int typeBits);
    bool OnNewMenuChosen(int id, void* menu, void* p2, void* userData);
    CRscCenterView* CurrentView() const;

    bool isReviewer = false;
    bool showVideo = false;
    bool selectMode = false;
    int specialSchoolId = 0;
    int specialUserId = 0;
    int specialType = 0;
    int limitType = 0;
    std::vector<int> idList;

private:
    CRscCenterScene();
    void ReadParams();
    void OnMastersReply(int status, vqHttpResponse* response, void* userData);
    void BuildPages();
    void MakeHeaders();
    void ApplyViewerOutcome();
    void ResetPages(bool currentOnly);
    std::vector<CRscCenterView*> Views() const;

    CLCClickList* m_filterBar = nullptr;      // retained
    CLCSelectKPBase* m_nodePicker = nullptr;  // retained
    CLCText* m_countLabel = nullptr;          // retained
    std::vector<CRscCenterView*> m_pages;     // made by the screen, held as its pages
    std::string m_nodeSaveKey = "rsccnt.search.kp";
    const char* m_refreshName = "ForceUpdate";
    unsigned char m_refreshFlag = 0;
    int m_newKind = 0;
    bool m_pagesBuilt = false;
    bool m_entered = false;
};
