#include "features/mysetup/storage/FormatSizeKB.h"

#include <cstdio>

std::string FormatSizeKB(int64_t kilobytes) {
    constexpr int64_t kPerMB = 1024;
    constexpr int64_t kPerGB = 1024 * 1024;
    char text[64];
    if (kilobytes < kPerMB)
        std::snprintf(text, sizeof text, "%.1fKB", static_cast<double>(kilobytes));
    else if (kilobytes < kPerGB)
        std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(kilobytes) / kPerMB);
    else
        std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(kilobytes) / kPerGB);
    return text;
}
