/*
 * Keeps a cache of one content item's comments, replies and likes, and brings it in line with a
 * web service through asynchronous form posts. A command enters through execute, which stores its
 * caller as the listener; the method for that command lets beginForm check that a request is
 * possible, adds its own fields and has send queue the form with a callback and one integer of
 * context. The callback unwraps the reply with successPayload, updates the cache where needed and
 * then reports through notify. Pages, known ids and counters describe the same comments, so a
 * change to one usually needs a matching change to the others.
 */
#include "features/comment/vqCommentController.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "features/comment/vqCommentManager.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kBrokerPath = "/gecomment/broker.ashx";
// Page size asked for when a root page arrives and the replies of its comments are fetched ahead:
// a comment with 10 replies requests 3, one with 2 requests 2.
constexpr int kMaxRepliesPreloaded = 3;

// Action kinds of the per-app action table.
enum ActionKind {
    // The values index the listener's getActionUrl, so they must keep their numbers, gaps
    // included.
    kGetThumbs = 0,
    kAddThumb = 1,
    kDelThumb = 2,
    kGetComments = 3,
    kAddCommentAction = 4,
    kDelCommentAction = 5,
    kGetContentCntBat = 7,
    kAddThumbCmt = 9,
    kGetCommentByThumb = 11,
};

// Counts kinds of getCount.
enum CountKind { kCommentCount = 4, kFavouriteCount = 8, kLikeCount = 16 };

// Used when the listener has no path of its own for the kind. For the other kinds the empty result
// makes clientFor return null, so the request is refused before anything is sent.
const char* FallbackPath(int kind) {
    return kind == kAddThumbCmt || kind == kGetCommentByThumb ? kBrokerPath : "";
}

// Drops one from a record's counter, never below 0.
void Decrement(vqJson* record, const char* key) {
    record->setInt(key, std::max(0, record->getInt(key, 0) - 1));
}

// The server reads the quoted id as one item of a list.
bool IsListableId(const std::string& id) {
    return id.find_first_of("',") == std::string::npos;
}

// A record moved out of a reply into a node of its own (the reply keeps its emptied node). The record keeps
// its reply's memory, which the records make up almost wholly, instead of being written out and read again.
vqJsonNode* TakeRecord(vqJsonNode* record) {
    // The caller owns the new node; onAddCommentCallback passes it on to storeAdded, which puts it
    // in a page that destroys it later.
    auto* element = new vqJsonNode();
    element->takeValueFrom(record);
    return element;
}

}  // namespace

// The object comes back autoreleased, so a caller that wants to keep it beyond the current pool
// must retain it.
vqCommentController* vqCommentController::create() {
    vqCommentController* controller = new vqCommentController();
    controller->autorelease();
    return controller;
}

vqCommentController::vqCommentController() = default;

void vqCommentController::Page::clear() {
    // The records of one reply go together, giving their reply's memory back at once.
    vqJsonArena::destroyAll<vqJsonNode>(records);
    // The pointers are dead by now and must not stay in the vector. With lastId back at 0 the next
    // load of the page starts from the beginning; view is kept, as getComment rewrites its numbers
    // anyway.
    records.clear();
    lastId = 0;
    count = 0;
    total = 0;
}

// Linear search that returns the position, or -1 when no record has the id. Callers test for a
// negative result before they cast it to size_t.
int vqCommentController::Page::find(int id) const {
    for (size_t i = 0; i < records.size(); ++i) {
        vqJson* record = records[i]->getObject();
        if (record && record->getInt("id", 0) == id)
            return static_cast<int>(i);
    }
    return -1;
}

vqCommentController::~vqCommentController() {
    // Requests are queued with this object as their target, so they are cancelled first. Their
    // replies would have hidden the waiting boxes, hence the loop: with two boxes still counted,
    // it hides two.
    vqApp::CancelRequestsOf(this);
    for (; m_waitingBoxes > 0; --m_waitingBoxes)
        GetDialogServices().HideWaitingBox();
}

// Returned objects belong to the page: a record's pointer ends with its removal or a reset, so
// callers should not hold on to it.
vqJson* vqCommentController::getComment(int index, int pageKey) {
    Page* page = pageOf(pageKey);
    if (!page)
        return nullptr;
    if (index == -1) {
        if (!page->view)
            page->view = std::make_unique<vqJson>();
        // The counters are copied in at each call, so the view shows the state at the last call
        // and does not follow later changes by itself.
        page->view->setInt("lastId", page->lastId);
        page->view->setInt("count", page->count);
        page->view->setInt("total", page->total);
        return page->view.get();
    }
    if (index < 0 || index >= static_cast<int>(page->records.size()))
        return nullptr;
    return page->records[static_cast<size_t>(index)]->getObject();
}

