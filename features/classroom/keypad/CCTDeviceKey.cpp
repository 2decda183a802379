/*
 * Tests the name byte by byte against ASCII ranges, so any non-ASCII byte leads to the hash, while
 * an empty name passes and comes back empty.
 */
#include "features/classroom/keypad/CCTDeviceKey.h"

#include "base/vqDigest.h"

#include <algorithm>

std::string MakeDeviceKey(const std::string& deviceName) {
    const bool plain = std::all_of(deviceName.begin(), deviceName.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (plain)
        return deviceName;
    char hex[41] = {};
    vq_sha1_hex(deviceName.data(), static_cast<int>(deviceName.size()), hex);
    return hex;
}
