/*
 * Centres one picture in the node's box. Initialisation fails when the base does, the item names
 * no main image or the picture cannot be made, so success means there is a picture.
 */
#include "features/ads/vqADImage.h"

#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace AD {

vqADImage::vqADImage() : vqadNodeImp(-1) {}

bool vqADImage::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style) || item->mainImage.empty())
        return false;
    const CCSize box = size();
    m_mainMedia = createImage(item->mainImage, true, box);
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(box.width / 2, box.height / 2));
    return m_mainMedia != nullptr;
}

}  // namespace AD
