#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}

// A column of command buttons beside the book. A tap fires 2000 with the command id (an int cast into
// p1); a toggle shows its state without the bar closing anything.
class CBookSideBar : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kEventCommand = 2000;
    struct Item {
        int command;
        const char* text;  // a text-table key
        bool toggle;
    };

    static CBookSideBar* create(const std::vector<Item>& items, float width, float height);
    void SetToggle(int command, bool on);
    // The button's name, a text-table key.
    void SetText(int command, const char* text);
    bool IsToggleOn(int command) const;
    cocos2d::CCNode* ButtonOf(int command) const;

private:
    CBookSideBar() = default;
    bool Build(const std::vector<Item>& items, float width, float height);
    void OnButton(cocos2d::CCNode* node, int phase);

    struct Button {
        int command;
        bool toggle;
        bool on;
        cocos2d::CCNode* node;
        cocos2d::CCLabelTTF* label;
    };
    void FitLabel(cocos2d::CCLabelTTF* label) const;
    std::vector<Button> m_buttons;
};
