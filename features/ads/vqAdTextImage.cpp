/*
 * Splits the box between a text block and the main picture, both centred vertically, with widths
 * taken from one shared area.
 */
#include "features/ads/vqAdTextImage.h"

#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace AD {

vqAdTextImage::vqAdTextImage() : vqadNodeImp(3) {
    m_left = 30;
}

bool vqAdTextImage::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    // A box 575 wide with m_right at 0 leaves an area of 500: 185.5 for the picture and 314.5 for
    // the text.
    const float area = box.width - m_pictureGap - 2 * m_left - m_right;
    const CCSize asked(0.371f * area, 0.737f * box.height);
    const float textWidth = area - asked.width;
    CLCLayout* text = createTextBlock(item->content, ccc3(255, 255, 255), CCSize(textWidth, 0.85f * box.height));
    place(text, CCPointZero, CCPoint(m_left, (box.height - sizeOf(text, CCSizeZero).height) / 2));
    m_mainMedia = createImage(item->mainImage, true, asked);
    // The second m_left is the space between text and picture; a picture shrunk by createImage
    // stays centred in its share.
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(2 * m_left + textWidth + asked.width / 2, box.height / 2));
    return true;
}

}  // namespace AD