vqJson* vqCommentController::rootRecord(int id) {
    // Searches only the loaded root records, so a comment that exists on the service but was not
    // fetched yet gives null.
    const int index = m_rootPage.find(id);
    return index < 0 ? nullptr : m_rootPage.records[static_cast<size_t>(index)]->getObject();
}

int vqCommentController::getCount(int kind) {
    switch (kind) {
    case kCommentCount:
        return m_commentCount;
    case kFavouriteCount:
        return m_favouriteCount;
    case kLikeCount:
        return m_likeCount;
    default:
        return 0;
    }
}

int vqCommentController::getTotal(int pageKey) {
    // The root total is the comment count last known, which can be far above the number of cached
    // records. A reply page that does not exist gives 0 and is not created by asking.
    if (pageKey <= 0)
        return m_commentCount;
    Page* page = replyPage(pageKey, false);
    return page ? page->total : 0;
}

bool vqCommentController::execute(vqCommentManager* listener, int kind, int code, intptr_t param) {
    // The listener is replaced even when the command then fails, and passing null detaches the
    // current one. Later replies go to the newest listener, not to the one that sent the request.
    m_listener = listener;
    if (!listener)
        return false;
    if (kind == 0) {
        switch (code) {
        case kAddComment:
            // The meaning of param depends on the code: a record pointer here, a comment id for
            // deletion, a page key for loading.
            return addComment(reinterpret_cast<vqJson*>(param));
        case kDeleteComment:
            return deleteComment(static_cast<int>(param));
        case kLoadPage:
            return loadPage(static_cast<int>(param), 0);
        case kReset:
            resetStore();
            // The ids have to go together with the pages. If they stayed, a reload would take each
            // comment seen before for a duplicate and the pages would remain empty.
            m_knownIds.clear();
            m_loading.clear();
            return true;
        case kFetchCounts:
            return fetchCounts();
        default:
            return false;
        }
    }
    if (kind == 2 && code == kLoadPage)
        return fetchLikes();
    if (kind == 2 && code == kToggleLike)
        return toggleLike();
    // For this kind code is the comment id, and for kinds 6 and 7 below it is the id of the person
    // to open; neither is a command.
    if (kind == 3)
        return likeComment(code);
    if (kind == 6 || kind == 7) {
        GetPersonInfoServices().OpenPersonInfo(code);
        return true;
    }
    return false;
}

void vqCommentController::ClearListener(vqCommentManager* leaving) {
    if (m_listener == leaving)
        m_listener = nullptr;
}

bool vqCommentController::loadPage(int pageKey, int pageSize) {
    if (!m_listener)
        return false;
    // One request per page key at a time. A second one would start from the same last id and fetch
    // the same records again.
    if (auto loading = m_loading.find(pageKey); loading != m_loading.end() && loading->second)
        return false;
    // Zero stands for the listener's own page size; the preloading in onCommentsCallback passes a
    // size above 0 instead.
    if (pageSize == 0)
        pageSize = m_listener->getPageSize();
    const bool include = m_listener->getContextId() > 0 && pageKey == 0;
    Page* page = pageOf(pageKey);
    const int cached = page ? page->count : 0;
    // Enough unseen records are cached, so the listener is told to show them and no request is
    // made. With page size 20 and 20 shown, 50 cached records give 30 > 20 and end here, while 40
    // give 20 and still go to the service. The false result means only that nothing was sent.
    if (cached - m_listener->getShownCount(pageKey) > pageSize) {
        if (pageKey <= 0)
            notify(0, kRootPageEvent, 0, 0);
        else
            notify(0, 0, pageKey, 0);
        return false;
    }
    const bool byThumb = m_listener->isThumbSorted();
    vqHttpParams form;
    if (!beginForm(&form, byThumb ? "get_comments_by_thumb" : "get_comments",
                   byThumb ? kGetCommentByThumb : kGetComments))
        return false;
    int startId = getLastId(pageKey);
    // The context id is the starting point only while the root page has no last id; afterwards
    // paging continues from the records received.
    if (startId == 0 && include)
        startId = m_listener->getContextId();
    form.add("content_id", m_listener->getTweetId().c_str());
    form.addInt("comment_id", pageKey);
    form.addInt("page_size", pageSize);
    form.addInt("sticky_post", pageKey > 0 ? 0 : m_listener->getCalValue(false));
    // Thumb order is paged by page number, since the id of the last record says nothing about the
    // position in that order. Otherwise the next page starts at an id.
    if (byThumb) {
        form.addInt("start_page", m_listener->getStartPage());
        form.addInt("user_id", currentUserId());
    } else {
        form.addInt("start_id", startId);
        form.addInt("asc", pageKey > 0 ? 1 : m_listener->getAscending());
        form.addInt("include", include ? 1 : 0);
    }
    if (!send(byThumb ? kGetCommentByThumb : kGetComments, &form,
              httpresponse_selector(vqCommentController::onCommentsCallback), pageKey))
        return false;
    // Set only once the request is queued, so a failed send does not block the page.
    // onCommentsCallback resets it.
    m_loading[pageKey] = true;
    return true;
}

