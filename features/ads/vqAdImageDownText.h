#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// The picture on top, the text in a band below it, beside the logo.
class vqAdImageDownText : public vqadNodeImp {
public:
    vqAdImageDownText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
};

}  // namespace AD
