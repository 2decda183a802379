#include "features/mooc/orders/CMoocOrderRec.h"

#include "base/vqDateTime.h"
#include "engine/core/CCLayerColor.h"
#include "features/mooc/orders/CMoocOrderHeader.h"
#include "features/mooc/records/CMoocOrderInfo.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqValueFormats.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

std::string KnownName(int userId, bool* stale) {
    return GetNameServices().GetDisplayName(userId, false, true, stale);
}

}  // namespace

std::string CMoocOrderRec::TimeText(int64_t time) {
    char buf[kVqDateTextSize] = {};
    vq_format_date_time(buf, &time, true);
    std::string text(buf);
    const size_t colon = text.rfind(':');
    return colon == std::string::npos ? text : text.substr(0, colon);
}

std::string CMoocOrderRec::PriceText(int cents) {
    return FormatNumber(static_cast<float>(static_cast<double>(cents) / 100.0));
}

void CMoocOrderRec::SetData(CMoocOrderInfo* info, float width, const ccColor3B& colour) {
    order.reset(info);
    background = colour;
    if (gap <= 0)
        gap = 20 * GetScreenStateServices().GetDesignScale();
    if (width > 0)
        SetLayoutWidth(width);
    if (!info)
        return;
    bool stale = false;
    buyerName = KnownName(info->buyer, &stale);
    if ((stale || buyerName.empty()) && info->buyer > 0)
        GetNameServices().FetchIdInfo(info->buyer, false, this, namefetched_selector(CMoocOrderRec::OnNameFetched),
                                      nullptr);
}

void CMoocOrderRec::OnNameFetched(int status, CCObject*) {
    if (status != 200 || !order)
        return;
    buyerName = KnownName(order->buyer, nullptr);
    if (built)
        Build();
}

bool CMoocOrderRec::BuildContent() {
    if (!order)
        return false;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const CMoocOrderHeader::Columns columns = CMoocOrderHeader::ColumnsFor(width, gap);
    CCNode* date = CMoocOrderHeader::Label(TimeText(order->time), kCCTextAlignmentLeft);
    CCNode* name = CMoocOrderHeader::Label(buyerName, kCCTextAlignmentLeft);
    CCNode* price = CMoocOrderHeader::Label(PriceText(order->price), kCCTextAlignmentCenter);
    if (!date || !name || !price)
        return false;
    const float height = std::max({date->getContentSize().height, name->getContentSize().height,
                                   price->getContentSize().height});
    CCLayerColor* row = CCLayerColor::create(ccc4(background.r, background.g, background.b, 255), width, height);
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
    AddTouchNode(row, this, touchnode_selector(CMoocOrderRec::OnRowTouch), false);
    return true;
}

void CMoocOrderRec::OnRowTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, nullptr);
}
