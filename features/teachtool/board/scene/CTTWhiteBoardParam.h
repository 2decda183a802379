#pragma once

#include "engine/core/CCObject.h"

#include <vector>

namespace cocos2d {
class CCNode;
}

// What a screen hands to the whiteboard it opens in picture mode, published as "whiteboard_param" while
// the whiteboard is made: each picture becomes the fixed background of a board of its own.
class CTTWhiteBoardParam : public cocos2d::CCObject {
public:
    static CTTWhiteBoardParam* create();
    ~CTTWhiteBoardParam() override;
    void AddPicture(cocos2d::CCNode* picture);
    const std::vector<cocos2d::CCNode*>& GetPictures() const { return m_pictures; }
    // The scale that fits the picture into the area times the ratio; 1 for a ratio of 0.01 or less.
    float FitScale(const cocos2d::CCNode* picture, float areaWidth, float areaHeight) const;

    float fitRatio = 0;
    bool selectPen = false;

private:
    std::vector<cocos2d::CCNode*> m_pictures;  // retained
};
