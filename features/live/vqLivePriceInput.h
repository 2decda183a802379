#pragma once

#include <cstdint>
#include <string>

class CLCEdit;

namespace vqLiveVideoV2 {

// What a price field holds: digits with at most one decimal. The longest leading part of the text that
// is such a number ("12.34" gives "12.3", "12abc" gives "12", "abc" gives "").
std::string FilterPriceText(const std::string& text);

// The text-change handler of every price field: puts the filtered text back when the typed one was not a
// price. Always reports the event handled.
bool FilterPriceInput(int eventId, CLCEdit* edit);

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

// The message box text for a reading that is neither kOk nor kEmpty, with its limit. A text that is not
// a price gets the smallest price's text: it is never read as 0, a free lesson.
std::string LivePriceMessage(const vqLivePriceReading& reading, int32_t maxUnits);

}  // namespace vqLiveVideoV2
