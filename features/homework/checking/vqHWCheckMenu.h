#pragma once

#include "engine/core/CCGeometry.h"

class CLCBase;

// What the check scene's menu offers, and which of its buttons a tap hits. It decides only what is shown:
// the services decide what the teacher may do.
namespace vqHWCheckMenu {

enum class Offer { None, Short, Full };
constexpr int kButtonCount = 6;

// The full menu for a holder of a homework power; the short one for another teacher; none without the
// old homework switch or for anyone else.
Offer Offered(bool teacherRole);
// Class mode only for online questions, the school's homework only with the school power.
void DisableUnavailable(CLCBase* menuImage, int hwType);
// The first button "Button_0" to "Button_5" (up to the first missing one) that is not disabled and holds
// the point (world space); -1 for none.
int ButtonAt(CLCBase* menuImage, const cocos2d::CCPoint& worldPoint);

}  // namespace vqHWCheckMenu
