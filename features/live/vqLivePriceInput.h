#pragma once

#include <cstdint>
#include <string>

namespace vqLiveVideoV2 {

// What a price field holds: digits with at most one decimal. The longest leading part of the text that
// is such a number ("12.34" gives "12.3", "12abc" gives "12", "abc" gives "").
std::string FilterPriceText(const std::string& text);

// A price field read back as hundredths.
struct vqLivePriceReading {
    enum Result { kEmpty, kOk, kTooBig, kNotANumber };
    Result result = kEmpty;
    int32_t hundredths = -1;  // set for kOk; -1 ("not set") for an empty field
};

// Reads the field's text as a decimal in 64-bit hundredths, never through a float; more than maxUnits
// whole units is too big, however many digits were typed. A text the user left as the stored price showed it
// keeps the stored hundredths exactly (1255 shows as "12.6" and stays 1255).
vqLivePriceReading ReadLivePrice(const std::string& text, int32_t maxUnits, int32_t stored);

}  // namespace vqLiveVideoV2
