/*
 * Fills texts with the device's local calendar year, read afresh on each call.
 */
#include "features/homework/scores/vqScoreTexts.h"

#include "runtime/vqTextTables.h"

#include <ctime>

namespace vqScoreTexts {

int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900: 125 becomes 2025.
    return local.tm_year + 1900;
}

std::string WithYear(const char* key) {
    std::string text;
    FormatRscString(&text, key, CurrentYear());
    return text;
}

}  // namespace vqScoreTexts
