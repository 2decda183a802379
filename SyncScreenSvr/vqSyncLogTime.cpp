#include "SyncScreenSvr/vqSyncLogTime.h"

#include <cstdio>
#include <ctime>

namespace vqSyncLogTime {

std::string now() {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return {};
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace vqSyncLogTime
