/*
 * Shows one order as a table row and resolves the buyer's id to a name. SetData supplies what
 * BuildContent reads and may start a name fetch, which can end before or after the row is built.
 */
#include "features/mooc/orders/CMoocOrderRec.h"

#include "base/vqDateTime.h"
#include "engine/core/CCLayerColor.h"
#include "features/mooc/detail/vqMoocTableRow.h"
#include "features/mooc/orders/CMoocOrderHeader.h"
#include "features/mooc/records/CMoocOrderInfo.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqValueFormats.h"

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

std::string KnownName(int userId, bool* stale) {
    return GetNameServices().GetDisplayName(userId, false, true, stale);
}

}  // namespace

// Cuts at the last colon, so a time ending in 13:45:09 ends in 13:45; a text without a colon is
// returned whole.
std::string CMoocOrderRec::TimeText(int64_t time) {
    char buf[kVqDateTextSize] = {};
    vq_format_date_time(buf, &time, true);
    std::string text(buf);
    const size_t colon = text.rfind(':');
    return colon == std::string::npos ? text : text.substr(0, colon);
}

// Dividing by 100.0 keeps the cents: 1250 becomes 12.5, where integer division would give 12.
std::string CMoocOrderRec::PriceText(int cents) {
    return FormatNumber(static_cast<float>(static_cast<double>(cents) / 100.0));
}

void CMoocOrderRec::SetData(CMoocOrderInfo* info, float width, const ccColor3B& colour) {
    // Held before the null check, so a null info also drops the earlier order, and BuildContent
    // then fails.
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
    // An outdated name is shown while the new one is fetched.
    if ((stale || buyerName.empty()) && info->buyer > 0)
        GetNameServices().FetchIdInfo(info->buyer, false, this,
                                      namefetched_selector(CMoocOrderRec::OnNameFetched), nullptr);
}

void CMoocOrderRec::OnNameFetched(int status, CCObject*) {
    if (status != 200 || !order)
        return;
    // The null flag means staleness is not asked for here, so an arriving name cannot start
    // another fetch.
    buyerName = KnownName(order->buyer, nullptr);
    // A row not built yet needs nothing more: its first Build picks up the new name.
    if (built)
        Build();
}

bool CMoocOrderRec::BuildContent() {
    if (!order)
        return false;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    CCLayerColor* row = vqMoocTableRow::Build(
        CMoocOrderHeader::Cells(width, gap, TimeText(order->time), buyerName, PriceText(order->price)), width,
        background, gap / 2);
    if (!row)
        return false;
    addChild(row);
    contentNode = row;
    AddTouchNode(row, this, touchnode_selector(CMoocOrderRec::OnRowTouch), false);
    return true;
}

void CMoocOrderRec::OnRowTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, nullptr);
}
