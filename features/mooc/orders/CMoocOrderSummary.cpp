/*
 * Places two outlined boxes, order count and order sum, in one row. SetSummary stores the figures,
 * the width and a default gap; BuildContent formats the texts, has MakeBox size each box to its
 * content and then shares out the width left over.
 */
#include "features/mooc/orders/CMoocOrderSummary.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/mooc/detail/vqMoocTableRow.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CCLayerRectangle.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kOutline = {240, 132, 73};

}  // namespace

void CMoocOrderSummary::SetSummary(int orderCount, float orderSum, float width) {
    count = orderCount;
    sum = orderSum;
    if (gap <= 0)
        gap = 20 * GetScreenStateServices().GetDesignScale();
    if (width > 0)
        SetLayoutWidth(width);
}

// Padding is 0.7 of the gap, so 14 for a gap of 20. A text of 100 x 40 with a square icon scales
// the icon to 36 x 36; the box becomes 100 + 36 + 42 = 178 wide and 40 + 28 = 68 high, and the
// text starts at 64.
CCNode* CMoocOrderSummary::MakeBox(const char* icon, const std::string& text) {
    const float p = 0.7f * gap;
    CCNode* label = vqMoocTableRow::Label(text, false);
    CCLayerRectangle* box = CCLayerRectangle::create();
    if (!label || !box)
        return nullptr;
    const CCSize textSize = label->getContentSize();
    CCSprite* picture = CCSprite::create(icon);
    float iconWidth = 0;
    float iconHeight = 0;
    if (picture && picture->getContentSize().height > 0) {
        picture->setScale(0.9f * textSize.height / picture->getContentSize().height);
        iconWidth = picture->getContentSize().width * picture->getScale();
        iconHeight = picture->getContentSize().height * picture->getScale();
    }
    const CCSize size(textSize.width + iconWidth + 3 * p, std::max(iconHeight, textSize.height) + 2 * p);
    box->setContentSize(size);
    box->setColor(ccWHITE);
    box->m_bFilled = true;
    box->m_bBordered = true;
    box->m_borderColor = kOutline;
    if (picture) {
        picture->setAnchorPoint(ccp(0, 0.5f));
        picture->setPosition(ccp(p, size.height / 2));
        box->addChild(picture);
    }
    label->setAnchorPoint(ccp(0, 0.5f));
    label->setPosition(ccp(p + iconWidth + p, size.height / 2));
    box->addChild(label);
    return box;
}

bool CMoocOrderSummary::BuildContent() {
    std::string countText;
    std::string sumText;
    FormatRscString(&countText, "@mooc_o_cnt", count);
    FormatRscString(&sumText, "@mooc_o_sum", static_cast<double>(sum));
    CCNode* countBox = MakeBox("ui/Mooc/ordercnt.png", countText);
    CCNode* sumBox = MakeBox("ui/Mooc/sum.png", sumText);
    if (!countBox || !sumBox)
        return false;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const CCSize a = countBox->getContentSize();
    const CCSize b = sumBox->getContentSize();
    const float height = std::max(a.height, b.height);
    // The free width is split into three equal spaces: left, between and right. In a row 700 wide,
    // boxes of 178 and 222 leave 300, so they start at 100 and 378. When the boxes need more than
    // the width, the space is 0 and they touch.
    const float space = std::max(0.0f, (width - a.width - b.width) / 3);
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(width, height));
    // Each box is centred on the taller one's height.
    countBox->setPosition(ccp(space, (height - a.height) / 2));
    sumBox->setPosition(ccp(2 * space + a.width, (height - b.height) / 2));
    row->addChild(countBox);
    row->addChild(sumBox);
    addChild(row);
    contentNode = row;
    return true;
}
