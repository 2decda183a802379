#pragma once

#include "runtime/vqAppServices.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vqtest {

// Temporary names in the test's own folder.
class TempNames : public vqAppServices {
public:
    explicit TempNames(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::string MakeTempName(const char* extension) override {
        return (folder_ / ("tmp" + std::to_string(++count_) + extension)).string();
    }

private:
    std::filesystem::path folder_;
    int count_ = 0;
};

// A 440 Hz tone of the given length, mono 16-bit.
inline std::vector<int16_t> Tone(int rate, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
    return samples;
}

}  // namespace vqtest
