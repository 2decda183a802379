/*
 * Reads cart elements into product records and holds the arithmetic behind the cart's buttons,
 * total and stock check. The functions of the namespace keep no state: they work on the items
 * passed in, and Total and CheckStock look at the selected ones alone.
 */
#include "features/bookmall/records/vqBookMallCartItem.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

#include <algorithm>

bool vqBookMallCartItem::parse(vqJson* element) {
    if (element == nullptr)
        return false;
    const int copies = vqBookMallReadAmount(element, "Quantity");
    // A missing, zero or negative quantity reads as 0 and is refused here, before any field is
    // changed.
    if (copies == 0)
        return false;
    vqBookMallProductInfo::parse(element->getObject("ProductBaseInfo", false));
    // The base parse fills the copies and the three dates from the product's own keys, so the
    // element's values must be set after it.
    CountInCart = copies;
    StartDate = vq_parse_date_time(element->getString("StartDate", ""));
    EndDate = vq_parse_date_time(element->getString("EndDate", ""));
    NowDate = vq_parse_date_time(element->getString("NowDate", ""));
    selected = false;
    return true;
}

namespace vqBookMallCart {

Stepper NewCellStepper(int copies, int limit) {
    const int most = limit > 0 ? limit : vqBookMallProductInfo::kMaxBuyAtOnce;
    return {copies >= 2, copies < most};
}

Stepper AfterStep(int copies, int limit, int increment) {
    if (copies <= 1)
        return {false, limit != 1};
    if (copies >= limit && limit > 0 && increment > 0)
        return {true, false};
    return {true, true};
}

int64_t Total(const std::vector<vqBookMallCartItem>& items, int freight, int couponReduction) {
    int64_t total = freight;
    // The cast makes the product 64 bits wide before it is multiplied. Freight 500, 2 copies at
    // 3000 and a coupon of 1000 give 5500.
    for (const vqBookMallCartItem& item : items)
        if (item.selected)
            total += static_cast<int64_t>(item.CountInCart) * item.RealPrice;
    return std::max<int64_t>(0, total - couponReduction);
}

StockCheck CheckStock(const std::vector<vqBookMallCartItem>& items, const std::vector<int>& freshStock) {
    StockCheck check;
    for (size_t i = 0; i < items.size() && i < freshStock.size(); ++i) {
        if (!items[i].selected || items[i].CountInCart <= freshStock[i])
            continue;
        // Copies 3 and 5 against fresh stocks 2 and 0 give soldOut true and shortStock 0; a
        // negative shortStock means that none was found yet.
        check.soldOut = check.soldOut || freshStock[i] < 1;
        if (check.shortStock < 0 || freshStock[i] < check.shortStock)
            check.shortStock = freshStock[i];
    }
    return check;
}

}  // namespace vqBookMallCart
