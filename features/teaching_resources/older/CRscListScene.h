#pragma once

#include "ui/scene/CMultiViewScene.h"

#include <vector>

class CRscListView;

// The resource list of one family of templates in tabbed pages ("RscType": 3 tests, 4 micro-lectures, 5
// survey templates, 6 campaigns, others the general list): search, favourites, own uploads and, for
// reviewers, the audit lists. With "SelectRsc" a row's pick hands the record back as "SelectedRsc".
class CRscListScene : public CMultiViewScene {
public:
    static constexpr int kAppId = 1062;
    static constexpr int kReviewModule = 1;
    enum PageType {
        kSearchPage = 1,
        kUploadsPage = 2,
        kFavouritesPage = 4,
        kAuditPage = 5,
        kRejectedPage = 6,
        kPrivatePage = 7,
        kExtHomeworkPage = 100,
        kExtLecturePage = 101,
        kSurveyPage = 102,
        kExtCampaignPage = 103,
    };

    CREATE_FUNC(CRscListScene);
    // The screen in a new scene; null when it cannot be made.
    static cocos2d::CCScene* scene();
    ~CRscListScene() override;
    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;
    // The editor of the family (through the older library's screens); other families have none.
    void OnSendButton(cocos2d::CCObject* sender, int event) override;

    const std::vector<CRscListView*>& Pages() const { return pages; }
    int resourceType = 0;
    bool selectMode = false;
    bool reviewer = false;

private:
    void AddPages();
    // What a detail screen or an editor changed, on the pages made so far.
    void TakeChanges();

    std::vector<CRscListView*> pages;  // the screen's pages, held by it
    unsigned char forceUpdate = 0;
    bool pagesBuilt = false;
};
