// Any JSON read as a goods product and as a phone-recharge product, and their price texts: lists and texts
// stay within their bounds, stocks and prices are never negative, and a price text is short whatever the
// amounts and quantity.
#include "base/vqJson.h"
#include "features/mall/goods/vqMallPriceTexts.h"
#include "features/mall/goods/vqMallProductInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

constexpr size_t kLongestPrice = 96;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    const int quantity = size > 0 ? static_cast<int>(data[0]) * 1000003 : 1;
    vqMallProductInfo product;
    check(ParseMallProductInfo(&json, &product));
    check(product.Skus.size() <= vqMallProductInfo::kMaxListed);
    check(product.ProductName.size() <= vqMallProductInfo::kMaxText);
    check(product.ProductDes.size() <= vqMallProductInfo::kMaxDescription);
    check(SumMallSkuStock(product.Skus) >= 0);
    check(SumMallSkuSales(product) >= 0);
    std::string price;
    for (const vqMallSkuInfo& sku : product.Skus) {
        check(sku.Stock >= 0 && sku.PayCurrencys.size() <= vqMallProductInfo::kMaxListed);
        check(FormatMallSkuPrice(&price, sku.PayCurrencys, quantity) == price.c_str());
        check(price.size() <= kLongestPrice);
    }
    vqMallRechargeProductInfo recharge;
    check(ParseMallRechargeProductInfo(&json, &recharge));
    check(recharge.Stock >= 0 && recharge.MarketPrice >= 0);
    FormatMallRechargePrice(&price, recharge.PayCurrencys);
    check(price.size() <= kLongestPrice);
    return 0;
}
