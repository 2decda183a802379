#include "vendor/liveroom/Address.h"

#include <cstdio>

namespace vendor::liveroom {

std::string Address::toString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF,
                  ip & 0xFF, port);
    return text;
}

}  // namespace vendor::liveroom
