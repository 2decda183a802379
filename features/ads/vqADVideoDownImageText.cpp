/*
 * Builds layout 10: the common node setup, then the shared band code with the band under the
 * medium.
 */
#include "features/ads/vqADVideoDownImageText.h"

namespace AD {

vqADVideoDownImageText::vqADVideoDownImageText() : vqADVideo(10) {}

bool vqADVideoDownImageText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    return vqadNodeImp::initWithItem(viewNode, item, style) && initWithBand(item, false);
}

}  // namespace AD
