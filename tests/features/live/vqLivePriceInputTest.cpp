/*
 * Checks the two steps for a typed price: FilterPriceText cuts text down to what a price field may
 * hold, and ReadLivePrice turns text into hundredths or a reason for refusal, given a limit in
 * whole units and the stored value.
 */
#include "features/live/vqLivePriceInput.h"

#include <gtest/gtest.h>

#include <string>

using vqLiveVideoV2::vqLivePriceReading;

namespace {

// A price starts with a digit and has at most one decimal, so 12.34 is cut to 12.3 and .5 leaves
// nothing. A trailing point and leading zeros stay.
TEST(LivePriceInput, FieldsKeepTheLongestLeadingPrice) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"12.34", "12.3"}, {"12.3", "12.3"}, {"12.", "12."},     {"a", ""},  {"12abc", "12"},
        {".5", ""},        {"1.2.3", "1.2"}, {"1e30", "1"},      {"-5", ""}, {"\xef\xbc\x91", ""},
        {"", ""},          {"0", "0"},       {"007.5", "007.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kept, vqLiveVideoV2::FilterPriceText(c.typed)) << c.typed;
    const std::string megabyte(1 << 20, '7');
    EXPECT_EQ(megabyte, vqLiveVideoV2::FilterPriceText(megabyte + "x"));
}

// The limit is inclusive: 10000 gives 1000000 hundredths, 10000.1 is too big. A stored 1255 rounds
// to 12.6 at one decimal, so the text 12.6 returns the exact 1255, while 12.5 counts as a change
// and gives 1250.
TEST(LivePriceInput, PricesAreReadAsExactHundredthsWithinTheirLimit) {
    const struct {
        const char* text;
        int32_t maxUnits;
        int32_t stored;
        vqLivePriceReading::Result result;
        int32_t hundredths;
    } cases[] = {
        {"", 10000, 500, vqLivePriceReading::kEmpty, -1},
        {"0", 10000, -1, vqLivePriceReading::kOk, 0},
        {"0.1", 10000, -1, vqLivePriceReading::kOk, 10},
        {"12.3", 10000, -1, vqLivePriceReading::kOk, 1230},
        {"12.", 10000, -1, vqLivePriceReading::kOk, 1200},
        {"10000", 10000, -1, vqLivePriceReading::kOk, 1000000},
        {"10000.1", 10000, -1, vqLivePriceReading::kTooBig, -1},
        {"500", 500, -1, vqLivePriceReading::kOk, 50000},
        {"500.1", 500, -1, vqLivePriceReading::kTooBig, -1},
        {"99999999999", 10000, -1, vqLivePriceReading::kTooBig, -1},
        {"abc", 10000, -1, vqLivePriceReading::kNotANumber, -1},
        {"1e30", 10000, -1, vqLivePriceReading::kNotANumber, -1},
        {"0.05", 10000, -1, vqLivePriceReading::kNotANumber, -1},
        // Untouched fields keep what the record held; a changed one is read as typed.
        {"12.6", 10000, 1255, vqLivePriceReading::kOk, 1255},
        {"12", 10000, 1200, vqLivePriceReading::kOk, 1200},
        {"12.5", 10000, 1255, vqLivePriceReading::kOk, 1250},
    };
    for (const auto& c : cases) {
        const vqLivePriceReading reading = vqLiveVideoV2::ReadLivePrice(c.text, c.maxUnits, c.stored);
        EXPECT_EQ(c.result, reading.result) << c.text;
        EXPECT_EQ(c.hundredths, reading.hundredths) << c.text;
    }
    // Over a million digits fit no integer type, yet the answer must still be too big and not a
    // wrapped value.
    const std::string megabyte(1 << 20, '9');
    EXPECT_EQ(vqLivePriceReading::kTooBig, vqLiveVideoV2::ReadLivePrice(megabyte, 10000, -1).result);
}

}  // namespace
