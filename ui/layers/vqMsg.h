#pragma once

#include "engine/core/CCLabelTTF.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CCLayerRound.h"

class CProgressNode;

// A centred label in "宋体", bold weight; a text wider than 85% of the running scene wraps to that width.
cocos2d::CCLabelTTF* CreateSceneFittedLabel(const char* text, int fontSize);

// A modal message box over a dimmed screen: a title, a text, up to four buttons and an optional progress
// bar. It fires the chosen button's id (1000 OK, 1001 cancel, 1002 back, 1003 continue; 1 for a box
// without buttons tapped outside) when it closes.
class vqMsg : public CCLayerRound, public CVQEvent {
public:
    static constexpr int kMaxButtons = 4;
    static constexpr int kNoButtonId = 1;

    CREATE_FUNC(vqMsg);
    vqMsg();

    // Texts beginning with "@" are keys (the title in RscStrings, the text in MsgStrings); null leaves a
    // label out. progressPercent below 0 shows no bar. The box is not retained for the caller.
    static vqMsg* show(const char* title, const char* text, int flags, cocos2d::CCObject* target,
                       SEL_EventHandler callback, int progressPercent);
    // After storing a new progressPercent.
    void UpdateProgressBar();
    // Closes as if cancel were pressed (the pressed button, or 1, without a cancel button).
    void CloseAsCancel();

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    bool keepsEveryTouch() const override { return m_bSwallow; }

    int GetButtonCount() const { return m_nButtonCount; }
    // Box coordinates of a button's hit area: left, bottom, right, top.
    cocos2d::CCRect GetButtonRect(int index) const;
    int GetLineCount() const { return m_nLineCount; }
    const cocos2d::CCPoint* GetLine(int index) const { return m_lines[index]; }
    CProgressNode* GetProgressBar() const { return m_pProgressBar; }

    int progressPercent = -1;

protected:
    void BeforeDrawShape() override;
    void AfterDrawShape() override;

private:
    struct Button {
        cocos2d::CCLabelTTF* caption = nullptr;
        int kind = 0;
        int id = 0;
        cocos2d::CCPoint underlineLeft, underlineRight;
    };

    void SetTitle(const char* title);
    void SetText(const char* text);
    void AddButton(int kind, int id, const char* captionKey);
    void Layout();
    int HitTest(cocos2d::CCTouch* touch);
    void Press(int index);
    void Close();

    int m_nTitleFontSize = 64;
    int m_nTextFontSize = 48;
    int m_nButtonFontSize = 64;
    cocos2d::CCLabelTTF* m_pTitle = nullptr;
    cocos2d::CCLabelTTF* m_pText = nullptr;
    cocos2d::ccColor3B m_panelColor{246, 246, 246};
    cocos2d::ccColor3B m_titleColor{0, 0, 0};
    cocos2d::ccColor3B m_textColor{0, 0, 0};
    cocos2d::ccColor3B m_lineColor{185, 185, 185};
    int m_nLineCount = 0;
    cocos2d::CCPoint m_lines[kMaxButtons][2];
    int m_nProgressHeight = 48;
    CProgressNode* m_pProgressBar = nullptr;
    int m_nButtonCount = 0;
    int m_nPressed = -1;
    Button m_buttons[kMaxButtons];
    cocos2d::ccColor3B m_buttonColor{0, 160, 233};
    cocos2d::ccColor3B m_pressedColor{0, 130, 190};
    float m_fVerticalGap = 50;
    float m_fHorizontalGap = 40;
    float m_fButtonSlotWidth = 128;
    bool m_bSpreadButtons = true;
    cocos2d::CCRect m_screenRect;
};