int vqCommentController::getLastId(int pageKey) {
    Page* page = pageOf(pageKey);
    if (!page)
        return 0;
    // A reply page whose lastId is -1 reports 0, so its next request starts over and the known ids
    // filter out what is still cached. Only the root page works the value out from its records.
    if (page->lastId >= 0 || pageKey > 0)
        return std::max(0, page->lastId);
    // After a removal the last remaining record gives the new start. With ids 30, 20, 10 cached
    // and 10 deleted, lastId is -1 and becomes 20 here; with no records left it becomes 0.
    vqJson* last = page->records.empty() ? nullptr : page->records.back()->getObject();
    page->lastId = last ? last->getInt("id", 0) : 0;
    return page->lastId;
}

void vqCommentController::onCommentsCallback(int status, vqHttpResponse* response, void* userData) {
    const int pageKey = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* ret = successPayload(status, response, false);
    std::vector<vqJsonNode*>* list = ret ? ret->getArray("list") : nullptr;
    const int received = list ? static_cast<int>(list->size()) : 0;
    if (received > 0) {
        const bool root = pageKey < 1;
        // With a context id the listener is focused on a certain comment, and replies are not
        // fetched ahead.
        const bool preloadReplies = root && !(m_listener && m_listener->getContextId() > 0);
        // The pointer stays good while the loop adds reply pages, because the map holds each page
        // through a unique_ptr and growing it does not move them.
        Page* page = root ? &m_rootPage : replyPage(pageKey, true);
        int lastId = page->lastId;
        int appended = 0;
        for (vqJsonNode*& node : *list) {
            vqJson* item = node->getObject();
            const int id = item ? item->getInt("id", 0) : 0;
            if (id <= 0)
                continue;
            // Moves on even for a duplicate. Otherwise a page made up wholly of known comments
            // would leave the start id unchanged and the same page would be requested again.
            lastId = id;
            // Skips comments already cached, such as one the user just wrote, which storeAdded put
            // at the front before the service listed it.
            if (!m_knownIds.insert(id))
                continue;
            // The reply's own element moves over whole: a list of arena nodes gives them up as freely.
            page->records.push_back(node);
            // The page owns the node now. The empty slot marks it for removal from the reply's
            // list below, so that the list does not destroy it too.
            node = nullptr;
            if (root) {
                int replies = item->getInt("comment_cnt", 0);
                if (replies < 0) {
                    replies = 0;
                    item->setInt("comment_cnt", 0);
                }
                // The check for replies above 0 also keeps the page size from being 0, which
                // loadPage would replace with the full page size.
                if (preloadReplies && replies > 0)
                    loadPage(id, std::min(replies, kMaxRepliesPreloaded));
                // A comment without replies gets its thread page when one arrives or is written.
                if (Page* thread = replyPage(id, replies > 0))
                    thread->total = replies;
            }
            ++appended;
        }
        // Takes out the slots emptied above; the skipped records stay in the list and go with the
        // reply.
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        page->count += appended;
        page->lastId = lastId;
        // The total may not be below what is cached. A total of 5 with 8 records becomes 8, while
        // a total of 120 with 20 records is kept.
        if (page->total <= 0 || page->total < page->count) {
            page->total = page->count;
            if (root)
                m_commentCount = page->count;
        }
    }
    cocos2d::CCLogDetail("Comment Count: %d", received);
    cocos2d::CCLogDetail("Update Comment View, Comment ID: %d", pageKey);
    // Reached on failure too, with 0 received, so the page can be requested again and the listener
    // can end its loading state.
    m_loading[pageKey] = false;
    if (pageKey < 1)
        notify(0, kRootPageEvent, 0, received);
    else
        notify(0, 0, pageKey, received);
}

