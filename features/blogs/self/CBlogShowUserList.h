#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CCommonScene.h"

#include <vector>

class CBlogUserInfo;
class CListView;
class vqHttpResponse;
class vqJson;

// The fans of a blog writer or the writers a user follows, twenty a page, more as the user scrolls down.
class CBlogShowUserList : public CCommonScene {
public:
    static constexpr const char* kFollowsPath = "/rest/blog/getfollow";
    static constexpr const char* kFansPath = "/rest/blog/getfans";
    static constexpr int kPageSize = 20;
    // A reply adds at most this many people; a longer "data" array is cut.
    static constexpr size_t kMaxPerReply = 200;

    // Made while "InterestUserID" (follows) or "FansUserID" (fans) names the user; null with neither.
    static CBlogShowUserList* create();
    // The list of that user's follows or fans pushed as a new screen.
    static bool Open(int userId, bool follows);
    ~CBlogShowUserList() override;

    bool init() override;
    void onEnter() override;
    void LoadPage(bool reset);
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    bool AddUsers(vqJson* reply);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    int GetListedUserId() const { return follows_user != 0 ? follows_user : fans_user; }

    CListView* GetListView() const { return list; }
    const cocos2d::CCRetainedList<CBlogUserInfo>& GetCells() const { return cells; }
    int GetPagesLoaded() const { return pages; }
    bool IsLoading() const { return loading; }

private:
    CBlogShowUserList() = default;
    void AddHeader(int total);

    int follows_user = 0;
    int fans_user = 0;
    CListView* list = nullptr;
    cocos2d::CCRetainedList<CBlogUserInfo> cells;
    int pages = 0;
    bool loading = false;
    bool entered = false;
};
