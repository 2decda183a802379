#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Frame times of the benchmarks that page or scroll a screen beside a plain peer.
namespace vqbench {

using FrameClock = std::chrono::steady_clock;

inline double MsSince(FrameClock::time_point start) {
    return std::chrono::duration<double, std::milli>(FrameClock::now() - start).count();
}

// The 99th percentile of the frames, 0 for none.
inline double P99(std::vector<double> frames) {
    if (frames.empty())
        return 0;
    std::sort(frames.begin(), frames.end());
    return frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

}  // namespace vqbench