bool vqCommentController::addComment(vqJson* record) {
    vqHttpParams form;
    if (!record || !beginForm(&form, "add_comment", kAddCommentAction))
        return false;
    // Zero means a comment on the content itself, otherwise the id of the comment replied to. It
    // travels as the callback's context, because the given record is only read here; the one that
    // gets cached comes from the reply.
    const int parentId = record->getInt("comment_id", 0);
    form.add("content_id", m_listener->getTweetId().c_str());
    form.addInt("comment_id", parentId);
    form.addInt("to_user", record->getInt("author", 0));
    form.addInt("from_user", currentUserId());
    form.add("comment", record->getString("comment", ""));
    form.addInt("cal_val", m_listener->getCalValue(true));
    form.addInt("filter", m_listener->getFilter() ? 1 : 0);
    form.addInt("level", record->getInt("level", 0));
    return send(kAddCommentAction, &form, httpresponse_selector(vqCommentController::onAddCommentCallback),
                parentId);
}

void vqCommentController::onAddCommentCallback(int status, vqHttpResponse* response, void* userData) {
    const int parentId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* ret = successPayload(status, response, true);
    vqJsonNode* added = ret ? ret->findNode("comment", false) : nullptr;
    vqJson* record = added ? added->getObject() : nullptr;
    const int id = record ? record->getInt("id", 0) : 0;
    // Covers a failed request as well as a success without a usable comment. The listener is told
    // in both cases, unlike in the other handlers, which mostly just return.
    if (id <= 0) {
        notify(0, kAddFailedEvent, 0, 0);
        return;
    }
    // A graded comment on the content that the server holds back for review is counted but not shown.
    const bool heldBack =
        parentId == 0 && record->getInt("val", 0) <= 6 && m_listener && m_listener->getCalValue(false) == 1;
    storeAdded(parentId, heldBack ? nullptr : TakeRecord(added), id);
    if (!heldBack)
        notify(0, kAddComment, reinterpret_cast<intptr_t>(record), 0);
    notify(0, kFetchCounts, m_commentCount, 0);
}

bool vqCommentController::deleteComment(int id) {
    vqHttpParams form;
    if (id <= 0 || !beginForm(&form, "del_comment", kDelCommentAction))
        return false;
    form.add("content_id", m_listener->getTweetId().c_str());
    form.addInt("user_id", currentUserId());
    form.addInt("comment_id", id);
    return send(kDelCommentAction, &form, httpresponse_selector(vqCommentController::onDelCommentCallback), id);
}

void vqCommentController::onDelCommentCallback(int status, vqHttpResponse* response, void* userData) {
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (!successPayload(status, response, false))
        return;
    // The cache changes before the events go out, so a listener that reads counts or records while
    // handling them gets the new state.
    removeRecord(id);
    notify(0, kFetchCounts, m_commentCount, 0);
    notify(0, kDeleteComment, id, 0);
}

void vqCommentController::storeAdded(int parentId, vqJsonNode* element, int id) {
    // Recorded even when there is no element, so a page that brings this comment later skips it.
    m_knownIds.insert(id);
    Page* page = parentId == 0 ? &m_rootPage : replyPage(parentId, true);
    if (element) {
        // New comments go to the front, and lastId stays as it is because paging continues from
        // the other end.
        page->records.insert(page->records.begin(), element);
        ++page->count;
    }
    if (parentId == 0) {
        ++m_commentCount;
        // The root page's total mirrors the comment count; onCountsCallback and removeRecord keep
        // the two in step as well.
        m_rootPage.total = m_commentCount;
        return;
    }
    ++page->total;
    // The parent may not be loaded, in which case only the reply page's total changes.
    if (vqJson* parent = rootRecord(parentId))
        parent->setInt("comment_cnt", parent->getInt("comment_cnt", 0) + 1);
}

