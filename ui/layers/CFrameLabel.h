#pragma once

#include "engine/core/CCLabelTTF.h"
#include "ui/layers/CCLayerRound.h"

// A wrapped text in a filled rounded frame bordered in the text's colour.
class CFrameLabel : public CCLayerRound {
public:
    CREATE_FUNC(CFrameLabel);

    // margin 0 means 16 x design scale; the text wraps within width less both margins.
    bool InitWithText(const char* text, cocos2d::ccColor3B frameColor, cocos2d::ccColor3B textColor,
                      float margin, float fontSize, float width);
    // The label follows the frame, less the margins.
    void setContentSize(const cocos2d::CCSize& size) override;
    cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

private:
    float m_fMargin = 0;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;  // a child
};
