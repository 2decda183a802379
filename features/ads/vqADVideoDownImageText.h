#pragma once

#include "features/ads/vqADVideo.h"

namespace AD {

// The video above a band of text and thumbnail.
class vqADVideoDownImageText : public vqADVideo {
public:
    vqADVideoDownImageText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
};

}  // namespace AD
