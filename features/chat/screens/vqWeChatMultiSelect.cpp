/*
 * Runs the selection mode of a conversation on a bar widget handed in from outside. bind comes
 * first: it stores the bar, hides it and wires its buttons; enter and leave then switch the bar
 * and its buttons, and each of them empties the selection. In between, toggle and take work on the
 * list of keys, while decorateCell dresses a single cell without using this state. Without a bound
 * bar, enter does nothing and the mode stays off.
 */
#include "features/chat/screens/vqWeChatMultiSelect.h"

#include "engine/core/CCString.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kBarPriority = -30;
// Lower numbers see touches first, so a check button comes ahead of the bar.
constexpr int kCheckPriority = -100;
constexpr std::pair<const char*, int> kBarButtons[] = {
    {"Button_delete2", vqWeChatMultiSelect::kDeleteManager},
    {"Button_delete", vqWeChatMultiSelect::kDelete},
    {"Button_forwarding", vqWeChatMultiSelect::kForwardManager},
    {"Button_share", vqWeChatMultiSelect::kForward},
    {"Button_ teacher_delete", vqWeChatMultiSelect::kWithdraw},
};

bool forManagers(int action) {
    return action == vqWeChatMultiSelect::kDeleteManager || action == vqWeChatMultiSelect::kForwardManager ||
           action == vqWeChatMultiSelect::kWithdraw;
}

}  // namespace

bool vqWeChatMultiSelect::bind(CLCBase* bar, CCObject* target, SEL_EventHandler handler) {
    if (bar == nullptr)
        return false;
    m_pBar = bar;
    // A hidden bar takes no touches: the input bar lies under it.
    bar->setVisible(false);
    for (const auto& [name, action] : kBarButtons) {
        if (CLCBase* button = bar->FindByName(name)) {
            // A hidden bar's buttons must not take the input bar's touches.
            button->setVisible(false);
            button->setTouchEnabled(false);
            // The action number travels in the pointer itself, so there is nothing to allocate or
            // free; the handler casts it back.
            button->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(action)));
        }
    }
    return true;
}

void vqWeChatMultiSelect::enter(bool canManage) {
    if (m_bOn || m_pBar == nullptr)
        return;
    m_bOn = true;
    m_selection.clear();
    m_pBar->setVisible(true);
    m_pBar->EnsureTouchPriority(kBarPriority);
    for (const auto& [name, action] : kBarButtons) {
        if (CLCBase* button = m_pBar->FindByName(name)) {
            // Managers get exactly the buttons forManagers names, others get the rest: for an
            // ordinary user kDelete compares false with false and is shown.
            button->setVisible(forManagers(action) == canManage);
            if (button->isVisible())
                button->EnsureTouchPriority(kBarPriority);
        }
    }
}

void vqWeChatMultiSelect::leave() {
    if (!m_bOn)
        return;
    m_bOn = false;
    m_selection.clear();
    m_pBar->setVisible(false);
    m_pBar->setTouchEnabled(false);
    for (const auto& [name, action] : kBarButtons) {
        if (CLCBase* button = m_pBar->FindByName(name)) {
            button->setVisible(false);
            button->setTouchEnabled(false);
        }
    }
}

// Erasing keeps the order of the other keys: a, b, then a again leaves b, and one more call with a
// puts it after b.
bool vqWeChatMultiSelect::toggle(const std::string& key) {
    auto at = std::find(m_selection.begin(), m_selection.end(), key);
    if (at != m_selection.end()) {
        m_selection.erase(at);
        return false;
    }
    m_selection.push_back(key);
    return true;
}

bool vqWeChatMultiSelect::isSelected(const std::string& key) const {
    return std::find(m_selection.begin(), m_selection.end(), key) != m_selection.end();
}

std::vector<std::string> vqWeChatMultiSelect::take() {
    // The selection is emptied but the mode stays on; leave ends it.
    return std::exchange(m_selection, {});
}

void vqWeChatMultiSelect::decorateCell(CLCBase* cell, bool mine, bool checked, CCObject* target,
                                       SEL_EventHandler handler) {
    auto* check = cell ? dynamic_cast<CLCCheckButton*>(cell->FindByName("Choice_0_0")) : nullptr;
    CLCBase* avatar = cell ? cell->FindByName("_userImage") : nullptr;
    if (check == nullptr || avatar == nullptr)
        return;
    check->setVisible(true);
    check->manualCheck = true;
    check->SetChecked(checked);
    check->EnsureTouchPriority(kCheckPriority);
    check->setUserObject(cell->getUserObject());
    check->event.SetHandler(target, handler, nullptr);
    const CCSize checkSize = check->getContentSize();
    // Both anchors are taken into account so that the middles meet: an avatar at 50, 40 high with
    // anchor 0.5, has its middle at 50, and a check button 20 high with anchor 0 is then placed at
    // 40.
    const float avatarMiddle = avatar->getPositionY() + avatar->getContentSize().height / 2 -
                               avatar->getAnchorPoint().y * avatar->getContentSize().height;
    check->setPositionY(avatarMiddle - checkSize.height / 2 + check->getAnchorPoint().y * checkSize.height);
    if (mine)
        return;
    // Own messages stay right-aligned; others' make room on the left.
    for (CCNode* part : {static_cast<CCNode*>(avatar), cell->getChildByTag(vqWeChatMessageCell::kContentTag),
                         static_cast<CCNode*>(cell->FindByName("Label_11"))}) {
        // The width is added to the current position, so a cell may be decorated only once; a
        // second call would move its parts again. The bubble or the name may be absent.
        if (part)
            part->setPositionX(part->getPositionX() + checkSize.width);
    }
}
