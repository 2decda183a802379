#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/layers/CTouchLayerColor.h"

#include <string>
#include <vector>

// A very small document: texts, user names, downloaded pictures and widgets flow into the current line
// from the top left; NewLine places them (inside a rounded frame when asked) and moves down. Touches go
// only to the widgets added to it. Survey screens show read-only answers with it.
class CEasyLayer : public CTouchLayerColor {
public:
    enum Alignment { kLeft = 0, kCentre = 1, kRight = 2 };
    enum FrameMode { kNoFrame = 0, kLineFrame = 2 };

    static CEasyLayer* create();
    ~CEasyLayer() override;

    virtual bool InitWithSize(const cocos2d::CCSize& size);
    bool AddText(const char* text, int alignment);
    bool AddUserName(int id, int kind);
    bool AddImage(const char* path, const cocos2d::CCSize& size);
    bool AddWidget(cocos2d::CCNode* widget);
    // gap 0 takes the line gap; frame mode 2 puts a rounded frame (outline, or filled) behind the line.
    void NewLine(float gap, int frameMode, bool filled);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCPoint cursor;
    float margin = 0;
    float lineGap = 0;
    float itemGap = 0;
    cocos2d::ccColor3B textColour{0, 0, 0};
    std::string fontName = "宋体";
    int fontSize = 0;
    cocos2d::ccColor3B frameColour{128, 128, 128};
    cocos2d::ccColor3B frameFillColour{255, 255, 255};

private:
    struct Pending {
        int kind;  // 0 a label, 1 a node
        cocos2d::CCNode* node;
    };
    void AddPending(int kind, cocos2d::CCNode* node);

    std::vector<Pending> m_pending;
    cocos2d::CCArray* m_pWidgets = nullptr;  // retained
    cocos2d::CCNode* m_pTouched = nullptr;
};
