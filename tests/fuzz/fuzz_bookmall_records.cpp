// Mall replies come from a server: any body may reach the product, coupon and address readers and the
// coupon texts. None may crash; amounts and counts stay within 0 and 2^31-1, the purchase limit within the
// stock when there is stock, and no picture list grows past its bound.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/bookmall/records/vqBookMallAddressInfo.h"
#include "features/bookmall/records/vqBookMallCouponInfo.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/records/vqBookMallTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    vqBookMallProductInfo product;
    product.parse(&reply);
    if (product.RealPrice < 0 || product.Stock < 0 || product.LimitBuyNumber < 0 ||
        product.PicUrls.size() > vqBookMallProductInfo::kMaxPics)
        std::abort();
    if (product.Stock != 0 && product.LimitBuyNumber > product.Stock)
        std::abort();
    vqBookMallCouponInfo coupon;
    coupon.parse(&reply);
    if (coupon.couponValue < 0 || coupon.userCouponIds.size() > vqBookMallCouponInfo::kMaxUserCouponIds)
        std::abort();
    vqBookMallCouponValueText(coupon);
    vqBookMallCouponNameText(reply.getArray("data"));
    vqBookMallAddressInfo address;
    address.parse(&reply);
    if (address.detail.size() > vqBookMallAddressInfo::kMaxText)
        std::abort();
    vqJson written;
    address.write(&written, 7);
    if (std::vector<vqJsonNode*>* items = reply.getArray("data"))
        for (vqJsonNode* item : *items)
            product.parse(item ? item->getObject() : nullptr);
    return 0;
}
