// vqComment's thread screens and the ban of a writer: opening them, and what the widget does when it
// is shown again after them.
#include "features/comment/vqComment.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqCommentDelegate.h"
#include "features/comment/vqCommentDetail.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// What enterAgain() has to do when the widget is shown again, kept in m_nPendingAction: the first
// value renews one comment's cell, the second loads the list anew, and -1 means there is nothing
// to do.
constexpr int kPendingThread = 6;
constexpr int kPendingReload = 10;
constexpr int kBanAppId = 1111;
// One day: 24 * 60 * 60.
constexpr int kBanSeconds = 86400;
constexpr float kBanAskDelay = 1.0f;
// OK and Cancel on a box that a touch outside does not close.
constexpr int kBanBoxFlags = 0x20003;

}  // namespace

// The reply context is cleared first, so a reply started from here on takes nothing over from the
// comment answered before.
void vqComment::enterAgain() {
    contextId = contextSubId = 0;
    contextContent.clear();
    if (layoutType == kCompact && m_pendingReply) {
        // Moved out before the call: the record lives until replyTo() returns, and the empty
        // member keeps the next return from opening the same reply again.
        std::unique_ptr<vqJson> target = std::move(m_pendingReply);
        replyTo(target.get());
    }
    if (layoutType == kFull || layoutType == kAllComments) {
        if (m_nPendingAction == kPendingReload)
            reloadAll();
        else if (m_nPendingAction == kPendingThread)
            refreshFromThread();
    }
    // Reset for every layout, or a later return from some other screen would repeat the refresh.
    m_nPendingAction = -1;
}

// The label's tag tells what to open: 0 stands for all comments, a positive tag is a comment id
// and must still be in m_records. A tag of 57 whose record is gone does nothing.
void vqComment::onCountLabelTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    const int id = node->getTag();
    auto found = m_records.find(id);
    if (id >= 1 && found != m_records.end())
        openThread(found->second.get(), vqCommentDetail::kOneComment);
    else if (id == 0)
        openThread(nullptr, vqCommentDetail::kAllComments);
}

void vqComment::openThread(vqJson* record, int mode) {
    // The widget and the thread screen share this copy, so refreshFromThread() can read from it
    // what became of the comment, such as its "delete" mark. Without a record it stays null.
    std::shared_ptr<vqJson> copy(record ? record->clone() : nullptr);
    const int author = record ? record->getInt("from_user", 0) : authorId;
    CCScene* scene = vqCommentDetail::scene(this, copy, author, mode);
    if (!scene)
        return;
    // Set only once the scene exists; a screen that could not be built leaves no refresh behind.
    m_nPendingAction = mode == vqCommentDetail::kOneComment ? kPendingThread : kPendingReload;
    m_threadComment = copy;
    CCDirector::sharedDirector()->pushScene(scene);
}

// Appends the next replies to the thread's list. m_threadComment must be set; only an empty list
// gets the comment itself and the heading first, so later pages just add replies.
void vqComment::fillThread(int received) {
    if (m_pOwnerList)
        m_pOwnerList->EnableShowNext(received > 0);
    const int threadId = m_threadComment->getInt("id", 0);
    if (m_pList->getChildrenCount() == 0) {
        addCell(buildCell(m_threadComment.get(), false), 1);
        if (CLCBase* label = panel(1024) ? CLCBase::Clone(panel(1024)) : nullptr) {
            if (auto* text = dynamic_cast<CLCText*>(label->FindByName("_UserNickName")))
                text->SetText(GetRscString("@comment_label_all"));
            addCell(label, 2);
        }
    }
    // Index -1 gives the record of the thread's page, whose "count" bounds what can be shown now.
    vqJson* page = m_pDelegate->getComment(-1, threadId);
    const int cached = page ? page->getInt("count", 0) : 0;
    // At most 20 per call, no more than the comment has left, and no more than the cache holds.
    // With 45 replies, 20 shown and 33 cached: min(20, 25) is 20, then min(20, 13) is 13. A
    // negative result skips the loop.
    int n = std::min(20, m_threadComment->getInt("comment_cnt", 0) - m_nShown);
    n = std::min(n, cached - m_nShown);
    for (int i = 0; i < n; ++i) {
        vqJson* reply = m_pDelegate->getComment(m_nShown, threadId);
        if (!reply)
            break;
        // m_nShown is both the cache index and the order; the large base keeps replies behind the
        // comment at 1 and the heading at 2.
        addCell(buildCell(reply, true), 100000 + m_nShown);
        ++m_nShown;
    }
    relayout();
}

