#pragma once

#include "ui/widgets/popups/CNodeSelect.h"

#include <string>

// A node pop-up whose rows are text labels, all as wide as the widest unless keepSizes is set. Nickname
// codes in the texts show the names.
class CLabelSelect : public CNodeSelect {
public:
    static CLabelSelect* create();
    bool init() override;

    // "@key" texts come from the resource table; an empty or null text gives false.
    bool AddLabel(const char* text, int userData);
    bool Show(cocos2d::CCNode* anchor, cocos2d::ccColor3B bgColor, cocos2d::GLubyte opacity) override;

    bool keepSizes = false;
    cocos2d::ccColor3B labelColor{255, 255, 255};
    std::string fontName = "宋体";
    float fontSize = 35;
    float verticalMargin = 20;
    float horizontalMargin = 35;
};
