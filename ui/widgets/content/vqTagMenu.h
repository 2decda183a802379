#pragma once

#include "runtime/CVQEvent.h"

#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CHorImageMenu;

// The in-place menu a content editor opens on a control's tag: the tag's own pictures hide while the menu
// grows out of its left edge, and show again once it closed.
namespace vqTagMenu {

constexpr float kSeconds = 0.3f;

// (icon, id) in the order shown.
using Items = std::vector<std::pair<const char*, int>>;

// Whether a menu shows on the tag now (its own pictures are hidden).
bool IsOpen(cocos2d::CCNode* tag);
// The menu on the tag, reporting taps (4001) to the handler with userData; null without a tag or while
// one shows.
CHorImageMenu* Open(cocos2d::CCNode* tag, const Items& items, cocos2d::CCObject* target, SEL_EventHandler handler,
                    void* userData);
// The tag's own pictures show again.
void ShowTag(cocos2d::CCNode* tag);

}  // namespace vqTagMenu
