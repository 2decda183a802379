#pragma once

#include "features/ads/vqadNodeImp.h"

namespace AD {

// The ad's picture alone, as large as the zone's proportion lets it be.
class vqADImage : public vqadNodeImp {
public:
    vqADImage();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
};

}  // namespace AD
