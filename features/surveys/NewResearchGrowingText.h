#pragma once

#include <string>

class CLCBase;
class CLCText;
namespace cocos2d {
class CCNode;
}

// The label shows the text on as many lines as it needs; the row grows by what the label grew, and so
// does the box, whose picture stays centred. Returns the growth.
float SetGrowingText(CLCBase* row, CLCText* label, const std::string& value, CLCBase* box = nullptr,
                     cocos2d::CCNode* picture = nullptr);