void vqCommentController::removeRecord(int id) {
    // Forgetting the id lets the comment be stored again if the service still lists it. The thread
    // under it goes as well, whether or not the comment itself is found below.
    m_knownIds.erase(id);
    m_replyPages.erase(id);
    auto removeFrom = [id](Page& page) {
        const int index = page.find(id);
        if (index < 0)
            return false;
        delete page.records[static_cast<size_t>(index)];
        page.records.erase(page.records.begin() + index);
        page.total = std::max(0, page.total - 1);
        page.count = std::max(0, page.count - 1);
        // The removed record may have been the one the next request would start from, so getLastId
        // must work out the start anew.
        page.lastId = -1;
        return true;
    };
    if (removeFrom(m_rootPage)) {
        m_commentCount = std::max(0, m_commentCount - 1);
        return;
    }
    // The id was not a root comment, so it is looked for among the replies. The known ids keep a
    // comment from being cached twice, so the search ends at the first hit. The comment count is
    // left alone, since it covers root comments only.
    for (auto& [threadId, page] : m_replyPages) {
        if (!removeFrom(*page))
            continue;
        if (vqJson* parent = rootRecord(threadId))
            Decrement(parent, "comment_cnt");
        return;
    }
}

void vqCommentController::resetStore() {
    m_rootPage.clear();
    m_replyPages.clear();
    m_commentCount = 0;
}

bool vqCommentController::fetchCounts() {
    vqHttpParams form;
    if (!beginForm(&form, "get_content_cnt_bat", kGetContentCntBat))
        return false;
    const std::string id = m_listener->getTweetId();
    // A quote or comma in the id would change how the list is read, so such an id is not sent. An
    // id abc goes out as 'abc', quotes included.
    if (!IsListableId(id)) {
        cocos2d::CCLog("comments: content id %s cannot be listed", id.c_str());
        return false;
    }
    form.add("content_ids", ("'" + id + "'").c_str());
    return send(kGetContentCntBat, &form, httpresponse_selector(vqCommentController::onCountsCallback), 0);
}

void vqCommentController::onCountsCallback(int status, vqHttpResponse* response, void*) {
    vqJson* ret = successPayload(status, response, false);
    std::vector<vqJsonNode*>* list = ret ? ret->getArray("list") : nullptr;
    // One id was asked for, so the first item is the answer. The service's numbers replace the
    // local ones, including changes counted here since the last fetch.
    vqJson* counts = list && !list->empty() ? list->front()->getObject() : nullptr;
    if (!counts)
        return;
    m_commentCount = std::max(0, counts->getInt("comment_cnt", 0));
    m_rootPage.total = m_commentCount;
    m_likeCount = std::max(0, counts->getInt("thumb_cnt", 0));
    notify(0, kFetchCounts, m_commentCount, 0);
    notify(2, kFetchCounts, m_likeCount, 0);
}

bool vqCommentController::fetchLikes() {
    vqHttpParams form;
    if (!beginForm(&form, "get_thumbs", kGetThumbs))
        return false;
    form.add("content_id", m_listener->getTweetId().c_str());
    return send(kGetThumbs, &form, httpresponse_selector(vqCommentController::onThumbsCallback), 0);
}

void vqCommentController::onThumbsCallback(int status, vqHttpResponse* response, void*) {
    vqJson* ret = successPayload(status, response, false);
    if (!ret)
        return;
    m_likedUsers.clear();
    ret->getIntVector("list", &m_likedUsers);
    m_likeCount = static_cast<int>(m_likedUsers.size());
    const int me = currentUserId();
    // Without a logged-in user the id searched for is 0.
    const bool liked = std::find(m_likedUsers.begin(), m_likedUsers.end(), me) != m_likedUsers.end();
    notify(2, kFetchCounts, m_likeCount, 0);
    notify(2, kLikeStateEvent, liked ? 1 : 0, 0);
}

bool vqCommentController::toggleLike() {
    const int me = currentUserId();
    // The direction comes from the cached list of users, so before fetchLikes has been answered
    // the list is empty and the request is an add.
    const bool takeBack = std::find(m_likedUsers.begin(), m_likedUsers.end(), me) != m_likedUsers.end();
    vqHttpParams form;
    if (!beginForm(&form, takeBack ? "del_thumb" : "add_thumb", takeBack ? kDelThumb : kAddThumb))
        return false;
    form.add("content_id", m_listener->getTweetId().c_str());
    form.addInt("user_id", me);
    if (!takeBack)
        form.addInt("to_user", m_listener->getAuthorId());
    // The direction is sent along as context, because the list may have changed by the time the
    // reply comes.
    return send(takeBack ? kDelThumb : kAddThumb, &form,
                httpresponse_selector(vqCommentController::onThumbToggleCallback), takeBack ? 1 : 0);
}

