#pragma once

namespace cocos2d {
class CCSprite;
class CCRect;
}  // namespace cocos2d

// The screen's pixels within area (null: the whole screen), cut to the screen, softened by two blur passes
// when asked, as a sprite of the captured size with nearest-pixel sampling; null when nothing could be read.
cocos2d::CCSprite* CaptureDesktop(const cocos2d::CCRect* area, bool soften);
