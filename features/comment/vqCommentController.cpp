#include "features/comment/vqCommentController.h"

#include "app/AppDelegateBase.h"
#include "app/server/vqApiSvr.h"
#include "runtime/vqPersonInfoServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "features/comment/vqCommentManager.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kBrokerPath = "/gecomment/broker.ashx";
constexpr int kMaxRepliesPreloaded = 3;

// Action kinds of the per-app action table.
enum ActionKind {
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

const char* FallbackPath(int kind) {
    return kind == kAddThumbCmt || kind == kGetCommentByThumb ? kBrokerPath : "";
}

void ResetPage(vqJson* page) {
    page->clear(true);
    page->setInt("lastId", 0);
    page->setInt("count", 0);
    page->setInt("total", 0);
}

vqJson* NewPage() {
    vqJson* page = new vqJson();
    ResetPage(page);
    return page;
}

// Drops one from a page counter, never below 0.
void Decrement(vqJson* record, const char* key) {
    record->setInt(key, std::max(0, record->getInt(key, 0) - 1));
}

// Index of the record with the id in the page's comments, or -1.
int FindRecord(vqJson* page, int id) {
    std::vector<vqJsonNode*>* comments = page->getArray("comments");
    if (!comments)
        return -1;
    for (size_t i = 0; i < comments->size(); ++i) {
        vqJson* record = (*comments)[i]->getObject();
        if (record && record->getInt("id", 0) == id)
            return static_cast<int>(i);
    }
    return -1;
}

// The server reads the quoted id as one item of a list.
bool IsListableId(const std::string& id) {
    return id.find_first_of("',") == std::string::npos;
}

// Moves a record of a page reply to the end of page's "comments". It keeps the reply's memory, which its
// records make up almost wholly, instead of being written out and read again.
vqJson* AppendTaken(vqJson* page, vqJsonNode* record) {
    auto* element = new vqJsonNode();
    element->takeValueFrom(record);
    page->findNode("comments", true)->appendNode(element);
    return element->getObject();
}

}  // namespace

vqCommentController* vqCommentController::create() {
    vqCommentController* controller = new vqCommentController();
    controller->autorelease();
    return controller;
}

vqCommentController::vqCommentController() {
    ResetPage(&m_rootPage);
}

vqCommentController::~vqCommentController() {
    if (AppDelegateBase* app = GetAppDelegateBase())
        app->CancelRequestsOf(this);
    for (; m_waitingBoxes > 0; --m_waitingBoxes)
        GetDialogServices().HideWaitingBox();
}

vqJson* vqCommentController::getComment(int index, int pageKey) {
    vqJson* page = pageKey <= 0 ? &m_rootPage : replyPage(pageKey, false);
    if (!page || index == -1)
        return page;
    std::vector<vqJsonNode*>* comments = page->getArray("comments");
    if (!comments || index < 0 || index >= static_cast<int>(comments->size()))
        return nullptr;
    return (*comments)[index]->getObject();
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
    if (pageKey <= 0)
        return m_commentCount;
    vqJson* page = replyPage(pageKey, false);
    return page ? page->getInt("total", 0) : 0;
}

