#pragma once

#include "features/classboard/vqMaskSprite.h"

// Uncovers the picture behind a soft edge that sweeps across it: mode 0 left to right, 1 top to
// bottom, 2 right to left, 3 bottom to top.
class vqFadeinSprite : public vqMaskSprite {
public:
    // Takes the node's place with a random sweep; null (the node untouched) when it cannot.
    static vqFadeinSprite* create(cocos2d::CCSprite* node, float duration);
    static vqFadeinSprite* create(cocos2d::CCSprite* node, float duration, int mode);

    bool Step() override;

private:
    using vqMaskSprite::vqMaskSprite;
    void SweepColumns(int extent);
    void SweepRows(int extent);
};
