#pragma once

#include "vendor/liveroom/Address.h"
#include "vendor/liveroom/PeerCore.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

using vendor::liveroom::Address;
using vendor::liveroom::PeerCore;

struct LinkFaults {
    int lossPercent = 0;
    int duplicatePercent = 0;
    int maxDelayMs = 0;  // random delays reorder datagrams
};

// Carries datagrams between peer cores on a manual clock, losing, duplicating and delaying them by a seeded
// table of chances.
class SimulatedLink {
public:
    SimulatedLink(LinkFaults faults, unsigned seed) : faults_(faults), random_(seed) {}

    void add(const Address& address, PeerCore* core) { cores_.push_back({address, core}); }
    void cut() { cut_ = true; }

    void step(int64_t nowMs) {
        for (auto& [address, core] : cores_) {
            core->update(nowMs);
            for (auto& [to, bytes] : core->takeOutgoing())
                carry(address, to, std::move(bytes), nowMs);
        }
        for (size_t i = 0; i < transit_.size();) {
            if (transit_[i].atMs > nowMs) {
                ++i;
                continue;
            }
            Transit due = std::move(transit_[i]);
            transit_.erase(transit_.begin() + static_cast<long>(i));
            for (auto& [address, core] : cores_)
                if (address == due.to)
                    core->onDatagram(due.from, reinterpret_cast<const uint8_t*>(due.bytes.data()),
                                     due.bytes.size(), nowMs);
        }
    }

private:
    struct Transit {
        int64_t atMs;
        Address from, to;
        std::string bytes;
    };

    void carry(const Address& from, const Address& to, std::string bytes, int64_t nowMs) {
        if (cut_ || chance(faults_.lossPercent))
            return;
        const int copies = chance(faults_.duplicatePercent) ? 2 : 1;
        for (int i = 0; i < copies; ++i) {
            const int delay = 1 + (faults_.maxDelayMs ? static_cast<int>(random_() % faults_.maxDelayMs) : 0);
            transit_.push_back({nowMs + delay, from, to, bytes});
        }
    }
    bool chance(int percent) { return static_cast<int>(random_() % 100) < percent; }

    LinkFaults faults_;
    std::mt19937 random_;
    std::vector<std::pair<Address, PeerCore*>> cores_;
    std::vector<Transit> transit_;
    bool cut_ = false;
};

}  // namespace vqtest
