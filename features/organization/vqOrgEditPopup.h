#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

class CLCBase;
namespace cocos2d {
class CCNode;
}

// The organisation screens' one-field pop-up ("zhiwu" of the shared pop-up layout): it swallows the
// touches of the screen below, and its cancel and confirm buttons call the handler with the user data 1
// and 2. Hidden until shown.
namespace vqOrgEditPopup {

inline constexpr int kCancel = 1;
inline constexpr int kConfirm = 2;

// The pop-up (retained by the caller's release) added to the screen; null when the layout lacks it.
CLCBase* Create(cocos2d::CCNode* screen, cocos2d::CCObject* target, SEL_EventHandler handler);

}  // namespace vqOrgEditPopup
