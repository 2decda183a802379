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
    const CCSize bandSize(box.width, 0.425f * box.height);
    const float side = 0.66176f * bandSize.height;
    m_band = createBand(bandSize, ccc3(255, 255, 255));
    place(m_band, CCPointZero, CCPoint(0, 0.575f * box.height));
    if (m_band) {
        const float low = (bandSize.height - side) / 2;
        place(createImage(item->middleImage, false, CCSize(side, side)), CCPointZero, CCPoint(side / 6, low), m_band);
        place(createTextBlock(item->content, ccc3(255, 255, 255), CCSize(box.width - 4 * side / 3 - 80, side)),
              CCPointZero, CCPoint(4 * side / 3, low), m_band);
    }
    m_mainMedia = createImage(item->mainImage, true, CCSize(box.width, 0.575f * box.height));
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(box.width / 2, 0.2875f * box.height));
    return true;
}

}  // namespace AD
