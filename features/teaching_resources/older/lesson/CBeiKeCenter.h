#pragma once

#include "ui/scene/CMultiViewScene.h"

#include <string>
#include <vector>

class CLCSelectKPBase;
class CRscCenterView;
class vqHttpResponse;

// The lesson-preparation centre (app 1069): the teacher's own packs, the school's and everyone's, or the
// packs of one user or school; one node picker shared by the pages. Pupils and parents get no screen.
class CBeiKeCenter : public CMultiViewScene {
public:
    enum PageType { kOwnPacks = 1, kSchoolPacks = 2, kAllPacks = 3, kSpecialPacks = 4 };
    static constexpr int kAppId = 1069;
    static constexpr int kPack = 0x20000;

    // Null for pupils and parents.
    CREATE_FUNC(CBeiKeCenter);
    static cocos2d::CCScene* scene();
    ~CBeiKeCenter() override;

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;
    // A new pack in the pack editor.
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    // The special user's person page.
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;

    std::vector<CRscCenterView*> Views() const { return pages; }
    CLCSelectKPBase* GetNodePicker() const { return nodePicker; }

    bool isReviewer = false;
    int specialSchoolId = 0;
    int specialUserId = 0;
    std::vector<int> idList;

private:
    CBeiKeCenter() = default;
    void OnMastersReply(int status, vqHttpResponse* response, void* userData);
    void BuildPages();
    void ResetPages();

    CLCSelectKPBase* nodePicker = nullptr;  // retained
    std::vector<CRscCenterView*> pages;     // the screen's pages
    std::string nodeSaveKey = "beikecnt.search.kp";
    unsigned char refreshFlag = 0;
    bool pagesBuilt = false;
    bool entered = false;
};
