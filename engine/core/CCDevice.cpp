/*
 * Rounds the shared view's dots per inch to the nearest integer.
 */
#include "engine/core/CCDevice.h"

#include "engine/core/CCEGLView.h"

#include <cmath>

namespace cocos2d {

int CCDevice::getDPI() { return static_cast<int>(std::lround(CCEGLView::sharedOpenGLView()->getDPI())); }

}  // namespace cocos2d
