#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// The picture on the left, the text on its right.
class vqADImageText : public vqadNodeImp {
public:
    vqADImageText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
    bool addLogo(float width, float height, const cocos2d::CCPoint& position) override;

private:
    float m_extraIndent = 0;
    float m_textGap = 38.5f;
};

}  // namespace AD
