#pragma once

#include "features/mall/goods/vqMallCartItem.h"
#include "features/mall/goods/vqMallProductInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// The goods mall's price texts. Money is whole cents, multiplied and summed exactly in 64 bits and shown
// as units and two decimals; coins are whole. The parts come as money, platform coins, gold coins, joined
// by "+"; a part of 0 is left out.
namespace vqMallCurrency {
constexpr int kMoney = 1;
constexpr int kPlatformCoins = 2;
constexpr int kGoldCoins = 4;
}  // namespace vqMallCurrency

// The price of quantity pieces of a SKU from its entries in force (State 1).
const char* FormatMallSkuPrice(std::string* out, const std::vector<vqMallSkuPayCurrency>& prices, int quantity);
// The price of a phone-recharge product from all its entries.
const char* FormatMallRechargePrice(std::string* out, const std::vector<vqMallPayCurrency>& prices);
// The price range of a product whose SKU is not chosen: lowest and highest SKU of the first currency whose
// prices differ (money, platform coins, gold coins), each SKU's price being its first entry of that
// currency in force; one SKU's price when all agree; empty for fewer than two SKUs.
std::string FormatMallSkuPriceRange(const std::vector<vqMallSkuInfo>& skus);
// The price of the selected cart lines, each its entries in force times its quantity; "0.00" and the money
// unit when nothing is selected or all is free.
std::string FormatMallCartTotal(const std::vector<vqMallCartItem>& lines);
// "%.2f" and the money unit of an amount in cents, exactly.
std::string FormatMallMoney(int64_t cents);
