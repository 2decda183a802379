#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

namespace cocos2d {
class CCArray;
}

// One title of an underline tab menu.
class CUnderBarMenuItem : public cocos2d::CCObject {
public:
    static CUnderBarMenuItem* create(const char* text, int value);

    std::string text;
    int value = 0;
};

// A row of titles spread across the control's width: the selected one black over a coloured bar, the
// others grey. A tap on another title fires 2001 (this, the index as an int); when the selection is still
// not that title afterwards it moves there and 2002 follows; then the row is built again.
class CLCUnderBarMenu : public CLCBase {
public:
    enum Event { kEventTapped = 2001, kEventSelected = 2002 };

    CREATE_FUNC(CLCUnderBarMenu);
    CLCUnderBarMenu();
    ~CLCUnderBarMenu() override;

    // "@key" is looked up in "RscStrings"; null gives "". Always true.
    bool AddItem(const char* text, int value);
    bool BuildContent() override;
    void OnTitleTouch(cocos2d::CCNode* node, int phase);

    int GetItemCount() const;
    CUnderBarMenuItem* GetItem(int index) const;
    // The title nodes of the last build, in item order.
    cocos2d::CCNode* GetTitleNode(int index) const;

    float height = 0;  // 0 (or below 0.001): twice the font size
    float fontSize = 35;
    cocos2d::ccColor3B selectedTextColor = {0, 0, 0};
    cocos2d::ccColor3B textColor = {113, 113, 113};
    cocos2d::ccColor3B underlineColor = {16, 140, 207};
    float underlineHeight = 4;
    int selectedIndex = 0;

private:
    float RowHeight() const;
    cocos2d::CCArray* items = nullptr;  // of CUnderBarMenuItem, retained
};
