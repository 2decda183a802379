#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// The text on the left, the picture on its right.
class vqAdTextImage : public vqadNodeImp {
public:
    vqAdTextImage();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;

private:
    float m_pictureGap = 15;
};

}  // namespace AD
