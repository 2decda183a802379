#pragma once

#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "ui/scene/CMultiViewScene.h"

#include <string>
#include <vector>

class CHWPageListView;
class CHWWrongStatListView;

// The entry screen of the first-design homework app: one tab per list the user's role may see (sent,
// delayed, class, school, received, wrong-question books), or one book or one filtered sent list when
// another screen asks for it. While it exists it publishes "ForceUpdate", its one-byte reload flag.
class CHomeWorkListScene : public CMultiViewScene {
public:
    static constexpr int kAppId = 1044;
    enum PageType {
        kSentPage = 0,
        kReceivedPage = 1,
        kClassPage = 2,
        kSchoolPage = 3,
        kDelayedPage = 4,
        kOwnWrongPage = 5,
        kClassWrongPage = 6,
        kSchoolWrongPage = 7,
        kAreaWrongPage = 8,
        kZoneWrongPage = 9,
    };

    CREATE_FUNC(CHomeWorkListScene);
    static cocos2d::CCScene* scene();
    ~CHomeWorkListScene() override;

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;
    cocos2d::CCNode* CreateListView(int pageType);
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    void OnSearchButton(cocos2d::CCObject* sender, int event) override;
    // The more button of an area's statistics opened on their own: the export.
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    bool OnMoreChosen(int id, void* p1, void* p2, void* userData);

    // The user may compose homework: a sender by role and rights, or a member of a zone of kind 320.
    static bool MaySendHomework();

    struct Tab {
        std::string title;
        int type;
    };
    // The tabs offered, in order.
    std::vector<Tab> tabs;
    bool forceUpdate = false;
    int schoolFilter = 0, classFilter = 0, userFilter = 0;
    CHWWrongExtraInfo wrongContext;

private:
    CHomeWorkListScene();
    bool InitBook();
    void AddTab(const char* title, int type);
    void AddTabs();
    cocos2d::CCNode* CreateOwnBook();
    cocos2d::CCNode* CreateStatistics(int pageType);
    cocos2d::CCNode* CreateClassBook();
    cocos2d::CCNode* CreateZoneList();

    bool m_pagesBuilt = false;
    std::vector<CHWPageListView*> m_lists;  // pages of the screen, not retained
    CHWWrongStatListView* areaStatistics = nullptr;  // a page of the screen
};
