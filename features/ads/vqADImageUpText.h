#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// A band of text on top, the picture below it.
class vqADImageUpText : public vqadNodeImp {
public:
    vqADImageUpText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
};

}  // namespace AD
