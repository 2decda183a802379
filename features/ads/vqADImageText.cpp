/*
 * Sets a picture at the left and the text beside it, both centred vertically. A host style
 * replaces the margins only after the text width is worked out, so that order must stay.
 */
#include "features/ads/vqADImageText.h"

#include "features/ads/vqADViewItemInfo.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace AD {

vqADImageText::vqADImageText() : vqadNodeImp(2) {
    m_left = 38.5f;
}

bool vqADImageText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item, const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    const CCSize asked(0.371f * box.width, 0.737f * box.height);
    // For a width of 1000 this leaves 552 less m_right: 371 goes to the picture and 77 to two left
    // margins.
    m_mainMedia = createImage(item->mainImage, true, asked);
    // The host's margins move the picture; the text keeps the width the standard margins leave it.
    const float textWidth = box.width - asked.width - m_extraIndent - 2 * m_left - m_right;
    if (style) {
        m_left = style->imageMarginLeft;
        m_extraIndent = 0;
        m_textGap = style->imageTextGap;
    }
    // The text starts after the width the picture really got, which may differ from the one asked
    // for.
    const float pictureWidth = sizeOf(m_mainMedia, CCSizeZero).width;
    place(m_mainMedia, CCPoint(0.5f, 0.5f), CCPoint(m_left + m_extraIndent + pictureWidth / 2, box.height / 2));
    CLCLayout* text = createTextBlock(item->content, ccc3(255, 255, 255), CCSize(textWidth, 0.9f * box.height));
    const float textHeight = sizeOf(text, CCSizeZero).height;
    place(text, CCPointZero,
          CCPoint(pictureWidth + m_left + m_extraIndent + m_textGap, (box.height - textHeight) / 2));
    return true;
}

// The caller's position is ignored: the logo is pinned to the bottom right corner, m_right from
// the edge.
bool vqADImageText::addLogo(float width, float height, const CCPoint&) {
    if (!vqadNodeImp::addLogo(width, height, CCPointZero))
        return false;
    m_logo->setAnchorPoint(CCPoint(1, 0));
    m_logo->setPosition(CCPoint(size().width - m_right, 0));
    return true;
}

}  // namespace AD
