#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>
#include <vector>

// One button of the drawn title bar: a picture or a text, and the id the bar reports for it.
class CNewCommonBtnInfo : public cocos2d::CCObject {
public:
    std::string picture;
    int id = 0;
    std::string text;
};

// A drawn title bar: a back icon at the left (id 2000), the title in the middle (id 2001, optionally
// with an arrow) and buttons at the right. A tap fires the item's id on the bar's event (p1 the bar,
// p2 the item).
class CNewCommonTitle : public CTouchLayerColor, public CVQEvent {
public:
    static constexpr int kIconId = 2000;
    static constexpr int kTitleId = 2001;

    CREATE_FUNC(CNewCommonTitle);
    CNewCommonTitle();
    ~CNewCommonTitle() override;

    // Texts beginning with "@" are RscStrings keys; width below 0.001 takes the window's width.
    bool Init(void*, const char* title, bool arrow, float width);
    bool AddButton(const char* picture, int id);
    void UpdateLayout();
    void OnItemTouch(cocos2d::CCNode* sender, int phase);

    void SetTitle(const char* title);
    void SetTextColor(cocos2d::ccColor3B color) { m_textColor = color; }
    void SetGradient(bool on, cocos2d::ccColor3B color) {
        m_bGradient = on;
        m_gradientColor = color;
    }

private:
    cocos2d::CCNode* MakeItem(cocos2d::CCNode* node, int id, bool scaleOnPress);

    bool m_bArrow = false;
    float m_fWidth = 0;
    std::string m_icon;
    std::string m_title;
    std::vector<CNewCommonBtnInfo*> m_buttons;  // retained
    cocos2d::ccColor3B m_textColor{255, 255, 255};
    bool m_bGradient = false;
    cocos2d::ccColor3B m_gradientColor{0, 0, 0};
    float m_fFontSize;
    float m_fItemHeight;
    float m_fMargin;
    float m_fGap;
};
