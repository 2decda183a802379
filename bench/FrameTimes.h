#pragma once

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

// Frame times of the benchmarks that page or scroll a screen beside a plain peer.
namespace vqbench {

using FrameClock = std::chrono::steady_clock;

inline double MsSince(FrameClock::time_point start) {
    return std::chrono::duration<double, std::milli>(FrameClock::now() - start).count();
}

// The percentile of the frames, 0 for none.
inline double Percentile(std::vector<double> frames, int percent) {
    if (frames.empty())
        return 0;
    std::sort(frames.begin(), frames.end());
    return frames[std::min(frames.size() - 1, frames.size() * percent / 100)];
}

inline double P99(std::vector<double> frames) {
    return Percentile(std::move(frames), 99);
}

inline double P50(std::vector<double> frames) {
    return Percentile(std::move(frames), 50);
}

}  // namespace vqbench
