#pragma once

#include "features/ads/vqADVideo.h"

namespace AD {

// A band of text and thumbnail above the video.
class vqADVideoUpImageText : public vqADVideo {
public:
    vqADVideoUpImageText();
    bool initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) override;
};

}  // namespace AD
