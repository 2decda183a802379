#pragma once

#include "engine/core/CCRetained.h"
#include "features/mall/appinfo/CAppDetailInfo.h"
#include "ui/scene/CCommonScene.h"

class CLCMultiListView;
class CListView;
class vqHttpResponse;

// One platform app's page: its logo, name and provider over the tabs "@app_detail" (pictures,
// introduction, news) and "@app_comment" (the users' assessments). The app is the global parameter "appid"
// when the page is made; it loads once, on its first entry, and is built when both the introduction and
// the assessment summary have been accepted. A refused request ends at the root scene.
class CAppInfoScene : public CCommonScene {
public:
    static constexpr int kListZOrder = 100;
    static constexpr int kDetailTab = 0;
    static constexpr int kCommentTab = 1;
    static constexpr const char* kSummaryPath = "/rest/appassess/summary.ashx?app_id=%d";
    static constexpr const char* kIntroductionPath = "/rest/userapp/app_intro.ashx?appid=%d";

    CREATE_FUNC(CAppInfoScene);
    // The page in a scene of its own (autoreleased), or null without "appid".
    static cocos2d::CCScene* scene();
    ~CAppInfoScene() override;

    bool init() override;
    void onEnter() override;
    void OnSummaryReply(int status, vqHttpResponse* response, void* userData);
    void OnIntroductionReply(int status, vqHttpResponse* response, void* userData);
    void OnFailureClosed(int eventId, int buttonId, void* box, void* sender);
    bool OnTabEvent(int id, void* p1, void* p2, void* userData);

    CAppDetailInfo* GetInfo() const { return info.get(); }
    CListView* GetPageList() const { return pageList; }
    CLCMultiListView* GetTabView() const { return tabView; }
    int GetPendingReplies() const { return pendingReplies; }

private:
    CAppInfoScene() = default;
    bool Send(const char* format, void (CAppInfoScene::*handler)(int, vqHttpResponse*, void*));
    void Load();
    // Counts an accepted loading reply down; the last one builds the page.
    void OnLoadingReply();
    void BuildPage();
    cocos2d::CCNode* CreateHeader(float width);
    float DesignScale() const;

    cocos2d::CCRetained<CAppDetailInfo> info;
    CListView* pageList = nullptr;      // a child
    CLCMultiListView* tabView = nullptr;  // in the page list
    int pendingReplies = 0;
    bool loaded = false;
};
