#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCTouch;
}

// Touch state shared by every touch layer (UI thread only).

// The touch some layer gave to one of its nodes or widgets; no other layer hits nodes with it.
extern cocos2d::CCTouch* g_claimedTouch;
// World location of the latest touch event any colour touch layer saw.
extern cocos2d::CCPoint g_lastTouchLocation;
// While enabled, touches outside the area (world space) hit no node or widget of any touch layer.
extern bool g_touchAreaEnabled;
extern cocos2d::CCRect g_touchArea;

// A tap turns into a drag once the touch is 1/16 inch from where it began (1/2 inch on a device that
// reports under 100 DPI); the distance counts in screen pixels (the GL view's scale) over the device DPI.
bool PassedMoveThreshold(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to);
