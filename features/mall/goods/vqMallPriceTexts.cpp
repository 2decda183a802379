/*
 * Turns price entries into display texts. Entries are first added up per currency in a Sums
 * record, and Compose then writes its parts in a fixed order. The range text only picks which SKUs
 * to show and leaves the writing to the SKU formatter. The cart total multiplies before it adds,
 * since each line has its own quantity.
 */
#include "features/mall/goods/vqMallPriceTexts.h"

#include "runtime/vqTextTables.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

namespace {

struct Sums {
    int64_t money = 0;
    int64_t platformCoins = 0;
    int64_t goldCoins = 0;

    void add(int currencyType, int64_t amount) {
        // An entry of another currency type matches no branch and adds nothing to the price.
        if (currencyType == vqMallCurrency::kMoney)
            Add(&money, amount);
        else if (currencyType == vqMallCurrency::kPlatformCoins)
            Add(&platformCoins, amount);
        else if (currencyType == vqMallCurrency::kGoldCoins)
            Add(&goldCoins, amount);
    }
    // Held at the largest value instead of wrapping.
    static void Add(int64_t* sum, int64_t amount) {
        // The builtin stores the wrapped result even when it reports an overflow, so the sum has
        // to be overwritten.
        if (__builtin_add_overflow(*sum, amount, sum))
            *sum = std::numeric_limits<int64_t>::max();
    }
};

// An amount times a quantity, held at the largest 64-bit value instead of wrapping.
int64_t Times(int64_t amount, int quantity) {
    // A 64-bit amount times a 32-bit quantity fits in 128 bits, so the limits are compared with
    // the exact product.
    const __int128 product = static_cast<__int128>(amount) * quantity;
    const __int128 most = std::numeric_limits<int64_t>::max();
    return product > most ? std::numeric_limits<int64_t>::max() : product < -most ? -std::numeric_limits<int64_t>::max()
                                                                                   : static_cast<int64_t>(product);
}

void AppendCoins(std::string* out, int64_t coins, const char* unitKey) {
    if (coins == 0)
        return;
    // 50 platform coins without money give "50" and the unit, with no leading "+".
    if (!out->empty())
        *out += "+";
    *out += std::to_string(coins) + GetRscString(unitKey);
}

// Drops what out held before. The returned pointer is out's own buffer, valid only until out
// changes or is destroyed. Sums that are all 0 give an empty text.
const char* Compose(std::string* out, const Sums& sums, int quantity) {
    out->clear();
    if (sums.money != 0)
        *out += FormatMallMoney(Times(sums.money, quantity));
    AppendCoins(out, Times(sums.platformCoins, quantity), "@currency_vexcoin_name");
    AppendCoins(out, Times(sums.goldCoins, quantity), "@currency_goldcoin_name");
    return out->c_str();
}

// The first entry in force of that currency; 0 when none. An old entry is not a price anybody pays.
int PriceIn(const vqMallSkuInfo& sku, int currencyType) {
    for (const vqMallSkuPayCurrency& price : sku.PayCurrencys)
        if (price.CurrencyType == currencyType && price.State == 1)
            return price.PayMoney;
    return 0;
}

}  // namespace

std::string FormatMallSkuPriceRange(const std::vector<vqMallSkuInfo>& skus) {
    std::string text;
    if (skus.size() < 2)
        return text;
    for (int currency : {vqMallCurrency::kMoney, vqMallCurrency::kPlatformCoins, vqMallCurrency::kGoldCoins}) {
        size_t lowest = 0;
        size_t highest = 0;
        for (size_t i = 1; i < skus.size(); ++i) {
            // Strict comparisons keep the earliest SKU on a tie. Money prices of 500, 300 and 500
            // leave lowest at 1 and highest at 0, so the text runs from 3.00 to 5.00, each end
            // with its unit and that SKU's coin parts.
            if (PriceIn(skus[i], currency) < PriceIn(skus[lowest], currency))
                lowest = i;
            if (PriceIn(skus[i], currency) > PriceIn(skus[highest], currency))
                highest = i;
        }
        if (PriceIn(skus[lowest], currency) != PriceIn(skus[highest], currency)) {
            std::string high;
            FormatMallSkuPrice(&text, skus[lowest].PayCurrencys, 1);
            FormatMallSkuPrice(&high, skus[highest].PayCurrencys, 1);
            return text + "-" + high;
        }
    }
    FormatMallSkuPrice(&text, skus.front().PayCurrencys, 1);
    return text;
}

std::string FormatMallCartTotal(const std::vector<vqMallCartItem>& lines) {
    Sums sums;
    for (const vqMallCartItem& line : lines) {
        if (!line.selected)
            continue;
        for (const vqMallSkuPayCurrency& price : line.PayCurrency)
            if (price.State == 1)
                sums.add(price.CurrencyType, Times(price.PayMoney, line.Quantity));
    }
    std::string text;
    // The quantities are already in the sums, hence the 1: money lines of 250 x 2 and 100 x 3 add
    // up to 800, shown as 8.00.
    Compose(&text, sums, 1);
    return text.empty() ? FormatMallMoney(0) : text;
}

std::string FormatMallMoney(int64_t cents) {
    const bool negative = cents < 0;
    // Negating as unsigned also works for the smallest 64-bit value, whose positive counterpart
    // does not fit in int64_t. For -105, whole is 105 and the text is -1.05, the 5 padded to two
    // digits.
    const uint64_t whole = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    char text[48];
    std::snprintf(text, sizeof text, "%s%" PRIu64 ".%02" PRIu64, negative ? "-" : "", whole / 100, whole % 100);
    return std::string(text) + GetRscString("@common_yuan");
}

const char* FormatMallSkuPrice(std::string* out, const std::vector<vqMallSkuPayCurrency>& prices, int quantity) {
    Sums sums;
    // Entries in force of the same currency add up here, while PriceIn takes just the first.
    for (const vqMallSkuPayCurrency& price : prices) {
        if (price.State == 1)
            sums.add(price.CurrencyType, price.PayMoney);
    }
    return Compose(out, sums, quantity);
}

const char* FormatMallRechargePrice(std::string* out, const std::vector<vqMallPayCurrency>& prices) {
    Sums sums;
    for (const vqMallPayCurrency& price : prices)
        sums.add(price.CurrencyType, price.PayMoney);
    return Compose(out, sums, 1);
}
