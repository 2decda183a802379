/*
 * Lays out a bottom band, text left and thumbnail right, under a big picture.
 */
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
    float side = 0;
    m_band = addThumbnailBand(0, &side);
    const float logoWidth = getLogoWidth();
    // The thumbnail takes its side plus a sixth of it on both flanks. Width 600, logo 60 and side
    // 90 leave 420 for text; the thumbnail then spans 495 to 585.
    const CCSize textBox(box.width - logoWidth - 4 * side / 3, side);
    if (m_band) {
        const float low = (m_band->getContentSize().height - side) / 2;
        CLCImage* thumbnail = createImage(item->middleImage, false, CCSize(side, side));
        place(thumbnail, CCPointZero, CCPoint(logoWidth + side / 6 + textBox.width, low), m_band);
        place(createTextBlock(item->content, ccc3(255, 255, 255), textBox), CCPoint(0, 1),
              CCPoint(logoWidth, low + side), m_band);
    }
    // The band's share plus half of the remaining 0.575: 285 for a height of 400.
    addBigPicture(0.425f * box.height + 0.2875f * box.height);
    return true;
}

}  // namespace AD
