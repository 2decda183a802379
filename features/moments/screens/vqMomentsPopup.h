#pragma once

#include "runtime/CVQEvent.h"

#include <initializer_list>
#include <string>

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CLCBase;

// A pop-up layout of a moments screen: shown over the screen with its buttons above every touch of it,
// their clicks going to the owner; closed when the owner says or goes.
class vqMomentsPopup {
public:
    static constexpr int kPriority = -200;
    static constexpr int kButtonPriority = -401;

    vqMomentsPopup() = default;
    vqMomentsPopup(const vqMomentsPopup&) = delete;
    vqMomentsPopup& operator=(const vqMomentsPopup&) = delete;
    ~vqMomentsPopup() { Close(); }

    // False when one is open already or the layout does not load.
    bool Open(cocos2d::CCNode* screen, const char* layout, std::initializer_list<const char*> buttons,
              cocos2d::CCObject* target, SEL_EventHandler handler, int priority = kPriority);
    // False when none was open.
    bool Close();
    CLCBase* Get() const { return m_pPopup; }
    // The name of the control that sent an event; "" for none.
    static std::string NameOf(void* sender);

private:
    CLCBase* m_pPopup = nullptr;  // retained while shown
};
