/*
 * Splits an amount into ten thousands and a remainder, then cuts the remainder to a few decimals.
 */
#include "features/mysetup/vqLargeAmountText.h"

#include <cinttypes>
#include <cstdio>

std::string formatLargeAmount(int64_t value) {
    char text[48];
    if (value < 10000) {
        std::snprintf(text, sizeof text, "%" PRId64, value);
        return text;
    }
    const uint64_t w = static_cast<uint64_t>(value / 10000);
    const unsigned r = static_cast<unsigned>(value % 10000);
    // The fraction keeps the digits that fit beside the whole part.
    const unsigned fraction = w > 1000 ? 0 : w > 100 ? r / 1000 : w > 10 ? r / 100 : r / 10;
    // The fraction is padded to this width, which keeps its leading zeros: 50678 gives w 5, r 678,
    // fraction 67 and "5.067W".
    const int digits = w > 100 ? 1 : w > 10 ? 2 : 3;
    if (fraction == 0)
        std::snprintf(text, sizeof text, "%" PRIu64 "W", w);
    else
        std::snprintf(text, sizeof text, "%" PRIu64 ".%0*uW", w, digits, fraction);
    return text;
}
