/*
 * Checks texts for decimal digits by character range and turns a trimmed, digits-only text into a
 * score.
 */
#include "features/evaluation/first/common/vqEvaluationDigits.h"

#include "base/vqText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

bool IsAllDigits(const std::string& text) {
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool ParseOptionScore(const char* text, int* score) {
    std::string value = text ? text : "";
    vq_trim(&value, true, true);
    if (value.empty() || !IsAllDigits(value))
        return false;
    // strtol sets errno on overflow but never clears it. The INT_MAX test catches 2147483648 where
    // long has 64 bits.
    errno = 0;
    const long parsed = std::strtol(value.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed > INT_MAX)
        return false;
    *score = static_cast<int>(parsed);
    return true;
}
