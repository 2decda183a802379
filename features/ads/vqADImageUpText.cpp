/*
 * Gives the lower three quarters to the picture and the top quarter to the text. Only a failed
 * base initialisation makes it return false.
 */
#include "features/ads/vqADImageUpText.h"

#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace AD {

vqADImageUpText::vqADImageUpText() : vqadNodeImp(4) {}

bool vqADImageUpText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    m_mainMedia = createImage(item->mainImage, true, CCSize(box.width, 0.75f * box.height));
    // At height 400 the picture's area is 300 tall, centred at 150; the text hangs from 400.
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(box.width / 2, 0.375f * box.height));
    CLCLayout* text =
        createTextBlock(item->content, ccc3(255, 255, 255), CCSize(box.width - m_left - m_right, 0.25f * box.height));
    place(text, CCPoint(0, 1), CCPoint(m_left, box.height));
    return true;
}

}  // namespace AD
