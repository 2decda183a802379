#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

// One row of the "my courses" menu: an icon and its text on white; a tap fires kEventItemTouch.
class CMoocSelfMenuItem : public CLCBase {
public:
    CREATE_FUNC(CMoocSelfMenuItem);

    // "@key" texts are looked up; a width of 0 keeps the control's width. Always true.
    bool SetItem(float width, const char* text, const char* iconPath);
    bool BuildContent() override;
    void OnRowTouch(cocos2d::CCNode* node, int phase);

    std::string text;
    std::string icon;
};
