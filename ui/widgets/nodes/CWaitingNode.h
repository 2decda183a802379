#pragma once

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"

namespace cocos2d::ui {
class Slider;
}

// The overlay of a transfer-bound node: a spinner, a progress bar and a percentage stacked from the bottom
// as the flags ask (bit 0 spinner, bit 1 bar, bit 2 percentage), or the failure mark. Created hidden.
class CWaitingNode : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(CWaitingNode);

    bool InitWithFlags(int flags, const cocos2d::CCSize& size);
    void ShowProgress();
    void ShowFailure();
    void SetPercent(int percent);

    cocos2d::CCSprite* GetSpinner() const { return m_pSpinner; }
    cocos2d::ui::Slider* GetBar() const { return m_pBar; }
    cocos2d::CCLabelTTF* GetPercentLabel() const { return m_pLabel; }
    cocos2d::CCSprite* GetFailureMark() const { return m_pFailure; }

private:
    void StackParts();

    int m_nFlags = 0;
    cocos2d::CCSprite* m_pSpinner = nullptr;
    cocos2d::ui::Slider* m_pBar = nullptr;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;
    cocos2d::CCSprite* m_pFailure = nullptr;
};
