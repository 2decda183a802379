#pragma once

#include "engine/core/CCObject.h"

// The one listener a chat item keeps for the screen that shows it: a retained target, its member
// callback and a user value. A target that only this slot still holds is gone for its user and is not
// called.
template <typename Item>
class vqIMListenerSlot {
public:
    using Callback = void (cocos2d::CCObject::*)(Item item, int code, int userValue);

    vqIMListenerSlot() = default;
    ~vqIMListenerSlot() { clear(); }
    vqIMListenerSlot(const vqIMListenerSlot&) = delete;
    vqIMListenerSlot& operator=(const vqIMListenerSlot&) = delete;

    void set(cocos2d::CCObject* target, Callback callback, int userValue) {
        if (target != nullptr)
            target->retain();
        clear();
        m_target = target;
        m_callback = callback;
        m_userValue = userValue;
    }

    void clear() {
        cocos2d::CCObject* target = m_target;
        m_target = nullptr;
        m_callback = nullptr;
        m_userValue = 0;
        if (target != nullptr)
            target->release();
    }

    cocos2d::CCObject* target() const { return m_target; }

    void notify(Item item, int code) {
        if (m_target == nullptr || m_callback == nullptr || m_target->isSingleReference())
            return;
        // The callback may replace the listener: keep this target alive through the call.
        cocos2d::CCObject* target = m_target;
        target->retain();
        (target->*m_callback)(item, code, m_userValue);
        target->release();
    }

private:
    cocos2d::CCObject* m_target = nullptr;
    Callback m_callback = nullptr;
    int m_userValue = 0;
};
