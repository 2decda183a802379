#pragma once

#include "features/bookmall/records/vqBookMallCouponInfo.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class vqJson;

// The mall's price of an order being settled, in cents; rates in tenths (85 is 8.5).
struct vqBookMallSettlementPrice {
    // Longest delivery notice kept: a sentence or two.
    static constexpr size_t kMaxAreaMsg = 1024;

    int TotalProductPrice = 0;
    int ShareReduceValue = 0;
    int ReducePrice = 0;
    int ClassDiscountPrice = 0;
    int ClassDiscountValue = 0;
    int VQZOVIPDiscountPrice = 0;
    int VQZOVIPDiscountValue = 0;
    int Freight = 0;
    int TotalPrice = 0;
    std::string AreaMsg;

    // Every member from the price object; missing, wrong-typed, negative or huge amounts read as 0 to 2^31-1.
    void parse(vqJson* price);
    // Goods to pay and the whole amount to pay with a coupon's reduction, never below 0.
    int64_t GoodsDue(int64_t reduction) const;
    int64_t TotalDue(int64_t reduction) const;
};

// The discount row's text, and whether its caption names the member discount.
struct vqBookMallDiscount {
    std::string text;
    bool memberCaption = false;
};
vqBookMallDiscount vqBookMallDiscountText(const vqBookMallSettlementPrice& price);

// The usable coupon that lowers the order most (the first of equals); 0 when none.
int vqBookMallBestCoupon(const std::vector<vqBookMallCouponInfo>& usable);
// The usable coupon of that id; null when it is not usable (or 0).
const vqBookMallCouponInfo* vqBookMallFindCoupon(const std::vector<vqBookMallCouponInfo>& usable, int id);

// One book of a settlement and its copies.
using vqBookMallOrderPair = std::pair<int, int>;

// The mall path that submits an order: the bargain form, the sharer form (a sharer above 0) or the plain one.
std::string vqBookMallSubmitPath(const std::string& addressId, int bargainId, int shareUserId);
// The body of a settlement or submission: the pairs, and the area ids or the coupon records.
void vqBookMallSettlementBody(vqJson* out, const std::vector<vqBookMallOrderPair>& items, int province, int city,
                              int county);
// "LstRecordId" only when there is a record.
void vqBookMallSubmitBody(vqJson* out, const std::vector<vqBookMallOrderPair>& items, const std::vector<int>& recordIds);
// An order number the payment may be asked for: 1 to 64 printable characters.
bool vqBookMallIsOrderNumber(const std::string& orderNo);
