#pragma once

#include "features/moments/records/vqMomentsPost.h"
#include "features/moments/screens/vqMomentsTemplates.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqMomentsBackground;
struct vqAppEntry;

// The moments feed (app 1013): the posts of the user's circle, newest first, 15 a page counted from the
// newest post the first page gave; above them the header with the user's background picture and the bar
// of unread notices with the newest sender.
class vqMomentsScene : public CEasyScene {
public:
    static constexpr int kAppId = 1013;
    static constexpr float kUnreadCheckSeconds = 10;
    static constexpr const char* kUnreadPath = "/rest/sns/msg.ashx";

    // The app entry: numbers {userId}, text the post id.
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    // A positive user's person page; else a post id of 1 to 2^31 - 1 its detail; else the feed.
    static cocos2d::CCScene* scene(int userId, const char* postId);
    static vqMomentsScene* create();
    ~vqMomentsScene() override;
    bool init() override;
    void onEnter() override;
    // The background pop-up closes first; else the screen goes.
    void keyBackClicked() override;
    void onExit() override;
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    bool SaveReturnedImage(int result, void* image, void* userData, void* asPng) override;

    // False when a page request is outstanding or none could be sent.
    bool loadPage(int page, bool quiet);
    void refresh();
    // The next 15: cached posts first, then the server's next page.
    void showNext();
    void checkUnread(float dt = 0);
    void onNewInformation();
    void onPublish();
    void onPageReply(int status, vqHttpResponse* response, void* userData);
    void onUnreadReply(int status, vqHttpResponse* response, void* userData);

    CLCListView* GetList() const { return m_pList; }
    const std::shared_ptr<vqMomentsPostCache>& GetCache() const { return m_cache; }
    vqMomentsBackground* GetBackground() const { return m_pBackground; }
    CLCBase* GetUnreadBar() const { return m_pUnreadBar; }
    bool IsUnreadBarShown() const { return m_bBarShown; }
    bool IsBusy() const { return m_bBusy; }
    int GetPage() const { return m_nPage; }
    int GetTag() const { return m_nTag; }
    int GetShownIndex() const { return m_nShown; }

private:
    vqMomentsScene();
    bool bindWidgets();
    void bindHeader();
    void showCachedPosts(int start, int count);
    void addHeaderRows();
    void showUnreadBar(bool shown);
    void hideUnreadBar();
    int UnreadTotal() const;
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);
    void onHeaderTouch(cocos2d::CCNode* node, int phase);

    int m_nViewer = 0;
    std::shared_ptr<vqMomentsPostCache> m_cache = std::make_shared<vqMomentsPostCache>();
    vqMomentsTemplates m_templates;
    vqMomentsBackground* m_pBackground = nullptr;  // retained
    int m_nPage = 0;
    int m_nTag = 0;
    int m_nShown = 0;
    bool m_bBusy = false;
    bool m_bFirstPage = false;
    bool m_bQuiet = false;
    bool m_bEntered = false;
    char m_cRefresh = 0;
    int m_nLastTotal = 0;
    bool m_bBarShown = false;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pHeader = nullptr;     // retained while it is a row of the list
    bool m_bHeaderInList = false;
    CLCBase* m_pUnreadBar = nullptr;  // retained
    float m_fBarHeight = 0;
};
