#pragma once

#include "features/moments/records/vqMomentsPost.h"
#include "features/moments/screens/vqMomentsPopup.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqMomentsCell;

// One user's posts, newest first and marked by day, 15 a page, under the user's background picture,
// avatar and signature. The viewer's own page adds a row that opens the publish screen and a "more"
// pop-up that opens the notification history.
class vqMomentsPersonPage : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Moments/personal_home_page.json";
    static constexpr const char* kMoreLayout = "ui/Moments/information.json";
    // New cells one reply makes at the most; the rest wait in the cache for "ShowNext".
    static constexpr int kMostCellsPerReply = 100;

    static vqMomentsPersonPage* create();
    static cocos2d::CCScene* scene(int userId);
    ~vqMomentsPersonPage() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void SetPerson(int userId) { m_nPerson = userId; }
    // False while a page is on its way or none could be sent.
    bool loadPage(int page, bool quiet);
    void refresh();
    void showNext();
    void openMore();
    void openHistory();
    void onPublish();
    void onPageReply(int status, vqHttpResponse* response, void* userData);
    void onSignReply(int status, vqHttpResponse* response, void* userData);
    void onBackgroundValue(int result, void* userData, const char* text);

    int GetPerson() const { return m_nPerson; }
    CLCListView* GetList() const { return m_pList; }
    const std::shared_ptr<vqMomentsPostCache>& GetCache() const { return m_cache; }
    // The rows above the posts: the header, the signature and, on the viewer's own page, the publish row.
    int GetHeaderRows() const { return m_nHeaderRows; }
    CLCBase* GetMoreButton() const { return m_pMore; }
    CLCBase* GetMorePopup() const { return m_morePopup.Get(); }
    CLCBase* GetSignatureRow() const { return m_pSignRow; }
    bool IsBusy() const { return m_bBusy; }
    // The user information asked for the signature has answered.
    bool HasSignatureReply() const { return m_bSignAnswered; }
    int GetPage() const { return m_nPage; }
    int GetShownIndex() const { return m_nShown; }

private:
    vqMomentsPersonPage() = default;
    bool bindWidgets();
    bool isOwnPage() const;
    void showCachedPosts(int start, int count);
    void addHeaderRows();
    void markDays(int from);
    vqMomentsCell* makeCell(const vqMomentsPostCache::Item& item);
    void openPost(const vqMomentsPostCache::Item& item);
    void removePost(int postId);
    void showSignature(const std::string& sign);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);
    void onAvatarTouch(cocos2d::CCNode* node, int phase);

    int m_nPerson = 0;
    std::shared_ptr<vqMomentsPostCache> m_cache = std::make_shared<vqMomentsPostCache>();
    int m_nPage = 0;
    int m_nTag = 0;
    int m_nShown = 0;
    int m_nHeaderRows = 0;
    bool m_bBusy = false;
    bool m_bFirstPage = false;
    bool m_bQuiet = false;
    bool m_bEntered = false;
    bool m_bSignAnswered = false;
    char m_cRefresh = 0;
    int64_t m_nLastTime = 0;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pHeader = nullptr;  // retained
    bool m_bHeaderInList = false;
    CLCBase* m_pMore = nullptr;
    CLCBase* m_pSignRow = nullptr;    // retained
    CLCBase* m_pPublishRow = nullptr;  // retained
    std::map<std::string, CLCBase*> m_templates;  // retained
    vqMomentsPopup m_morePopup;
};
