#include "features/ads/vqADImageDownImageText.h"

#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace AD {

vqADImageDownImageText::vqADImageDownImageText() : vqadNodeImp(8) {}

bool vqADImageDownImageText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item,
                                          const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    const CCSize bandSize(box.width, 0.425f * box.height);
    const float side = 0.66176f * bandSize.height;
    const float logoWidth = getLogoWidth();
    const CCSize textBox(box.width - logoWidth - 4 * side / 3, side);
    m_band = createBand(bandSize, ccc3(255, 255, 255));
    place(m_band, CCPointZero, CCPointZero);
    if (m_band) {
        const float low = (bandSize.height - side) / 2;
        CLCImage* thumbnail = createImage(item->middleImage, false, CCSize(side, side));
        place(thumbnail, CCPointZero, CCPoint(logoWidth + side / 6 + textBox.width, low), m_band);
        place(createTextBlock(item->content, ccc3(255, 255, 255), textBox), CCPoint(0, 1),
              CCPoint(logoWidth, low + side), m_band);
    }
    m_mainMedia = createImage(item->mainImage, true, CCSize(box.width, 0.575f * box.height));
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(box.width / 2, 0.425f * box.height + 0.2875f * box.height));
    return true;
}

}  // namespace AD
