#pragma once

#include "features/contacts/vqDetachedPanel.h"
#include "runtime/CVQEvent.h"

#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCEdit;

// The join-password panel of the group screens: modal over its screen, with the edit "i_am" (at most six
// characters) and the buttons "cancel" (user data 0) and "determine" (1).
class vqGroupPasswordPanel {
public:
    static constexpr int kMaxPassword = 6;
    static constexpr intptr_t kCancel = 0;
    static constexpr intptr_t kDetermine = 1;

    // Takes the panel (hidden from now on) with its buttons reporting to the handler; false without a
    // panel.
    bool Hold(CLCBase* panel, cocos2d::CCObject* target, SEL_EventHandler handler);
    // Shows the panel with an empty edit, or hides it.
    void Show(bool shown);
    bool IsShown() const { return m_panel.IsShown(); }
    std::string Typed() const;

private:
    vqDetachedPanel m_panel;
    CLCEdit* m_pEdit = nullptr;
};
