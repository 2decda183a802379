#pragma once

#include "testing/EngineHarness.h"

#include <chrono>
#include <functional>
#include <thread>

namespace app_test {

// Steps frames (which deliver HTTP replies) until the condition holds, for at most five seconds.
inline bool pumpUntil(testing::EngineHarness& harness, const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        harness.step();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace app_test
