#pragma once

#include "engine/core/ccTypes.h"

// The counted waiting indicator of the class-management screens, which other features' requests share:
// the box stays up until the last of overlapping requests has lowered the count. UI thread only.
namespace vqClassMgrWaiting {

// Counts one more waiter and shows the box when none is shown.
bool Show(cocos2d::ccColor3B textColor, cocos2d::ccColor3B backgroundColor);
// The same with white text on black.
void Show();
// Counts one waiter less and removes the box when none is left.
void Hide();
int Count();

}  // namespace vqClassMgrWaiting
