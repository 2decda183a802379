#include "features/comment/vqCommentReply.h"

#include "base/vqJson.h"
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentController.h"

#include <algorithm>
#include <vector>

namespace {

// The replies waiting for the service, each held once, so that a target going away can be forgotten by
// them and the comments going away drop them.
std::vector<vqCommentReply*>& Pending() {
    static std::vector<vqCommentReply*> replies;
    return replies;
}

}  // namespace

vqCommentReply::vqCommentReply(const vqCommentBlockSettings& settings, cocos2d::CCObject* target,
                               SEL_CommentReplied answered)
    : m_settings(settings), m_pTarget(target), m_answered(answered) {
    // The settings borrow the configuration's nodes; only their paths are needed, and kept.
    for (vqJsonNode* node : m_settings.actions) {
        vqJson* item = node ? node->getObject() : nullptr;
        const int kind = item ? vqComment::ActionKindOf(item->getString("method", "")) : -1;
        if (kind >= 0)
            m_actionUrls[kind] = item->getString("url", "");
    }
    m_settings.actions.clear();
}

vqCommentReply::~vqCommentReply() {
    // Gone at a frame's end or with the comments, never inside the controller's reply handler.
    if (m_pController) {
        m_pController->ClearListener(this);
        m_pController->release();
    }
}

bool vqCommentReply::Send(const vqCommentBlockSettings& settings, const std::string& text,
                          cocos2d::CCObject* target, SEL_CommentReplied answered) {
    const vqCommentBlockSettings::Context& context = settings.context;
    if (text.empty() || context.id <= 0 || context.userId <= 0 || context.subId < 0)
        return false;
    auto* reply = new vqCommentReply(settings, target, answered);
    if (!reply->start(text)) {
        reply->release();
        return false;
    }
    Pending().push_back(reply);
    return true;
}

bool vqCommentReply::start(const std::string& text) {
    m_pController = vqCommentController::create();
    if (!m_pController)
        return false;
    m_pController->retain();
    const vqCommentBlockSettings::Context& context = m_settings.context;
    vqJson record;
    record.setStdString("comment", text);
    record.setInt("author", context.userId);
    record.setInt("level", 1);
    record.setInt("comment_id", context.subId > 0 ? context.subId : context.id);
    return m_pController->execute(this, 0, vqCommentController::kAddComment,
                                  reinterpret_cast<intptr_t>(&record));
}

void vqCommentReply::ForgetTarget(cocos2d::CCObject* target) {
    for (vqCommentReply* reply : Pending()) {
        if (reply->m_pTarget == target)
            reply->m_pTarget = nullptr;
    }
}

void vqCommentReply::DropAll() {
    std::vector<vqCommentReply*> dropped;
    dropped.swap(Pending());
    for (vqCommentReply* reply : dropped)
        reply->release();
}

void vqCommentReply::onCommentEvent(int kind, int code, intptr_t, int) {
    if (kind == 0 && code == vqCommentController::kAddComment)
        finish(true);
    else if (kind == 0 && code == vqCommentController::kAddFailedEvent)
        finish(false);
}

void vqCommentReply::finish(bool stored) {
    if (m_bFinished)
        return;
    m_bFinished = true;
    auto& pending = Pending();
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    if (m_pTarget && m_answered)
        (m_pTarget->*m_answered)(stored);
    // The controller is still telling this reply its events: it goes once they are told.
    autorelease();
}

std::string vqCommentReply::getActionUrl(int kind) {
    auto found = m_actionUrls.find(kind);
    return found == m_actionUrls.end() ? "" : found->second;
}

vqCommentDelegate* vqCommentReply::getDelegate() {
    return m_pController;
}
