/*
 * Reads the mall's price reply into amounts in cents and builds the texts, paths and JSON bodies a
 * settlement shows and sends. The price object is parsed first; the discount text and the sums due
 * are then worked out from its fields without changing them. The coupon helpers work on a list the
 * caller owns and give back an id or a pointer into that list. Nothing is kept between calls.
 */
#include "features/bookmall/settlement/vqBookMallSettlementPrice.h"

#include "base/vqJson.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

namespace {

constexpr size_t kMaxOrderNumber = 64;

// A rate below 10/10 as "8.5" or "8"; nothing from 100 up.
std::string RateText(int rate) {
    std::string text;
    if (rate >= 100)
        return text;
    if (rate % 10 == 0)
        FormatRscString(&text, "@bookmall_discount_int", rate / 10);
    else
        FormatRscString(&text, "@bookmall_discount_float", rate / 10.0);
    return text;
}

void AddPairs(vqJson* out, const std::vector<vqBookMallOrderPair>& items) {
    // The array is made before the loop, so the key is present even without a pair. Equal ids are
    // not merged; they stay separate entries in the given order.
    out->setEmptyArray("LstProduct");
    for (const auto& [id, copies] : items) {
        auto* pair = new vqJson();
        pair->setInt("ProductId", id);
        pair->setInt("Quantity", copies);
        out->appendObjectToArray("LstProduct", pair, true);
    }
}

}  // namespace

// The whole object is reset first, so a null price leaves zeros and no notice, and nothing of an
// earlier reply stays behind.
void vqBookMallSettlementPrice::parse(vqJson* price) {
    *this = vqBookMallSettlementPrice();
    if (price == nullptr)
        return;
    TotalProductPrice = vqBookMallReadAmount(price, "TotalProductPrice");
    ShareReduceValue = vqBookMallReadAmount(price, "ShareReduceValue");
    ReducePrice = vqBookMallReadAmount(price, "ReducePrice");
    ClassDiscountPrice = vqBookMallReadAmount(price, "ClassDiscountPrice");
    ClassDiscountValue = vqBookMallReadAmount(price, "ClassDiscountValue");
    VQZOVIPDiscountPrice = vqBookMallReadAmount(price, "VQZOVIPDiscountPrice");
    VQZOVIPDiscountValue = vqBookMallReadAmount(price, "VQZOVIPDiscountValue");
    Freight = vqBookMallReadAmount(price, "Freight");
    TotalPrice = vqBookMallReadAmount(price, "TotalPrice");
    AreaMsg = price->getString("AreaMsg", "");
    // A notice of 3000 bytes is cut to 1025 and then loses its last character, which brings it
    // within the limit.
    if (AreaMsg.size() > kMaxAreaMsg)
        AreaMsg = vqBookMallDropLastCharacter(AreaMsg.substr(0, kMaxAreaMsg + 1));
}

int64_t vqBookMallSettlementPrice::GoodsDue(int64_t reduction) const {
    // Widening to 64 bits comes before the subtractions, so large amounts cannot overflow an int.
    // With TotalPrice 5000, Freight 600 and a reduction of 1000, the goods come to 3400 and
    // TotalDue gives 4000.
    return std::max<int64_t>(0, static_cast<int64_t>(TotalPrice) - Freight - reduction);
}

int64_t vqBookMallSettlementPrice::TotalDue(int64_t reduction) const {
    return std::max<int64_t>(0, static_cast<int64_t>(TotalPrice) - reduction);
}

// A class discount wins when both are present. A rate of 100 or more adds nothing after the
// amount.
vqBookMallDiscount vqBookMallDiscountText(const vqBookMallSettlementPrice& price) {
    vqBookMallDiscount discount;
    if (price.ClassDiscountPrice == 0 && price.VQZOVIPDiscountPrice == 0) {
        discount.text = GetRscString("@bookmall_no_discount");
    } else if (price.ClassDiscountPrice > 0) {
        discount.text = "-" + vqBookMallPriceText(price.ClassDiscountPrice) + RateText(price.ClassDiscountValue);
    } else {
        discount.memberCaption = true;
        discount.text = "-" + vqBookMallPriceText(price.VQZOVIPDiscountPrice) + RateText(price.VQZOVIPDiscountValue);
    }
    return discount;
}

int vqBookMallBestCoupon(const std::vector<vqBookMallCouponInfo>& usable) {
    const vqBookMallCouponInfo* best = nullptr;
    // The comparison is strict, so of reductions 300, 500 and 500 the second coupon is taken.
    for (const vqBookMallCouponInfo& coupon : usable)
        if (best == nullptr || best->id == 0 || coupon.ralculationValue > best->ralculationValue)
            best = &coupon;
    return best ? best->id : 0;
}

// The result points into the caller's vector and is valid only until that vector changes.
const vqBookMallCouponInfo* vqBookMallFindCoupon(const std::vector<vqBookMallCouponInfo>& usable, int id) {
    if (id == 0)
        return nullptr;
    auto found = std::find_if(usable.begin(), usable.end(), [id](const auto& coupon) { return coupon.id == id; });
    return found == usable.end() ? nullptr : &*found;
}

// The bargain id decides first: with bargain 12 and sharer 5 the bargain form is built and the
// sharer is left out.
std::string vqBookMallSubmitPath(const std::string& addressId, int bargainId, int shareUserId) {
    using vqBookMallRequests::Query;
    const std::string address = Query("userAddressId", addressId);
    if (bargainId != 0)
        return vqBookMallRequests::MallPath("SubmitOrderBargain?" + address + "&" + Query("bargainId", bargainId) +
                                            "&version=3");
    const std::string sharer = shareUserId > 0 ? "&" + Query("shareUserId", shareUserId) : "";
    return vqBookMallRequests::MallPath("SubmitOrder?" + address + "&isShare=0" + sharer + "&version=3");
}

void vqBookMallSettlementBody(vqJson* out, const std::vector<vqBookMallOrderPair>& items, int province, int city,
                              int county) {
    AddPairs(out, items);
    out->setInt("province", province);
    out->setInt("city", city);
    out->setInt("county", county);
}

void vqBookMallSubmitBody(vqJson* out, const std::vector<vqBookMallOrderPair>& items,
                          const std::vector<int>& recordIds) {
    AddPairs(out, items);
    if (!recordIds.empty())
        out->addIntVector("LstRecordId", &recordIds);
}

// Accepts bytes 33 to 126. A space fails, and so do the bytes of multi-byte characters, whether
// char is signed (below 0) or unsigned (above 127).
bool vqBookMallIsOrderNumber(const std::string& orderNo) {
    return !orderNo.empty() && orderNo.size() <= kMaxOrderNumber &&
           std::all_of(orderNo.begin(), orderNo.end(), [](char c) { return c > ' ' && c < 127; });
}
