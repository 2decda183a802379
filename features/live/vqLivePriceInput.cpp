/*
 * Cuts typed text down to a price and reads such text as hundredths in whole numbers.
 * ReadLivePrice uses FilterPriceText as its test: a text that the filter would shorten is not a
 * number.
 */
#include "features/live/vqLivePriceInput.h"

#include "features/live/vqLiveFormats.h"

namespace vqLiveVideoV2 {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string FilterPriceText(const std::string& text) {
    size_t end = 0;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (end == 0)
        return std::string();
    // A dot needs a digit before it but none after, so "12." is kept while ".5" gives an empty
    // text.
    if (end < text.size() && text[end] == '.') {
        ++end;
        if (end < text.size() && IsDigit(text[end]))
            ++end;
    }
    return text.substr(0, end);
}

vqLivePriceReading ReadLivePrice(const std::string& text, int32_t maxUnits, int32_t stored) {
    vqLivePriceReading reading;
    if (text.empty())
        return reading;
    if (stored >= 0) {
        std::string shown;
        FormatLivePrice(&shown, stored);
        if (shown == text)
            return {vqLivePriceReading::kOk, stored};
    }
    if (FilterPriceText(text) != text)
        return {vqLivePriceReading::kNotANumber, -1};
    int64_t units = 0;
    size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        units = units * 10 + (text[i] - '0');
        // Past the limit no later digit brings it back, and the sum never overflows.
        if (units > maxUnits)
            return {vqLivePriceReading::kTooBig, -1};
    }
    // "12." and "12" have no tenths and give 1200; "12.3" gives 1200 + 30 = 1230.
    const int64_t tenths = i + 1 < text.size() ? text[i + 1] - '0' : 0;
    const int64_t hundredths = units * 100 + tenths * 10;
    // Catches a fraction above the limit: with maxUnits 100, "100.5" passes the loop but gives
    // 10050, more than 10000.
    if (hundredths > static_cast<int64_t>(maxUnits) * 100)
        return {vqLivePriceReading::kTooBig, -1};
    return {vqLivePriceReading::kOk, static_cast<int32_t>(hundredths)};
}

}  // namespace vqLiveVideoV2
