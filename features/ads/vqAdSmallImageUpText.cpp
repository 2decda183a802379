/*
 * Sets a clamped text block over three small pictures in equal columns. The columns come from the
 * box and its margins, or from the style's own cells when it has them. initWithItem builds the
 * parts and ends in relayout, which centres the group and, for cells, overwrites the margins and
 * column values.
 */
#include "features/ads/vqAdSmallImageUpText.h"

#include "features/ads/vqADViewItemInfo.h"

#include <algorithm>

using namespace cocos2d;

namespace AD {

vqAdSmallImageUpText::vqAdSmallImageUpText() : vqadNodeImp(6) {}

bool vqAdSmallImageUpText::initWithItem(vqADViewNode* viewNode, vqADViewItemInfo* item,
                                        const vqADNodeStyle* style) {
    if (!vqadNodeImp::initWithItem(viewNode, item, style))
        return false;
    const CCSize box = size();
    CCSize textSize;
    m_text = createClampedTextBlock(item->content, &textSize, style ? style->givenFontSize() : nullptr,
                                    style ? style->givenFontWeight() : nullptr,
                                    CCSize(box.width - m_left - m_right, 0.25f * box.height));
    place(m_text, CCPoint(0, 1), CCPoint(m_left, box.height - m_top));
    m_column = std::max((box.width - (m_left + m_right + 2 * m_columnGap)) / 3, 0.0f);
    // Cells fix the picture size exactly, so fitting to the zone's proportions is switched off for
    // them.
    const bool cells = style && style->hasContent3;
    const CCSize picture = cells ? NonNegative(style->content3.image[0].w, style->content3.image[0].h)
                                 : NonNegative(m_column, box.height - sizeOf(m_text, CCSizeZero).height - m_bottom);
    createSmallPictures(m_pictures, picture, !cells);
    relayout();
    return true;
}

void vqAdSmallImageUpText::relayout() {
    const CCSize box = size();
    const float textHeight = sizeOf(m_text, CCSizeZero).height;
    const CCSize first = sizeOf(m_pictures[0], CCSizeZero);
    // Box 100 high, first picture 50, text 20: low is 15, the text hangs from 85 and the pictures
    // are centred at 40.
    const float low = (box.height - (first.height + textHeight)) / 2;
    if (m_text)
        m_text->setPosition(CCPoint((m_column - first.width) / 2 + m_left, box.height - low));
    if (m_style && m_style->hasContent3) {
        const vqADNodeStyle::Box* cells = m_style->content3.image;
        m_left = m_right = cells[0].x;
        m_column = cells[0].w;
        // Cells at x 10 and 105, the first 90 wide, leave a gap of 5.
        m_columnGap = cells[1].x - (cells[0].x + cells[0].w);
        if (m_columnGap < 0)
            m_columnGap = 5;
    }
    placeInColumns(m_pictures, m_left, m_column, m_columnGap, low + first.height / 2);
}

bool vqAdSmallImageUpText::addLogo(float width, float height, const CCPoint& position) {
    // createNode passes a zero position for stretched zones, so the left margin is put back here.
    return vqadNodeImp::addLogo(width, height, isStretch() ? CCPoint(m_left, 0) : position);
}

}  // namespace AD
