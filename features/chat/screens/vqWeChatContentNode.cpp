/*
 * Shows a bubble's state as a mark beside it and passes result codes to one owner. Reports go from
 * reportSoon through the scheduler to deliverReport, so the owner is not called from inside the
 * code that reports.
 */
#include "features/chat/screens/vqWeChatContentNode.h"

#include "engine/core/CCLabelTTF.h"

using namespace cocos2d;

namespace {

constexpr const char* kMarkFont = "微软雅黑";
constexpr float kMarkFontSize = 28;
constexpr ccColor3B kRunningColour{141, 141, 146};
constexpr ccColor3B kFailedColour{230, 60, 60};

}  // namespace

vqWeChatContentNode::~vqWeChatContentNode() {
    CC_SAFE_RELEASE(m_pTarget);
}

void vqWeChatContentNode::onResourceState(int state) {
    m_nState = state;
    if (m_pMark == nullptr) {
        m_pMark = CCLabelTTF::create("", kMarkFont, kMarkFontSize);
        addChild(m_pMark);
    }
    m_pMark->setString(state == kRunning ? "..." : state == kFailed ? "!" : "");
    m_pMark->setColor(state == kFailed ? kFailedColour : kRunningColour);
    m_pMark->setVisible(state != kDone);
    // Placed anew at each state, since the bubble's size or the mark's side may have changed.
    placeMark();
}

void vqWeChatContentNode::placeMark() {
    const CCSize size = getContentSize();
    const float gap = 8;
    // The anchor makes the mark grow away from the bubble: on a bubble 100 wide it ends at -8 or
    // starts at 108.
    m_pMark->setAnchorPoint(m_bMarkOnLeft ? ccp(1, 0.5f) : ccp(0, 0.5f));
    m_pMark->setPosition(ccp(m_bMarkOnLeft ? -gap : size.width + gap, size.height / 2));
}

void vqWeChatContentNode::setResourceCallback(CCObject* target, ResourceCallback callback, const std::string& key) {
    // Retained before the old target is released, so that setting the same target again can't
    // destroy it.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    m_callback = target ? callback : nullptr;
    m_strKey = target ? key : std::string();
}

void vqWeChatContentNode::onTapped() {
    if (m_nState == kFailed)
        reportSoon(kRetry);
}

void vqWeChatContentNode::reportSoon(int code) {
    // There is one slot: a second report before delivery replaces the first.
    m_nPendingCode = code;
    scheduleOnce(schedule_selector(vqWeChatContentNode::deliverReport), 0);
}

void vqWeChatContentNode::deliverReport(float) {
    const int code = m_nPendingCode;
    // Emptied before the call, so a code reported from within the callback is kept for its own
    // delivery.
    m_nPendingCode = -1;
    if (code < 0 || m_pTarget == nullptr || m_callback == nullptr)
        return;
    // The callback may clear the slot: keep the target and the key through the call.
    CCObject* target = m_pTarget;
    const std::string key = m_strKey;
    target->retain();
    (target->*m_callback)(key, code);
    target->release();
}
