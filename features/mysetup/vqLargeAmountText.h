#pragma once

#include <cstdint>
#include <string>

// An amount as the personal pages show it: below ten thousand as it is, above in ten thousands ("W") with
// as many decimals as fit four digits, cut rather than rounded ("12.34W"); a fraction of 0 is left out.
std::string formatLargeAmount(int64_t value);
