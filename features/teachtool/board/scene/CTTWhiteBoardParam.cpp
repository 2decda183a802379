/*
 * Carries pictures and display options to a whiteboard, holding a reference to each picture from
 * AddPicture until its own destruction.
 */
#include "features/teachtool/board/scene/CTTWhiteBoardParam.h"

#include "engine/core/CCNode.h"

#include <algorithm>

CTTWhiteBoardParam* CTTWhiteBoardParam::create() {
    auto* param = new CTTWhiteBoardParam();
    param->autorelease();
    return param;
}

CTTWhiteBoardParam::~CTTWhiteBoardParam() {
    for (cocos2d::CCNode* picture : m_pictures)
        picture->release();
}

void CTTWhiteBoardParam::AddPicture(cocos2d::CCNode* picture) {
    if (!picture)
        return;
    picture->retain();
    m_pictures.push_back(picture);
}

float CTTWhiteBoardParam::FitScale(const cocos2d::CCNode* picture, float areaWidth, float areaHeight) const {
    const cocos2d::CCSize size = picture->getContentSize();
    if (fitRatio <= 0.01f || size.width <= 0 || size.height <= 0)
        return 1;
    // The smaller ratio wins so that both sides fit: a 2000 x 800 picture in a 1000 x 800 area at
    // ratio 0.9 gives min(0.45, 0.9) = 0.45.
    return std::min(areaWidth * fitRatio / size.width, areaHeight * fitRatio / size.height);
}
