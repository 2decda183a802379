#include "features/mooc/orders/CMoocOrderHeader.h"

#include "engine/core/CCLayer.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};

float TitleWidth(const char* key) {
    CCNode* label = CMoocOrderHeader::Label(GetRscString(key), kCCTextAlignmentLeft);
    return label ? label->getContentSize().width : 0;
}

}  // namespace

float CMoocOrderHeader::FontSize() {
    return 35 * GetScreenStateServices().GetFontScale();
}

CCNode* CMoocOrderHeader::Label(const std::string& text, int hAlign) {
    CVQLabelTTF* label =
        CVQLabelTTF::create(text.c_str(), kControlFont, FontSize(), CCSizeZero, static_cast<CCTextAlignment>(hAlign),
                            kCCVerticalTextAlignmentCenter, true, false, kControlFontWeight);
    if (label)
        label->setColor(kText);
    return label;
}

CMoocOrderHeader::Columns CMoocOrderHeader::ColumnsFor(float width, float gap) {
    Columns columns;
    columns.priceWidth = 2 * TitleWidth("@common_price");
    columns.priceX = width - columns.priceWidth;
    columns.nameWidth = 3 * TitleWidth("@common_username");
    columns.nameX = columns.priceX - gap - columns.nameWidth;
    columns.dateX = 0;
    columns.dateWidth = std::max(0.0f, columns.nameX - gap);
    return columns;
}

void CMoocOrderHeader::SetWidth(float width) {
    if (gap <= 0)
        gap = 20 * GetScreenStateServices().GetDesignScale();
    if (width > 0)
        SetLayoutWidth(width);
}

bool CMoocOrderHeader::BuildContent() {
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const Columns columns = ColumnsFor(width, gap);
    CCNode* date = Label(GetRscString("@common_date"), kCCTextAlignmentLeft);
    CCNode* name = Label(GetRscString("@common_username"), kCCTextAlignmentLeft);
    CCNode* price = Label(GetRscString("@common_price"), kCCTextAlignmentCenter);
    if (!date || !name || !price)
        return false;
    const float height = std::max({date->getContentSize().height, name->getContentSize().height,
                                   price->getContentSize().height});
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(width, height));
    date->setAnchorPoint(ccp(0, 0.5f));
    date->setPosition(ccp(columns.dateX, height / 2));
    name->setAnchorPoint(ccp(0, 0.5f));
    name->setPosition(ccp(columns.nameX, height / 2));
    price->setAnchorPoint(ccp(0.5f, 0.5f));
    price->setPosition(ccp(columns.priceX + columns.priceWidth / 2, height / 2));
    row->addChild(date);
    row->addChild(name);
    row->addChild(price);
    addChild(row);
    contentNode = row;
    return true;
}
