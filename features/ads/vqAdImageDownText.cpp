/*
 * Lays out an ad as a picture above a line of text, with the logo's width kept free at the left of
 * the text. The text is built and measured first, because the picture takes the height it leaves.
 */
#include "features/ads/vqAdImageDownText.h"

#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace AD {

vqAdImageDownText::vqAdImageDownText() : vqadNodeImp(5) {}

bool vqAdImageDownText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item,
                                     const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    const float logoWidth = getLogoWidth();
    // The text may use a quarter of the height, less the bottom margin.
    CLCLayout* text = createTextBlock(item->content, ccc3(255, 255, 255),
                                      CCSize(box.width - m_left - m_right - logoWidth, 0.25f * box.height - m_bottom));
    const float textHeight = sizeOf(text, CCSizeZero).height;
    place(text, CCPoint(0, 1), CCPoint(logoWidth + m_left, textHeight));
    // In a box 200 high with text 40 high, the picture gets 160 and its centre lies at 40 + 80 =
    // 120.
    m_mainMedia = createImage(item->mainImage, true, CCSize(box.width, box.height - textHeight));
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(box.width / 2, textHeight + (box.height - textHeight) / 2));
    return true;
}

}  // namespace AD
