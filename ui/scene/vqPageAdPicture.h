#pragma once

#include "ui/layers/CTouchLayerColor.h"

class CEasyScene;

// The floating advertisement picture of a page: a tap on it runs the ad item's click.
class vqPageAdPicture : public CTouchLayerColor {
public:
    static constexpr int kPriority = -1000;

    // Null when the picture cannot be loaded.
    static vqPageAdPicture* create(const char* picture, cocos2d::CCSize size, CEasyScene* screen);
    void OnTap(cocos2d::CCNode* node, int phase);

    // Where the picture's centre goes in a parent of that size for a placement type (0 top-left, 1 top,
    // 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, any other left), moved right by
    // x and down by y.
    static cocos2d::CCPoint Centre(int type, float x, float y, const cocos2d::CCSize& parent);

private:
    CEasyScene* m_pScreen = nullptr;
};
