#pragma once

#include "features/classboard/vqMaskSprite.h"

#include <vector>

// Uncovers the picture through bars that open from their middle (mode 0: eight vertical bars, mode 1:
// six horizontal ones) or through a random dissolve (modes 2 and 3).
class vqBarsSprite : public vqMaskSprite {
public:
    // Takes the node's place with a random mode; null (the node untouched) when it cannot.
    static vqBarsSprite* create(cocos2d::CCSprite* node, float duration);
    static vqBarsSprite* create(cocos2d::CCSprite* node, float duration, int mode);

    bool Step() override;
    int GetBarCount() const { return m_nBarCount; }

private:
    vqBarsSprite(float duration, int mode);
    void ShufflePositions();
    // Spreads the amount over the levels from the bar's middle outwards; false when nothing opened.
    bool FillLevels(int levelCount, float share);
    // The alpha of a place in a bar of the given width, made of the levels mirrored around its middle.
    int BarAlpha(int place, int width, int levelCount) const;
    bool StepVerticalBars(float share);
    bool StepHorizontalBars(float share);
    bool StepDissolve(float share);

    int m_nBarCount;
    // Alpha levels of a bar's places (bar modes) or the shuffled mask positions (dissolve).
    std::vector<int> m_work;
};
