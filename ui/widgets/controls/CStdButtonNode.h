#pragma once

#include "engine/core/CCLayer.h"

#include <string>

// The style numbers of the four button states (1 normal, 2 selected, 3 not selected, 4 disabled); a
// style of 0 draws nothing.
struct CStdButtonStateStyle {
    int styles[4] = {1, 1, 1, 1};
    int ForState(int state) const { return state >= 1 && state <= 4 ? styles[state - 1] : 0; }
};

// The title's size on a stock button, in design units.
constexpr float kStdButtonTitleSize = 48;

// One face of the stock button family "images/btn/<width>_<style>.png": 90 units high with a centred
// kStdButtonTitleSize title that wraps inside the button, all times the scale (the design scale for 0 or
// below).
cocos2d::CCNode* MakeStdButtonNode(int width, const char* title, const cocos2d::ccColor3B& textColour,
                                   int style, float scale);

// A stock button with a kind and a state: push buttons (kinds 1 and 4) keep their state, a toggle
// (kind 2) flips between selected (2) and not selected (3), a radio choice (kind 3) is selected by a
// tap and left only where deselecting is allowed. The shown state differs from the state while pressed.
class CStdButtonNode : public cocos2d::CCLayer {
public:
    enum Kind { kPush = 1, kToggle = 2, kRadio = 3, kFixed = 4 };
    enum State { kNormal = 1, kSelected = 2, kUnselected = 3, kDisabled = 4 };
    static constexpr int kStyles = 5;

    CREATE_FUNC(CStdButtonNode);

    // False for a kind or state outside 1-4 or without styles (not owned).
    virtual bool Init(int kind, int width, int state, const char* title, const CStdButtonStateStyle* styles,
                      void* value);
    // Remakes the face of the shown state; false when it has no style.
    virtual bool Refresh();
    void SetTextColors(const cocos2d::ccColor3B colours[kStyles]);
    cocos2d::ccColor3B GetTextColor(int style) const;
    void OnTouch(int phase);

    float scale = 1;
    int kind = kPush;
    int width = 0;
    int state = kNormal;
    std::string title;
    void* value = nullptr;
    bool allowDeselect = false;
    cocos2d::ccColor3B textColors[kStyles] = {};
    const CStdButtonStateStyle* styleTable = nullptr;
    int shownState = kNormal;
};
