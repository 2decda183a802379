#include "platform/win/vqAmrPcm.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AmrPcm, RateCodesGiveTheirModes) {
    const int codes[] = {475, 515, 59, 67, 74, 795, 102, 122};
    for (int mode = 0; mode < 8; ++mode)
        EXPECT_EQ(mode, AmrModeOfRate(codes[mode]));
    for (int other : {0, 122000, 12, -1, 476})
        EXPECT_EQ(-1, AmrModeOfRate(other));
}

TEST(AmrPcm, ConvertsToEightKilohertzMono) {
    struct Case {
        std::vector<int16_t> input;
        int channels;
        int rate;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        // Already what the encoder takes.
        {{1, 2, 3, 4}, 1, 8000, {1, 2, 3, 4}},
        // 16 kHz mono: each output is the sum of the two samples of its period.
        {{1, 2, 3, 4, 5, 6}, 1, 16000, {3, 7, 11}},
        // 16 kHz stereo: the left sample of every second frame.
        {{10, -10, 20, -20, 30, -30, 40, -40}, 2, 16000, {20, 40}},
        // 8 kHz stereo: every frame's left sample.
        {{7, 1, 8, 2}, 2, 8000, {7, 8}},
        // Sums past 16 bits stay at the limit instead of wrapping.
        {{30000, 30000, -30000, -30000}, 1, 16000, {32767, -32768}},
        // 11025 Hz: output periods of uneven length.
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 11025, {2, 1, 2, 1, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> samples = c.input;
        const int length =
            ConvertToAmrPcm(samples.data(), static_cast<int>(samples.size() * 2), c.channels, c.rate);
        samples.resize(static_cast<size_t>(length) / 2);
        EXPECT_EQ(c.expected, samples) << c.channels << " channels at " << c.rate;
    }
}

}  // namespace
