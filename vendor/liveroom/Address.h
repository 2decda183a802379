#pragma once

#include <cstdint>
#include <string>

namespace vendor::liveroom {

// An IPv4 address and port, both in host byte order.
struct Address {
    uint32_t ip = 0;
    uint16_t port = 0;

    bool operator==(const Address&) const = default;
    auto operator<=>(const Address&) const = default;
    std::string toString() const;
};

}  // namespace vendor::liveroom
