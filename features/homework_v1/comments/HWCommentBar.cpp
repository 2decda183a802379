/*
 * Connects a homework record's comment bar to the server: bar events become requests, and their
 * replies update the bar and the list around it. Opening the panel loads a page of comments; a
 * successful send or delete goes back to the first page and loads it again. Page requests are
 * numbered, because several may be under way and the newest alone may fill the bar. Goods follow a
 * small state of their own, apart from the comments.
 */
#include "features/homework_v1/comments/HWCommentBar.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/CCommonCommentInfo.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"

#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kNoReplyMode = 3;

// Packs the sequence number and the silent flag into the pointer itself, so there is nothing to
// allocate or free. Sequence 5, silent, gives 11; OnCommentsReply gets back 11 / 2 = 5 and the low
// bit 1.
void* PageUserData(int64_t sequence, bool silent) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(sequence * 2 + (silent ? 1 : 0)));
}

int LoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user != nullptr ? user->m_nUserID : 0;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

}  // namespace

// The record is retained here, but the list is not, so the list has to stay alive as long as this
// handler uses it.
HWCommentBar::HWCommentBar(CHWInfo* shown, bool isOwner, CListView* view) : record(shown), owner(isOwner), list(view) {
    record->retain();
}

// Pending requests and the bar's event both point at this object, and the bar can live on in a
// controls array. Both ties are cut before the references are dropped.
HWCommentBar::~HWCommentBar() {
    vqApp::CancelRequestsOf(this);
    if (bar != nullptr)
        bar->event.SetHandler(nullptr, nullptr, nullptr);
    CC_SAFE_RELEASE(bar);
    record->release();
}

// Returns an autoreleased handler, so the caller must retain it for as long as the bar should
// respond. Null means a missing record or list, or a failed creation.
HWCommentBar* HWCommentBar::create(CHWInfo* record, bool owner, CListView* list, float fontSize, float width) {
    if (record == nullptr || list == nullptr)
        return nullptr;
    auto* handler = new (std::nothrow) HWCommentBar(record, owner, list);
    if (handler == nullptr)
        return nullptr;
    handler->autorelease();
    handler->bar = CLCInteraction::create();
    if (handler->bar == nullptr)
        return nullptr;
    handler->bar->retain();
    CLCInteraction* bar = handler->bar;
    bar->fontSize = fontSize;
    // The homework keeps no count of its goods: the bar counts the ones given while it is shown.
    bar->InitInteraction(0, 0, record->cnt_comment, false, 0, -1, 0, -1, -1, -1, true, true, false, false, 0, false,
                         false, width);
    // For anyone but the owner, tag_comment 0 forbids both commenting and replying, and 3
    // (kNoReplyMode) allows comments but no replies. The owner may do both in every mode.
    bar->canComment = owner || record->tag_comment != 0;
    bar->canReply = owner || (record->tag_comment != 0 && record->tag_comment != kNoReplyMode);
    bar->event.SetHandler(handler, event_selector(HWCommentBar::OnInteractionEvent), nullptr);
    return handler;
}

// Takes the next place in the group and moves the caller's index on: with *index at 5 the bar gets
// sub-order 5 and the next control 6.
void HWCommentBar::AppendTo(cocos2d::CCArray* controls, int group, int* index) {
    bar->layoutOrder = group;
    bar->layoutSubOrder = (*index)++;
    controls->addObject(bar);
}

void HWCommentBar::Open() {
    bar->SetExpanded(true);
}

bool HWCommentBar::OnInteractionEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case CLCInteraction::kEventPanelClosed:
            Rebuild();
            return true;
        case CLCInteraction::kEventLikeTapped:
            return GiveGood();
        case CLCInteraction::kEventEditorPrefilled:
            list->ScrollNodeToTop(bar);
            return true;
        case CLCInteraction::kEventSend:
            return Send(static_cast<const char*>(p1));
        case CLCInteraction::kEventPanelOpened:
            // Silent until a page has been read successfully; later openings show the waiting box.
            return LoadComments(!loaded);
        case CLCInteraction::kEventDeleteComment:
            return Delete(p1);
        default:
            return false;
    }
}

// The waiting box goes up after the request is accepted, so a request that never starts leaves no
// box behind.
bool HWCommentBar::Get(const char* url, void (HWCommentBar::*callback)(int, vqHttpResponse*, void*), void* userData) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr || !client->Request(url, this, static_cast<SEL_HttpResponse>(callback), userData))
        return false;
    ShowWaiting();
    return true;
}

bool HWCommentBar::LoadComments(bool silent) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr)
        return false;
    // The bar counts pages from 0 and the request from 1, so currentCommentPage 0 asks for page 1.
    const std::string url = "/rest/common/listreply.ashx?app_id=" + std::to_string(kAppId) +
                            "&id=" + vq_url_encode_component(record->hw_id) +
                            "&page=" + std::to_string(bar->currentCommentPage + 1) +
                            "&page_size=" + std::to_string(bar->commentsPerPage);
    const int64_t sequence = latestPage + 1;
    if (!client->Request(url.c_str(), this, httpresponse_selector(HWCommentBar::OnCommentsReply),
                         PageUserData(sequence, silent)))
        return false;
    // Taken over after the request is accepted. A failed attempt therefore leaves the previous
    // request as the latest, and its reply still counts.
    latestPage = sequence;
    latestSilent = silent;
    if (!silent)
        ShowWaiting();
    return true;
}