void vqComment::refreshFromThread() {
    const int count = m_pDelegate->getCount(kCommentAction);
    setActionCount(kCommentAction, count);
    setTotalText(count);
    event.Fire(kEventCount, reinterpret_cast<void*>(static_cast<intptr_t>(count)), nullptr);
    // Taking the copy out of the member ends the thread; without a copy the id is 0.
    std::shared_ptr<vqJson> copy = std::move(m_threadComment);
    const int id = copy ? copy->getInt("id", 0) : 0;
    CLCBase* cell = GetCommentCell(id);
    if (!cell)
        return;
    // Read before the removal, so the rebuilt cell returns to its old place.
    const int order = cell->layoutOrder;
    removeCommentCell(id);
    if (copy->getBool("delete", false)) {
        m_nShown = std::max(0, m_nShown - 1);
        // An empty screen is not enough for the placeholder: the total must be 0 too, as further
        // comments may not be loaded yet.
        if (m_nShown == 0 && m_pDelegate->getTotal(0) == 0) {
            clearList();
            if (commentAllowed)
                showEmptyPlaceholder();
        }
    } else {
        // The cache holds the thread's changes: the comment's own record, with its replies and likes.
        vqJson* cached = nullptr;
        // The empty loop stops at the matching id or at the end of the cache, where cached is null
        // and the thread's copy is used instead.
        for (int i = 0; (cached = m_pDelegate->getComment(i, 0)) && cached->getInt("id", 0) != id; ++i) {
        }
        addCell(buildCell(cached ? cached : copy.get(), false), order);
        addReplyPreviews(id);
    }
    relayout();
}

void vqComment::reloadAll() {
    clearList();
    m_nShown = 0;
    if (m_pOwnerList)
        m_pOwnerList->EnableShowNext(true);
    // The reset goes out before both fetches, so that they start from the first page.
    m_pDelegate->execute(this, 0, vqCommentController::kReset, 0);
    m_pDelegate->execute(this, 0, vqCommentController::kFetchCounts, 0);
    m_pDelegate->execute(this, 0, vqCommentController::kLoadPage, 0);
}

// Climbs to the topmost parent and pops only if that is the running scene; with another scene on
// top, popping would close the wrong one.
void vqComment::closeScreen() {
    CCDirector* director = CCDirector::sharedDirector();
    CCNode* scene = this;
    while (scene->getParent())
        scene = scene->getParent();
    if (director->getRunningScene() == scene)
        director->popScene();
}

// m_nBanUser carries the user through the delay, the question and the request to onBanReply(),
// which needs it for the name.
void vqComment::startBan(int userId) {
    if (userId <= 0)
        return;
    m_nBanUser = userId;
    scheduleOnce(schedule_selector(vqComment::askBan), kBanAskDelay);
}

void vqComment::askBan(float) {
    GetDialogServices().ShowMsgBox(GetRscString("@moment_ban_user"), "", kBanBoxFlags, this,
                                   msgbox_selector(vqComment::onBanAnswered));
}

void vqComment::onBanAnswered(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    char url[128];
    std::snprintf(url, sizeof url, "/platform/appban/setappban?appid=%d&userid=%d&time=%d", kBanAppId,
                  m_nBanUser, kBanSeconds);
    // A missing client and a request that cannot start end in the same error message.
    if (!client || !client->Request(url, this, httpresponse_selector(vqComment::onBanReply), nullptr))
        ShowHttpError(0, nullptr, nullptr, nullptr, false);
}

void vqComment::onBanReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    bool stale = false;
    const std::string name = GetNameServices().GetDisplayName(m_nBanUser, false, true, &stale);
    std::string text;
    if (name.empty())
        text = GetRscString("@comment_label_banned_noname");
    else
        FormatRscString(&text, "@comment_label_banned", name.c_str());
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
}
