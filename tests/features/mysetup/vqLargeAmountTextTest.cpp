/*
 * Checks the short text of large amounts through a table of values around each change of form,
 * including both ends of the 64-bit range.
 */
#include "features/mysetup/vqLargeAmountText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Digits are cut, never rounded: 123456 is 12.3456 ten-thousands and gives 12.34W. 10009 leaves
// only zeros after the cut, so 1W.
TEST(LargeAmountText, TenThousandsAreCutToFourDigits) {
    struct Case {
        int64_t value;
        const char* text;
    } cases[] = {
        {-5, "-5"},
        {0, "0"},
        {9999, "9999"},
        {10000, "1W"},
        {10009, "1W"},
        {10500, "1.050W"},
        {109999, "10.999W"},
        {110000, "11W"},
        {123456, "12.34W"},
        {1005000, "100.50W"},
        {1010000, "101W"},
        {1234567, "123.4W"},
        {10009999, "1000.9W"},
        {10010000, "1001W"},
        {12345678, "1234W"},
        {INT_MAX, "214748W"},
        {int64_t{1} << 31, "214748W"},
        {INT64_MAX, "922337203685477W"},
        {INT64_MIN, "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, formatLargeAmount(c.value)) << c.value;
}

}  // namespace
