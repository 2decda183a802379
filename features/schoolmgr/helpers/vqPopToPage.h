#pragma once

#include <functional>

namespace cocos2d {
class CCObject;
}  // namespace cocos2d

// Pops the scenes above the topmost one whose page passes the test, or down to the first scene when none
// does.
void PopToPageWhere(const std::function<bool(cocos2d::CCObject* page)>& isPage);
