#pragma once

#include "features/surveys/first/CResearchBaseInfo.h"
#include "ui/scene/CMultiViewScene.h"

#include <memory>

class CResearchListView;
class vqJson;

// The surveys app in its first design (app entries of version 99 or less): the surveys received and, for
// teachers, those published and, for the national administrator, those of the area, each on a tab with
// its cache file in the user's folder, and the shared detail cache the record screens fill.
class CResearchListScene : public CMultiViewScene {
public:
    static constexpr int kAppId = 1026;
    static constexpr int kTemplateRscType = 5;
    static constexpr const char* kInboxCache = "researchinboxlist.json";
    static constexpr const char* kOutboxCache = "researchoutboxlist.json";
    static constexpr const char* kAreaCache = "researcharealist.json";
    static constexpr const char* kDetailCache = CResearchBaseInfo::kDetailCacheFile;
    enum PageType { kInboxPage = 1, kOutboxPage = 2, kAreaPage = 4 };

    CREATE_FUNC(CResearchListScene);
    static cocos2d::CCScene* scene();
    ~CResearchListScene() override;

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;
    // Opens the editor.
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    // Opens the survey templates of the resource library.
    void OnSearchButton(cocos2d::CCObject* sender, int event) override;

    CResearchListView* GetList(int type) const;
    vqJson* GetDetailCache() const { return detailCache.get(); }

private:
    CResearchListScene();
    bool MayPublish() const;
    int NationalPowerZone() const;

    std::unique_ptr<vqJson> inboxCache;
    std::unique_ptr<vqJson> outboxCache;
    std::unique_ptr<vqJson> areaCache;
    std::unique_ptr<vqJson> detailCache;
    CResearchListView* lists[3] = {};  // inbox, outbox, area; not retained (pages of the screen)
    unsigned char forceUpdate = 0;
    bool pagesBuilt = false;
};
