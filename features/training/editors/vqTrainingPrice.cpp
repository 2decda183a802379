#include "features/training/editors/vqTrainingPrice.h"

#include <cctype>
#include <climits>
#include <cstdint>

std::optional<int> ReadTrainingPrice(const std::string& text, int emptyValue) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return emptyValue;
    const size_t end = text.find_last_not_of(" \t") + 1;
    int64_t hundredths = 0;
    int decimals = -1;
    bool digits = false;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        digits = true;
        if (decimals >= 2)
            continue;
        if (decimals >= 0)
            ++decimals;
        hundredths = hundredths * 10 + (c - '0');
        if (hundredths > INT_MAX)
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    for (int shown = decimals < 0 ? 0 : decimals; shown < 2; ++shown)
        hundredths *= 10;
    if (hundredths > INT_MAX)
        return std::nullopt;
    return static_cast<int>(hundredths);
}
