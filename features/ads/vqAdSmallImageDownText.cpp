/*
 * Sets three small pictures in equal columns over a clamped text block. initWithItem builds the
 * parts once and ends in relayout, which only moves them by the sizes they ended up with. A part
 * that could not be made stays null and counts as zero size.
 */
#include "features/ads/vqAdSmallImageDownText.h"

#include "features/ads/vqADViewItemInfo.h"

#include <algorithm>

using namespace cocos2d;

namespace AD {

vqAdSmallImageDownText::vqAdSmallImageDownText() : vqadNodeImp(7) {}

bool vqAdSmallImageDownText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item,
                                          const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    // The text stays clear of the logo at the bottom.
    if (hasLogo())
        m_bottom = getLogoHeight();
    CCSize textSize;
    m_text = createClampedTextBlock(item->content, &textSize, style ? style->givenFontSize() : nullptr, nullptr,
                                    CCSize(box.width - m_left - m_right, 0.25f * box.height));
    const float textHeight = sizeOf(m_text, CCSizeZero).height;
    place(m_text, CCPoint(0, 1), CCPoint(m_left, m_bottom + textHeight));
    // A box 330 wide with margins of 10 and gaps of 5 gives columns of (330 - 30) / 3 = 100; a box
    // too narrow gives 0.
    m_column = std::max((box.width - (m_left + m_right + 2 * m_columnGap)) / 3, 0.0f);
    createSmallPictures(m_pictures, NonNegative(m_column, box.height - textHeight - m_bottom), true);
    relayout();
    return true;
}

void vqAdSmallImageDownText::relayout() {
    const CCSize box = size();
    const float textHeight = sizeOf(m_text, CCSizeZero).height;
    // Box 100 high, first picture 50, text 20, m_bottom 10: low is 20, the text's top is at 40,
    // and the pictures, centred at 65, start right there.
    const CCSize first = sizeOf(m_pictures[0], CCSizeZero);
    // The group is centred above the bottom margin, so the text keeps clear of the logo.
    const float low = (box.height - (first.height + textHeight + m_bottom)) / 2 + m_bottom;
    if (m_text)
        m_text->setPosition(CCPoint((m_column - first.width) / 2 + m_left, low + textHeight));
    placeInColumns(m_pictures, m_left, m_column, m_columnGap,
                   (box.height - textHeight - m_bottom) / 2 + textHeight + m_bottom);
}

}  // namespace AD
