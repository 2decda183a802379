#pragma once

#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "features/comment/vqCommentDelegate.h"
#include "features/comment/vqCommentIdSet.h"
#include "runtime/CVQHttpClient.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class vqHttpParams;
class vqHttpResponse;

// The comments and likes of one content item on the platform's comment service: a cache of comment pages
// (the root page of comments on the content, one reply page per comment) and the requests that fill and
// change it. Results reach the listener of the last execute call as events (kind, code, value, extra):
//   (0, -92, 0, n)    root page received (or more cached records ready), n records in the reply
//   (0, 0, key, n)    reply page of comment key received (or ready)
//   (0, -100, rec, 0) a comment was added and stored for showing (rec: the stored vqJson*)
//   (0, -101, 0, 0)   the service did not store a comment sent
//   (0, -99, id, 0)   a comment was deleted
//   (0, -93, n, 0)    the comment count changed
//   (2, -93, n, 0)    the content's like count changed
//   (2, -94, b, 0)    whether the current user likes the content
//   (3, -100, id, 0)  the current user now likes that comment; (3, -99, id, 0) no longer
class vqCommentController : public cocos2d::CCObject, public vqCommentDelegate {
public:
    // Commands of execute (kind 0 unless said otherwise).
    static constexpr int kAddComment = -100;
    static constexpr int kAddFailedEvent = -101;
    static constexpr int kDeleteComment = -99;
    static constexpr int kLoadPage = -97;
    static constexpr int kReset = -96;
    static constexpr int kFetchCounts = -93;
    static constexpr int kToggleLike = -95;  // kind 2
    static constexpr int kRootPageEvent = -92;
    static constexpr int kLikeStateEvent = -94;
    static constexpr int kUnlikedEvent = -99;

    static vqCommentController* create();
    ~vqCommentController() override;

    const std::vector<int>& getLikedUsers() override { return m_likedUsers; }
    vqJson* getComment(int index, int pageKey) override;
    int getCount(int kind) override;
    int getTotal(int pageKey) override;
    bool execute(vqCommentManager* listener, int kind, int code, intptr_t param) override;
    // A widget that goes away calls this, so that no reply reaches it; another widget's listener stays.
    void ClearListener(vqCommentManager* leaving);

    // Reply handlers (UI thread).
    void onCommentsCallback(int status, vqHttpResponse* response, void* userData);
    void onAddCommentCallback(int status, vqHttpResponse* response, void* userData);
    void onDelCommentCallback(int status, vqHttpResponse* response, void* userData);
    void onCountsCallback(int status, vqHttpResponse* response, void* userData);
    void onThumbsCallback(int status, vqHttpResponse* response, void* userData);
    void onThumbToggleCallback(int status, vqHttpResponse* response, void* userData);
    void onCommentThumbCallback(int status, vqHttpResponse* response, void* userData);

private:
    // One page of the cache: its records (element nodes it owns, in the order shown) and its counters.
    // getComment(-1, key) hands out view, which carries the counters as "lastId", "count" and "total".
    struct Page {
        Page() = default;
        Page(const Page&) = delete;
        Page& operator=(const Page&) = delete;
        ~Page() { clear(); }
        void clear();
        int find(int id) const;

        int lastId = 0;  // -1: taken from the last record when next asked for
        int count = 0;
        int total = 0;
        std::vector<vqJsonNode*> records;
        std::unique_ptr<vqJson> view;  // made when first asked for
    };

    vqCommentController();

    bool loadPage(int pageKey, int pageSize);
    bool addComment(vqJson* record);
    bool deleteComment(int id);
    bool fetchCounts();
    bool fetchLikes();
    bool toggleLike();
    bool likeComment(int commentId);
    void resetStore();
    // Counts an added comment (id) under its parent, and shows it first there unless element is null.
    void storeAdded(int parentId, vqJsonNode* element, int id);
    void removeRecord(int id);
    int getLastId(int pageKey);

    // The form's "m" and "app_id"; false without a listener, an app id, a content id or a way to send the
    // kind (so that no form is built for nothing).
    bool beginForm(vqHttpParams* form, const char* method, int kind);
    // The API client and the kind's path (or its fallback) into path; null when either is missing.
    CVQHttpClient* clientFor(int kind, std::string* path);
    // Queues the form on the kind's path; false when it cannot.
    bool send(int kind, vqHttpParams* form, SEL_HttpResponse callback, intptr_t userData);
    // The reply's "ret" when it is a success (an empty object when it has none); null otherwise. Hides
    // the waiting box this controller showed for it.
    vqJson* successPayload(int status, vqHttpResponse* response, bool showError);
    void notify(int kind, int code, intptr_t value, int extra);
    Page* replyPage(int pageKey, bool create);
    Page* pageOf(int pageKey) { return pageKey <= 0 ? &m_rootPage : replyPage(pageKey, false); }
    // The comment on the content with the id, or null.
    vqJson* rootRecord(int id);
    static int currentUserId();

    std::vector<int> m_likedUsers;
    int m_commentCount = 0;
    int m_likeCount = 0;
    int m_favouriteCount = 0;
    Page m_rootPage;
    std::unordered_map<int, std::unique_ptr<Page>> m_replyPages;
    vqCommentIdSet m_knownIds;
    std::map<int, bool> m_loading;
    vqCommentManager* m_listener = nullptr;
    int m_waitingBoxes = 0;
};
