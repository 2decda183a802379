/*
 * Translates the fixed button events of a framed box into the caller's own ids. Attach hangs a
 * hidden relay on the box and makes it the box's event handler. When an event arrives, OnBoxEvent
 * maps it through the id table, runs the closing callback and then calls the target. Of and SlotOf
 * let other code find a box's relay and read the table backwards.
 */
#include "ui/layers/vqMsgBoxRelay.h"

#include <algorithm>
#include <iterator>
#include <utility>

vqMsgBoxRelay::vqMsgBoxRelay(cocos2d::CCObject* target, SEL_MsgBoxHandler callback, const int (&ids)[4],
                             std::function<void()> onClosed)
    : m_pTarget(target), m_pCallback(callback), m_onClosed(std::move(onClosed)) {
    std::copy(std::begin(ids), std::end(ids), m_ids);
    if (m_pTarget)
        m_pTarget->retain();
}

vqMsgBoxRelay::~vqMsgBoxRelay() {
    if (m_pTarget)
        m_pTarget->release();
}

bool vqMsgBoxRelay::Attach(CTouchClearMsg* box, cocos2d::CCObject* target, SEL_MsgBoxHandler callback,
                           const int (&ids)[4], std::function<void()> onClosed) {
    auto* relay = new vqMsgBoxRelay(target, callback, ids, std::move(onClosed));
    if (!relay->init()) {
        relay->release();
        return false;
    }
    relay->setVisible(false);
    box->addChild(relay);
    // The box's child list holds the relay now, so the reference from new is given back.
    relay->release();
    box->SetHandler(relay, event_selector(vqMsgBoxRelay::OnBoxEvent), nullptr);
    return true;
}

// The closing callback is emptied as it is taken out, so a second event cannot run it again.
bool vqMsgBoxRelay::OnBoxEvent(int id, void*, void*, void*) {
    int buttonId = id;
    // With ids {7, 8, 9, 10}, event 1003 matches slot 1 and becomes 8; an event outside the table
    // goes out unchanged.
    for (int i = 0; i < 4; ++i)
        if (kSlotEvents[i] == id)
            buttonId = m_ids[i];
    // The box is closing and keeps this relay alive until the event has gone out.
    if (m_onClosed)
        std::exchange(m_onClosed, nullptr)();
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)(kMsgBoxButtonEvent, buttonId, getParent(), nullptr);
    return true;
}

vqMsgBoxRelay* vqMsgBoxRelay::Of(CTouchClearMsg* box) {
    cocos2d::CCArray* children = box->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* relay = dynamic_cast<vqMsgBoxRelay*>(children->objectAtIndex(i)))
            return relay;
    return nullptr;
}

// When two slots share an id, the earlier slot is reported.
int vqMsgBoxRelay::SlotOf(int buttonId) const {
    for (int i = 0; i < 4; ++i)
        if (m_ids[i] == buttonId)
            return kSlotFlags[i];
    return 0;
}

std::string* vqMsgBoxRelay::PendingTitle(int slot) {
    std::string* titles[4] = {&CTouchClearMsg::s_nextOkTitle, &CTouchClearMsg::s_nextContinueTitle,
                              &CTouchClearMsg::s_nextBackTitle, &CTouchClearMsg::s_nextCancelTitle};
    return titles[slot];
}
