/*
 * Turns one coupon object into a record and tells whether the user can still make use of it.
 * Values and counts go through vqBookMallReadAmount and so are never negative, while ids, types
 * and dates are taken as they come.
 */
#include "features/bookmall/records/vqBookMallCouponInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/records/vqBookMallTexts.h"

void vqBookMallCouponInfo::parse(vqJson* coupon) {
    if (coupon == nullptr)
        return;
    id = coupon->getInt("id", 0);
    name = vqBookMallCouponNameText(coupon->getArray("applyApp"));
    couponType = coupon->getInt("couponType", 0);
    couponTypeName = coupon->getString("couponTypeName", "");
    couponCategory = coupon->getInt("couponCategory", 0);
    couponCategoryName = coupon->getString("couponCategoryName", "");
    couponValue = vqBookMallReadAmount(coupon, "couponValue");
    conditionValue = vqBookMallReadAmount(coupon, "conditionValue");
    startDate = coupon->getInt("startDate", 0);
    endDate = coupon->getInt("endDate", 0);
    totalNumber = vqBookMallReadAmount(coupon, "totalNumber");
    totalReceiveNumber = vqBookMallReadAmount(coupon, "totalReceiveNumber");
    userLimitNumber = vqBookMallReadAmount(coupon, "userLimitNumber");
    userReceiveNumber = vqBookMallReadAmount(coupon, "userReceiveNumber");
    userUsedNumber = vqBookMallReadAmount(coupon, "userUsedNumber");
    ralculationValue = vqBookMallReadAmount(coupon, "ralculationValue");
    // The record may be parsed into again, so ids of an earlier coupon must go first. String nodes
    // are skipped, and ids after the first 100 are dropped.
    userCouponIds.clear();
    if (std::vector<vqJsonNode*>* ids = coupon->getArray("userCouponIds"))
        for (vqJsonNode* node : *ids)
            if (node && node->kind != vqJsonNode::kString && userCouponIds.size() < kMaxUserCouponIds)
                userCouponIds.push_back(vqJson::IntOf(node, 0));
    reason = coupon->getString("reason", "");
}

bool vqBookMallCouponInfo::IsUsable() const {
    // With 2 received, 1 used and nothing left to hand out it is usable through the first half;
    // with 2 received and 2 used it depends on totalReceiveNumber being below totalNumber.
    return (userReceiveNumber > 0 && userUsedNumber < userReceiveNumber) || totalReceiveNumber < totalNumber;
}
