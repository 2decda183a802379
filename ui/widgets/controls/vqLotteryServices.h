#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCObject;
}

// The lottery screen of the mall that owns the prize wheel. Until the mall registers it a stopped wheel
// tells no one.
class vqLotteryServices {
public:
    static constexpr const char* kServiceName = "vqLotteryServices";
    virtual ~vqLotteryServices() = default;

    // The wheel the owner spun has come to rest; value is the one the owner gave with the stop.
    virtual void OnWheelStopped(cocos2d::CCObject* /*owner*/, int /*value*/) {}
};

inline vqLotteryServices& GetLotteryServices() {
    return vqServiceSlot<vqLotteryServices>::get();
}