void vqCommentController::onThumbToggleCallback(int status, vqHttpResponse* response, void* userData) {
    const bool takeBack = reinterpret_cast<intptr_t>(userData) == 1;
    vqJson* ret = successPayload(status, response, false);
    // A cnt of 0 means the service changed nothing, so the count and the list stay as they are.
    if (!ret || ret->getInt("cnt", 0) == 0)
        return;
    const int me = currentUserId();
    auto mine = std::find(m_likedUsers.begin(), m_likedUsers.end(), me);
    if (takeBack) {
        // The count is adjusted on its own instead of being taken from the list, as
        // onCountsCallback may have set it without filling the list.
        m_likeCount = std::max(0, m_likeCount - 1);
        if (mine != m_likedUsers.end())
            m_likedUsers.erase(mine);
    } else {
        ++m_likeCount;
        // The user must be listed once only, or a later removal would leave a second entry and
        // toggleLike would still see a like.
        if (mine == m_likedUsers.end())
            m_likedUsers.push_back(me);
    }
    notify(2, kFetchCounts, m_likeCount, 0);
    notify(2, kLikeStateEvent, takeBack ? 0 : 1, 0);
}

bool vqCommentController::likeComment(int commentId) {
    vqHttpParams form;
    if (commentId == 0 || !beginForm(&form, "add_thumb_cmt", kAddThumbCmt))
        return false;
    form.addInt("comment_id", commentId);
    return send(kAddThumbCmt, &form, httpresponse_selector(vqCommentController::onCommentThumbCallback),
                commentId);
}

void vqCommentController::onCommentThumbCallback(int status, vqHttpResponse* response, void* userData) {
    const int commentId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* ret = successPayload(status, response, false);
    if (!ret)
        return;
    // The same request serves both directions, and the reply's cnt tells which one happened.
    // Cached records are not changed here, so showing the new state is up to the listener.
    notify(3, ret->getInt("cnt", 0) == 1 ? kAddComment : kUnlikedEvent, commentId, 0);
}

bool vqCommentController::beginForm(vqHttpParams* form, const char* method, int kind) {
    // Callers rely on this check before they use m_listener, and clientFor, called last here, uses
    // it without a test of its own.
    if (!m_listener || m_listener->getAppId() == 0 || m_listener->getTweetId().empty() ||
        !clientFor(kind, nullptr))
        return false;
    form->add("m", method);
    form->addInt("app_id", m_listener->getAppId());
    return true;
}

CVQHttpClient* vqCommentController::clientFor(int kind, std::string* path) {
    std::string actionPath = m_listener->getActionUrl(kind);
    if (actionPath.empty())
        actionPath = FallbackPath(kind);
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (actionPath.empty() || !client)
        return nullptr;
    // beginForm passes null to test only whether the kind can be sent; send passes a string to get
    // the path.
    if (path)
        *path = std::move(actionPath);
    return client;
}

bool vqCommentController::send(int kind, vqHttpParams* form, SEL_HttpResponse callback, intptr_t userData) {
    std::string path;
    CVQHttpClient* client = clientFor(kind, &path);
    if (!client ||
        !client->PostForm(path.c_str(), this, callback, reinterpret_cast<void*>(userData), true, form))
        return false;
    // The box is shown and counted only after the form is queued, since only then will a reply or
    // the destructor hide it again.
    if (m_listener->showsWaitingBox()) {
        GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
        ++m_waitingBoxes;
    }
    return true;
}

vqJson* vqCommentController::successPayload(int status, vqHttpResponse* response, bool showError) {
    // Each reply handler must call this once, before it can return, or a box would stay up. Boxes
    // are not tied to requests: with two open, whichever reply comes first hides one and the next
    // hides the other.
    if (m_waitingBoxes > 0) {
        --m_waitingBoxes;
        GetDialogServices().HideWaitingBox();
    }
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, showError);
    return reply ? reply->getObject("ret", true) : nullptr;
}

void vqCommentController::notify(int kind, int code, intptr_t value, int extra) {
    // Without a listener the event is dropped, but the cache has already been updated, so a
    // listener attached later can read it.
    if (m_listener)
        m_listener->onCommentEvent(kind, code, value, extra);
}

vqCommentController::Page* vqCommentController::replyPage(int pageKey, bool create) {
    auto found = m_replyPages.find(pageKey);
    if (found != m_replyPages.end())
        return found->second.get();
    // Lookups pass false so that merely asking about a comment does not leave an empty page
    // behind.
    if (!create)
        return nullptr;
    return m_replyPages.emplace(pageKey, std::make_unique<Page>()).first->second.get();
}

int vqCommentController::currentUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}
