#pragma once

#include <functional>

namespace cocos2d {
class CCSprite;
class CCRect;
}  // namespace cocos2d

// The screen's pixels within area (null: the whole screen), cut to the screen, softened by two blur passes
// when asked, as a sprite of the captured size with nearest-pixel sampling; null when nothing could be read.
cocos2d::CCSprite* CaptureDesktop(const cocos2d::CCRect* area, bool soften);

// What capture reads with the program's window out of the way: a shown window that is not minimised is
// hidden first and shown again after, so the desktop behind it is read and not the program itself.
cocos2d::CCSprite* CaptureBehindProgramWindow(const std::function<cocos2d::CCSprite*()>& capture);
