#pragma once

#include "runtime/CVQEvent.h"

#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCEdit;

// The join-password panel of the group screens: modal over its screen, with the edit "i_am" (at most six
// characters) and the buttons "cancel" (user data 0) and "determine" (1). While hidden it leaves the tree,
// so that neither its buttons nor its edit take taps.
class vqGroupPasswordPanel {
public:
    static constexpr int kMaxPassword = 6;
    static constexpr intptr_t kCancel = 0;
    static constexpr intptr_t kDetermine = 1;

    vqGroupPasswordPanel() = default;
    ~vqGroupPasswordPanel();
    vqGroupPasswordPanel(const vqGroupPasswordPanel&) = delete;
    vqGroupPasswordPanel& operator=(const vqGroupPasswordPanel&) = delete;

    // Takes the panel (hidden from now on) with its buttons reporting to the handler; false without a
    // panel.
    bool Hold(CLCBase* panel, cocos2d::CCObject* target, SEL_EventHandler handler);
    // Shows the panel with an empty edit, or hides it.
    void Show(bool shown);
    bool IsShown() const;
    std::string Typed() const;

private:
    CLCBase* m_pPanel = nullptr;
    cocos2d::CCNode* m_pParent = nullptr;
    CLCEdit* m_pEdit = nullptr;
};
