#pragma once

#include "engine/core/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CWaveChart;

// The live display of a recording: a microphone until the first level arrives, then the level chart in
// its place, above the elapsed time ("mm:ss", changed only on whole seconds).
class CWaveLayer : public cocos2d::CCLayer {
public:
    static CWaveLayer* create(const cocos2d::CCSize& size);
    ~CWaveLayer() override;

    void Reset();
    void Update(float seconds, int level);

    CWaveChart* GetChart() const { return m_pChart; }
    cocos2d::CCSprite* GetMicrophone() const { return m_pMicrophone; }
    cocos2d::CCLabelTTF* GetTimeLabel() const { return m_pLabel; }

private:
    void ShowSecond(int second);
    void ReleaseParts();

    cocos2d::CCSprite* m_pMicrophone = nullptr;  // retained
    CWaveChart* m_pChart = nullptr;              // retained
    cocos2d::CCLabelTTF* m_pLabel = nullptr;     // retained
    int m_nShownSecond = 0;
};
