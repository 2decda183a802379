/*
 * Lays out a top band, thumbnail left and text right, over a big picture.
 */
#include "features/ads/vqADImageUpImageText.h"

#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace AD {

vqADImageUpImageText::vqADImageUpImageText() : vqadNodeImp(9) {}

bool vqADImageUpImageText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item,
                                        const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    float side = 0;
    m_band = addThumbnailBand(0.575f * box.height, &side);
    if (m_band) {
        const float low = (m_band->getContentSize().height - side) / 2;
        place(createImage(item->middleImage, false, CCSize(side, side)), CCPointZero, CCPoint(side / 6, low), m_band);
        // Width 600 and side 90 give text 400 wide, from 120 to 520; the fixed 80 stays free at
        // the right.
        place(createTextBlock(item->content, ccc3(255, 255, 255), CCSize(box.width - 4 * side / 3 - 80, side)),
              CCPointZero, CCPoint(4 * side / 3, low), m_band);
    }
    // Half of the 0.575 below the band: 115 for a height of 400.
    addBigPicture(0.2875f * box.height);
    return true;
}

}  // namespace AD