void HWCommentBar::OnCommentsReply(int status, vqHttpResponse* response, void* userData) {
    const auto tag = static_cast<int64_t>(reinterpret_cast<intptr_t>(userData));
    const bool silent = (tag & 1) != 0;
    // With request 4 the latest, a reply tagged for 3 is dropped. If the latest request raised a
    // box too, the box stays up for that reply to take down.
    if (tag / 2 != latestPage) {
        // An earlier page: the latest decides what the bar shows, and a box this one raised goes with it.
        if (!silent && latestSilent)
            GetDialogServices().HideWaitingBox();
        return;
    }
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, !silent, 0);
    if (reply == nullptr)
        return;
    if (!silent)
        GetDialogServices().HideWaitingBox();
    const int64_t totals = reply->getInt64("totals", 0);
    std::vector<vqJsonNode*>* entries = reply->getArray("list");
    const size_t count = entries != nullptr ? entries->size() : 0;
    // The total has to fit the bar's int count. Leaving here keeps the comments already shown.
    if (totals < 0 || totals > INT32_MAX)
        return;
    bar->RemoveAllComments();
    // A page size of at least 1 avoids dividing by zero. The page count rounds up: 21 comments at
    // 10 a page give (21 + 9) / 10 = 3 pages.
    const int64_t size = bar->commentsPerPage > 0 ? bar->commentsPerPage : 1;
    bar->commentCount = static_cast<int>(totals);
    bar->commentPageCount = static_cast<int>((totals + size - 1) / size);
    // A page longer than the whole is not believed.
    if (static_cast<size_t>(totals) < count)
        return;
    for (size_t i = 0; i < count; ++i) {
        vqJson* entry = (*entries)[i] != nullptr ? (*entries)[i]->getObject() : nullptr;
        CCommonCommentInfo* info = CCommonCommentInfo::create();
        // An entry that is missing or does not parse is skipped, and the rest of the page is still
        // shown.
        if (entry == nullptr || !info->Parse(entry))
            continue;
        std::string body = info->m_body;
        // The limit is in characters while resize takes bytes, so the limit is converted first to
        // avoid cutting a UTF-8 character in half.
        body.resize(static_cast<size_t>(vq_utf8_prefix_bytes(body.c_str(), kMaxShownChars)));
        CLCInteractionComment* comment = CLCInteractionComment::create(info->m_replyTime, info->m_replyUser, body);
        // Delete later names the comment to the server by this id.
        comment->replyId = info->m_replyId;
        bar->AddComment(comment);
    }
    loaded = true;
    Rebuild();
}

// The bar is built first so that the list lays out its rows around the bar's new content.
void HWCommentBar::Rebuild() {
    bar->Build();
    list->Relayout(0);
}

bool HWCommentBar::Send(const char* text) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (client == nullptr || text == nullptr)
        return false;
    std::string url = "/rest/common/newreply.ashx?app_id=" + std::to_string(kAppId) +
                      "&id=" + vq_url_encode_component(record->hw_id) +
                      "&tag_open=" + std::to_string(record->tag_comment) +
                      "&topic_user=" + std::to_string(record->owner);
    const int me = LoginUserId();
    // The sender answers the pupil whose conversation he replies to; anyone else writes as himself.
    const int sessionUser = me != record->owner ? me : bar->replyToUser;
    // With owner 7, pupil 12 writing and 7 replying to 12 both send session_user=12. A 0, as when
    // the owner's replyToUser is 0, leaves the parameter out.
    if (sessionUser != 0)
        url += "&session_user=" + std::to_string(sessionUser);
    vqHttpParams params;
    params.add("body", text);
    if (!client->PostForm(url.c_str(), this, httpresponse_selector(HWCommentBar::OnCommentSent), nullptr, true,
                          &params))
        return false;
    ShowWaiting();
    return true;
}

// The typed text is cleared after a successful reply and not when sending, so a failed send does
// not lose it.
void HWCommentBar::OnCommentSent(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    if (CRichEdit* editor = bar->GetCommentEditor())
        editor->SetText("");
    bar->unsentComment.clear();
    ReloadFirstPage();
}

// The comment is needed just to build the address. No pointer to it goes with the request, so a
// reload may remove it before the reply arrives.
bool HWCommentBar::Delete(void* p1) {
    auto* comment = static_cast<CLCInteractionComment*>(p1);
    if (comment == nullptr)
        return false;
    const std::string url = "/rest/mbs/del_reply.ashx?app_id=" + std::to_string(kAppId) +
                            "&topic_id=" + vq_url_encode_component(record->hw_id) +
                            "&reply_id=" + std::to_string(comment->replyId);
    return Get(url.c_str(), &HWCommentBar::OnCommentDeleted, nullptr);
}

void HWCommentBar::OnCommentDeleted(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    ReloadFirstPage();
}

void HWCommentBar::ReloadFirstPage() {
    // Reset first, because LoadComments works out the page to request from this field.
    bar->currentCommentPage = 0;
    LoadComments(false);
}

bool HWCommentBar::GiveGood() {
    // One good per user: nothing more once one is on its way or has passed.
    if (good != Good::None)
        return true;
    const std::string url = "/news/good.ashx?topic_id=" + vq_url_encode_component(record->hw_id) +
                            "&app_id=" + std::to_string(kAppId);
    if (!Get(url.c_str(), &HWCommentBar::OnGoodReply, nullptr))
        return false;
    // Set once the request is accepted, so one that could not start leaves the state at None and a
    // later tap can try again.
    good = Good::Asked;
    return true;
}

void HWCommentBar::OnGoodReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, this, nullptr, true, 0) == nullptr) {
        // Back to None, so the user can tap again after a failure. The bar's count has not changed
        // yet, as AddLike waits for success.
        good = Good::None;
        return;
    }
    GetDialogServices().HideWaitingBox();
    good = Good::Given;
    bar->AddLike();
}
