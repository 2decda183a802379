#pragma once

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayer.h"

// A dialog centred over a full-screen dimming mask: the standard layout (title, text and a row of
// framed buttons on a stretchable rounded background), or content that its owner places on a
// background picture in the picture's own pixel coordinates.
//
// Events: a standard button's id (1000 OK, 1001 cancel, 1002 back, 1003 continue; p1 the dialog), 2000
// for a placed button (p1 the dialog, p2 its id), 2001 for a tap outside (p1 the dialog). The dialog
// closes when the handler answers true; an unhandled tap outside closes it only with closeOnOutsideTap.
class vqDlgBox : public CTouchLayer, public CVQEvent {
public:
    enum { kBoldTitle = 0x10 };
    enum { kPlacedButtonEvent = 2000, kOutsideTapEvent = 2001 };

    CREATE_FUNC(vqDlgBox);

    // Texts beginning with "@" are RscStrings keys. Null when it cannot be built.
    static vqDlgBox* show(const char* title, const char* text, int flags, cocos2d::CCObject* target,
                          SEL_EventHandler handler);

    virtual bool Build(const char* title, const char* text, int flags, cocos2d::CCObject* target,
                       SEL_EventHandler handler);
    virtual bool SetBackgroundImage(const char* path, int maskOpacity, float scale);
    virtual bool SetBackgroundNode(cocos2d::CCNode* background, int maskOpacity, float scale);
    virtual void SetBackgroundNinePatch(cocos2d::CCSize size, const char* path, int maskOpacity);
    void Close();

    // Owner-placed content, in background pixels times the background scale; each gets anchor (0,0).
    cocos2d::CCNode* AddButtonNode(float x, float y, cocos2d::CCNode* node, int id);
    cocos2d::CCNode* AddCenteredNode(float y, cocos2d::CCNode* node);
    cocos2d::CCLabelTTF* AddCenteredLabel(const char* text, float y, float fontSize,
                                          cocos2d::ccColor3B color);
    cocos2d::CCLabelTTF* AddWrappedLabel(const char* text, float fontSize, cocos2d::ccColor3B color, float x,
                                         float y);
    void AddColourBar(float y, float width, float height, cocos2d::ccColor3B color);

    cocos2d::CCLayerColor* GetMask() const { return m_pMask; }
    bool IsShown() const { return m_pMask && m_pMask->getParent(); }
    // Its mask takes every tap outside the dialog.
    bool keepsEveryTouch() const override { return IsShown(); }
    // The standard buttons, in row order.
    const std::vector<cocos2d::CCNode*>& GetButtons() const { return m_buttons; }

    bool closeOnOutsideTap = false;

private:
    void OnMaskTap(cocos2d::CCNode* node, int phase);
    void OnPlacedButtonTap(cocos2d::CCNode* node, int phase);
    void OnStandardButtonTap(cocos2d::CCNode* node, int phase);
    void Answer(int id, void* p2);
    cocos2d::CCNode* MakeButton(const char* captionKey, int id, float fontSize);

    cocos2d::CCLayerColor* m_pMask = nullptr;  // the dialog's parent once shown
    float m_fBackgroundScale = 1;
    bool m_bScaleOnPress = false;
    std::vector<cocos2d::CCNode*> m_buttons;
};
