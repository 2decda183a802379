#pragma once

#include "engine/core/CCLayerColor.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

// The countdown's clock face: the remaining minutes and seconds with their words, a bar and a message
// telling the status, red while running. It follows the countdown's news (event 1068).
class CCountDownLayer : public cocos2d::CCLayerColor {
public:
    static constexpr int kRunningColourR = 247;
    static CCountDownLayer* create();
    ~CCountDownLayer() override;

    // Makes the labels for the layer's size, then shows the countdown as it is.
    void BuildLabels();
    void Refresh();

    cocos2d::CCLabelTTF* GetMinutes() const { return m_pMinutes; }
    cocos2d::CCLabelTTF* GetMessage() const { return m_pMessage; }
    // The bar on show: bar2 while running, else bar1.
    cocos2d::CCSprite* GetShownBar() const;
    cocos2d::CCSprite* GetRunningBar() const { return m_pRunningBar; }

private:
    void OnGlobal(int id, void* p1, void* p2, void* userData);
    void Layout();
    void MakeLabels();
    float BarHeight() const;
    float BlockHeight() const;

    float m_fDigitSize = 0;
    cocos2d::CCLabelTTF* m_pMinutes = nullptr;
    cocos2d::CCLabelTTF* m_pMinuteWord = nullptr;
    cocos2d::CCLabelTTF* m_pSeconds = nullptr;
    cocos2d::CCLabelTTF* m_pSecondWord = nullptr;
    cocos2d::CCLabelTTF* m_pMessage = nullptr;
    cocos2d::CCSprite* m_pIdleBar = nullptr;     // retained
    cocos2d::CCSprite* m_pRunningBar = nullptr;  // retained
    bool m_bListening = false;
};
