#pragma once

#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CLCBase;

// The conversation's multi-select mode: the bar that replaces the input bar (managers delete, forward or
// withdraw, other users delete or forward), the keys checked in the order they were checked, and the
// check button each message cell shows while the mode is on.
class vqWeChatMultiSelect {
public:
    enum Action { kDeleteManager = 1, kDelete = 2, kForwardManager = 3, kForward = 4, kWithdraw = 5 };

    // The bar "Panel_19"; its buttons report their action as user data to the handler.
    bool bind(CLCBase* bar, cocos2d::CCObject* target, SEL_EventHandler handler);
    void enter(bool canManage);
    void leave();
    bool isOn() const { return m_bOn; }
    // Checks or unchecks the key; true when it is checked now.
    bool toggle(const std::string& key);
    bool isSelected(const std::string& key) const;
    const std::vector<std::string>& selection() const { return m_selection; }
    // Empties the selection and hands it over.
    std::vector<std::string> take();
    // Shows the cell's check button ("Choice_0_0") beside its avatar, moving others' avatar, bubble and
    // name right by its width; its taps report the cell's key to the handler.
    static void decorateCell(CLCBase* cell, bool mine, bool checked, cocos2d::CCObject* target,
                             SEL_EventHandler handler);

private:
    CLCBase* m_pBar = nullptr;
    std::vector<std::string> m_selection;
    bool m_bOn = false;
};
