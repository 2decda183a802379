#pragma once

#include "vendor/liveroom/Address.h"

#include <cstdint>
#include <vector>

namespace vendor::liveroom {

// What the peer hands its caller: the first byte is a MessageId; user packets are the sent bytes as they
// were sent.
struct Packet {
    Address from;
    std::vector<uint8_t> data;
};

}  // namespace vendor::liveroom
