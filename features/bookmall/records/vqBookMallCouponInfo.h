#pragma once

#include <string>
#include <vector>

class vqJson;

// One coupon of the coupon service, as listed for a product or for an order being settled; amounts in
// cents, a discount as a rate in tenths (85 is 8.5).
struct vqBookMallCouponInfo {
    static constexpr size_t kMaxUserCouponIds = 100;

    int id = 0;
    std::string name;
    int couponType = 0;
    std::string couponTypeName;
    int couponCategory = 0;
    std::string couponCategoryName;
    int couponValue = 0;
    int conditionValue = 0;
    int startDate = 0;
    int endDate = 0;
    int totalNumber = 0;
    int totalReceiveNumber = 0;
    int userLimitNumber = 0;
    int userReceiveNumber = 0;
    int userUsedNumber = 0;
    int ralculationValue = 0;
    std::vector<int> userCouponIds;
    std::string reason;

    // Fills every field of the coupon object (its name from "applyApp"); null leaves the record unchanged.
    void parse(vqJson* coupon);
    // The user holds one not yet used, or may still receive one.
    bool IsUsable() const;
};
