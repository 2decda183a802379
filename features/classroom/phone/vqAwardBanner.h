#pragma once

#include <string>
#include <vector>

namespace cocos2d {
class CCLayer;
}

// The banner over the flower animation: a row of the shown students' avatars over the award's text,
// white with a dark shadow, sized by the width of the desktop's work area.
cocos2d::CCLayer* MakeAwardBanner(const std::vector<int>& shownIds, const std::string& text, float workWidth);
