#pragma once

// The process's peak resident set, for benchmarks that report what a piece of work costs in memory.

#include <fstream>
#include <string>

namespace bench {

// The peak resident set in MB since the start or the last resetPeak.
inline double peakMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// Starts a new measurement: the peak falls back to what is resident now.
inline void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace bench
