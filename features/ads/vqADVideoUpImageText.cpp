/*
 * Builds layout 11: the common node setup, then the shared band code with the band on top.
 */
#include "features/ads/vqADVideoUpImageText.h"

namespace AD {

vqADVideoUpImageText::vqADVideoUpImageText() : vqADVideo(11) {}

bool vqADVideoUpImageText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    return vqadNodeImp::initWithItem(viewNode, item, style) && initWithBand(item, true);
}

}  // namespace AD