bool vqCommentController::execute(vqCommentManager* listener, int kind, int code, intptr_t param) {
    m_listener = listener;
    if (!listener)
        return false;
    if (kind == 0) {
        switch (code) {
        case kAddComment:
            return addComment(reinterpret_cast<vqJson*>(param));
        case kDeleteComment:
            return deleteComment(static_cast<int>(param));
        case kLoadPage:
            return loadPage(static_cast<int>(param), 0);
        case kReset:
            resetStore();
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
    if (!m_listener || m_loading[pageKey])
        return false;
    if (pageSize == 0)
        pageSize = m_listener->getPageSize();
    const bool include = m_listener->getContextId() > 0 && pageKey == 0;
    vqJson* page = pageKey <= 0 ? &m_rootPage : replyPage(pageKey, false);
    const int cached = page ? page->getInt("count", 0) : 0;
    if (cached - m_listener->getShownCount(pageKey) > pageSize) {
        if (pageKey <= 0)
            notify(0, kRootPageEvent, 0, 0);
        else
            notify(0, 0, pageKey, 0);
        return false;
    }
    const bool byThumb = m_listener->isThumbSorted();
    vqHttpParams form;
    if (!beginForm(&form, byThumb ? "get_comments_by_thumb" : "get_comments"))
        return false;
    int startId = getLastId(pageKey);
    if (startId == 0 && include)
        startId = m_listener->getContextId();
    form.add("content_id", m_listener->getTweetId().c_str());
    form.addInt("comment_id", pageKey);
    form.addInt("page_size", pageSize);
    form.addInt("sticky_post", pageKey > 0 ? 0 : m_listener->getCalValue(false));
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
    m_loading[pageKey] = true;
    return true;
}

int vqCommentController::getLastId(int pageKey) {
    vqJson* page = pageKey <= 0 ? &m_rootPage : replyPage(pageKey, false);
    if (!page)
        return 0;
    const int lastId = page->getInt("lastId", 0);
    if (lastId >= 0 || pageKey > 0)
        return std::max(0, lastId);
    std::vector<vqJsonNode*>* comments = page->getArray("comments");
    vqJson* last = comments && !comments->empty() ? comments->back()->getObject() : nullptr;
    const int derived = last ? last->getInt("id", 0) : 0;
    page->setInt("lastId", derived);
    return derived;
}

void vqCommentController::onCommentsCallback(int status, vqHttpResponse* response, void* userData) {
    const int pageKey = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* ret = successPayload(status, response, false);
    std::vector<vqJsonNode*>* list = ret ? ret->getArray("list") : nullptr;
    const int received = list ? static_cast<int>(list->size()) : 0;
    if (received > 0) {
        const bool root = pageKey < 1;
        const bool preloadReplies = root && !(m_listener && m_listener->getContextId() > 0);
        vqJson* page = root ? &m_rootPage : replyPage(pageKey, true);
        int lastId = page->getInt("lastId", 0);
        int appended = 0;
        for (vqJsonNode* node : *list) {
            vqJson* item = node->getObject();
            const int id = item ? item->getInt("id", 0) : 0;
            if (id <= 0)
                continue;
            lastId = id;
            if (m_knownIds.count(id))
                continue;
            m_knownIds[id] = 1;
            vqJson* copy = AppendTaken(page, node);
            if (root) {
                const int replies = std::max(0, copy->getInt("comment_cnt", 0));
                copy->setInt("comment_cnt", replies);
                if (preloadReplies && replies > 0)
                    loadPage(id, std::min(replies, kMaxRepliesPreloaded));
                replyPage(id, true)->setInt("total", replies);
            }
            ++appended;
        }
        const int count = page->getInt("count", 0) + appended;
        page->setInt("count", count);
        page->setInt("lastId", lastId);
        if (page->getInt("total", 0) <= 0 || page->getInt("total", 0) < count) {
            page->setInt("total", count);
            if (root)
                m_commentCount = count;
        }
    }
    cocos2d::CCLog("Comment Count: %d", received);
    cocos2d::CCLog("Update Comment View, Comment ID: %d", pageKey);
    m_loading[pageKey] = false;
    if (pageKey < 1)
        notify(0, kRootPageEvent, 0, received);
    else
        notify(0, 0, pageKey, received);
}

bool vqCommentController::addComment(vqJson* record) {
    vqHttpParams form;
    if (!record || !beginForm(&form, "add_comment"))
        return false;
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
    vqJson* added = ret ? ret->getObject("comment", false) : nullptr;
    if (!added || added->getInt("id", 0) <= 0)
        return;
    vqJson* copy = added->clone();
    // A graded comment on the content that the server holds back for review is counted but not shown.
    const bool heldBack = parentId == 0 && copy->getInt("val", 0) <= 6 && m_listener &&
                          m_listener->getCalValue(false) == 1;
    updateStore(parentId, copy, !heldBack);
    if (!heldBack)
        notify(0, kAddComment, reinterpret_cast<intptr_t>(copy), 0);
    notify(0, kFetchCounts, m_commentCount, 0);
}

bool vqCommentController::deleteComment(int id) {
    vqHttpParams form;
    if (id <= 0 || !beginForm(&form, "del_comment"))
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
    updateStore(id, nullptr, false);
    notify(0, kFetchCounts, m_commentCount, 0);
    notify(0, kDeleteComment, id, 0);
}

void vqCommentController::updateStore(int parentId, vqJson* record, bool store) {
    if (!record) {
        if (parentId == 0)
            resetStore();
        else
            removeRecord(parentId);
        return;
    }
    m_knownIds[record->getInt("id", 0)] = 1;
    vqJson* page = parentId == 0 ? &m_rootPage : replyPage(parentId, true);
    if (store) {
        page->insertObjectToArray(0, "comments", record, true);
        page->setInt("count", page->getInt("count", 0) + 1);
    } else {
        delete record;
    }
    if (parentId == 0) {
        ++m_commentCount;
        m_rootPage.setInt("total", m_commentCount);
        return;
    }
    page->setInt("total", page->getInt("total", 0) + 1);
    if (vqJson* parent = getComment(FindRecord(&m_rootPage, parentId), 0))
        parent->setInt("comment_cnt", parent->getInt("comment_cnt", 0) + 1);
}

void vqCommentController::removeRecord(int id) {
    m_knownIds.erase(id);
    m_replyPages.erase(id);
    auto removeFrom = [id](vqJson* page) {
        const int index = FindRecord(page, id);
        if (index < 0)
            return false;
        page->removeArrayItem("comments", index);
        Decrement(page, "total");
        Decrement(page, "count");
        page->setInt("lastId", -1);
        return true;
    };
    if (removeFrom(&m_rootPage)) {
        m_commentCount = std::max(0, m_commentCount - 1);
        return;
    }
    for (auto& [threadId, page] : m_replyPages) {
        if (!removeFrom(page.get()))
            continue;
        if (vqJson* parent = getComment(FindRecord(&m_rootPage, threadId), 0))
            Decrement(parent, "comment_cnt");
        return;
    }
}

void vqCommentController::resetStore() {
    ResetPage(&m_rootPage);
    m_replyPages.clear();
    m_commentCount = 0;
}

bool vqCommentController::fetchCounts() {
    vqHttpParams form;
    if (!beginForm(&form, "get_content_cnt_bat"))
        return false;
    const std::string id = m_listener->getTweetId();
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
    vqJson* counts = list && !list->empty() ? list->front()->getObject() : nullptr;
    if (!counts)
        return;
    m_commentCount = std::max(0, counts->getInt("comment_cnt", 0));
    m_rootPage.setInt("total", m_commentCount);
    m_likeCount = std::max(0, counts->getInt("thumb_cnt", 0));
    notify(0, kFetchCounts, m_commentCount, 0);
    notify(2, kFetchCounts, m_likeCount, 0);
}

bool vqCommentController::fetchLikes() {
    vqHttpParams form;
    if (!beginForm(&form, "get_thumbs"))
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
    const bool liked = std::find(m_likedUsers.begin(), m_likedUsers.end(), me) != m_likedUsers.end();
    notify(2, kFetchCounts, m_likeCount, 0);
    notify(2, kLikeStateEvent, liked ? 1 : 0, 0);
}

bool vqCommentController::toggleLike() {
    const int me = currentUserId();
    const bool takeBack = std::find(m_likedUsers.begin(), m_likedUsers.end(), me) != m_likedUsers.end();
    vqHttpParams form;
    if (!beginForm(&form, takeBack ? "del_thumb" : "add_thumb"))
        return false;
    form.add("content_id", m_listener->getTweetId().c_str());
    form.addInt("user_id", me);
    if (!takeBack)
        form.addInt("to_user", m_listener->getAuthorId());
    return send(takeBack ? kDelThumb : kAddThumb, &form,
                httpresponse_selector(vqCommentController::onThumbToggleCallback), takeBack ? 1 : 0);
}

void vqCommentController::onThumbToggleCallback(int status, vqHttpResponse* response, void* userData) {
    const bool takeBack = reinterpret_cast<intptr_t>(userData) == 1;
    vqJson* ret = successPayload(status, response, false);
    if (!ret || ret->getInt("cnt", 0) == 0)
        return;
    const int me = currentUserId();
    auto mine = std::find(m_likedUsers.begin(), m_likedUsers.end(), me);
    if (takeBack) {
        m_likeCount = std::max(0, m_likeCount - 1);
        if (mine != m_likedUsers.end())
            m_likedUsers.erase(mine);
    } else {
        ++m_likeCount;
        if (mine == m_likedUsers.end())
            m_likedUsers.push_back(me);
    }
    notify(2, kFetchCounts, m_likeCount, 0);
    notify(2, kLikeStateEvent, takeBack ? 0 : 1, 0);
}

bool vqCommentController::likeComment(int commentId) {
    vqHttpParams form;
    if (commentId == 0 || !beginForm(&form, "add_thumb_cmt"))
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
    notify(3, ret->getInt("cnt", 0) == 1 ? kAddComment : kUnlikedEvent, commentId, 0);
}

bool vqCommentController::beginForm(vqHttpParams* form, const char* method) {
    if (!m_listener || m_listener->getAppId() == 0 || m_listener->getTweetId().empty())
        return false;
    form->add("m", method);
    form->addInt("app_id", m_listener->getAppId());
    return true;
}

bool vqCommentController::send(int kind, vqHttpParams* form, SEL_HttpResponse callback, intptr_t userData) {
    std::string path = m_listener->getActionUrl(kind);
    if (path.empty())
        path = FallbackPath(kind);
    AppDelegateBase* app = GetAppDelegateBase();
    vqApiSvr* api = app ? app->GetApiSvr() : nullptr;
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (path.empty() || !client ||
        !client->PostForm(path.c_str(), this, callback, reinterpret_cast<void*>(userData), true, form))
        return false;
    if (m_listener->showsWaitingBox()) {
        GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
        ++m_waitingBoxes;
    }
    return true;
}

vqJson* vqCommentController::successPayload(int status, vqHttpResponse* response, bool showError) {
    if (m_waitingBoxes > 0) {
        --m_waitingBoxes;
        GetDialogServices().HideWaitingBox();
    }
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, showError);
    return reply ? reply->getObject("ret", true) : nullptr;
}

void vqCommentController::notify(int kind, int code, intptr_t value, int extra) {
    if (m_listener)
        m_listener->onCommentEvent(kind, code, value, extra);
}

vqJson* vqCommentController::replyPage(int pageKey, bool create) {
    auto found = m_replyPages.find(pageKey);
    if (found != m_replyPages.end())
        return found->second.get();
    if (!create)
        return nullptr;
    return m_replyPages.emplace(pageKey, std::unique_ptr<vqJson>(NewPage())).first->second.get();
}

int vqCommentController::currentUserId() {
    AppDelegateBase* app = GetAppDelegateBase();
    CUserLoginInfo* user = app ? app->GetLoginUserInfo() : nullptr;
    return user ? user->m_nUserID : 0;
}
