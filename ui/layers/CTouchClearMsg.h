#pragma once

#include "engine/core/CCLabelTTF.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CCLayerRectangle.h"

#include <string>

class CProgressNode;
namespace cocos2d::ui {
class Button;
}

// A framed message with up to four buttons (OK, continue, back, cancel) and an optional progress bar.
// It takes every touch while shown; without buttons any touch that ends closes it with event 1, else
// the pressed button's id (1000 OK, 1001 cancel, 1002 back, 1003 continue).
class CTouchClearMsg : public CCLayerRectangle, public CVQEvent {
public:
    enum { kOk = 0x1, kCancel = 0x2, kBack = 0x4, kContinue = 0x8, kProgress = 0x10 };

    CREATE_FUNC(CTouchClearMsg);
    bool init() override;

    // False for an empty text (or a missing key) and when a part cannot be made.
    bool ShowMsg(const char* text, cocos2d::ccColor3B textColor, cocos2d::ccColor3B bgColor, int buttons);
    // Does nothing without a progress bar.
    void SetProgress(int percent);
    // Replaces the shown text (a countdown); the box keeps its size.
    void SetText(const char* text);
    const char* GetText() const;
    void OnButton(cocos2d::CCObject* sender, int touchType);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::ui::Button* GetButton(int flag) const;
    CProgressNode* GetProgressBar() const { return m_pProgress; }

    // Titles and scale for the buttons of the next box that is built (consumed by it, used or not);
    // an empty title keeps the default caption.
    static std::string s_nextOkTitle, s_nextCancelTitle, s_nextBackTitle, s_nextContinueTitle;
    static float s_nextButtonScale;

private:
    bool Build(const char* text);
    void Close(int id);

    int m_nButtons = 0;
    int m_nFontSize = 0;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
    cocos2d::ccColor3B m_textColor{255, 255, 255};
    int m_nButtonCount = 0;
    cocos2d::ui::Button* m_pOk = nullptr;
    cocos2d::ui::Button* m_pContinue = nullptr;
    cocos2d::ui::Button* m_pBack = nullptr;
    cocos2d::ui::Button* m_pCancel = nullptr;
    cocos2d::ui::Button* m_pTouched = nullptr;
    CProgressNode* m_pProgress = nullptr;
};

void SetNextMsgOkText(const char* text);
void SetNextMsgCancelText(const char* text);

// A bordered box with buttons; the target (not retained) gets the answer. Null when it cannot be shown.
CTouchClearMsg* ShowTouchClearMsgBox(const char* text, int buttons, cocos2d::CCObject* target,
                                     SEL_EventHandler handler, cocos2d::ccColor3B textColor,
                                     cocos2d::ccColor3B bgColor);
// A box without buttons that any touch closes with event 1.
CTouchClearMsg* ShowTouchClearMsg(const char* text, cocos2d::ccColor3B textColor, cocos2d::ccColor3B bgColor,
                                  cocos2d::CCObject* target, SEL_EventHandler handler);
