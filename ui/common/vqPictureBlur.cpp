#include "ui/common/vqPictureBlur.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

constexpr int kTaps = 23;
constexpr int kReach = kTaps / 2;
constexpr int kChannels = 3;

// Every weight times every byte value, so that the loops only look up and add.
class WeightTable {
public:
    WeightTable() {
        for (int t = 0; t < kTaps; ++t) {
            const int distance = kReach - (t < kReach ? kReach - t : t - kReach);
            for (int v = 0; v < 256; ++v)
                m_products[t][v] = static_cast<uint32_t>(distance * distance * v);
        }
    }
    uint32_t operator()(int tap, uint8_t value) const { return m_products[tap][value]; }

private:
    uint32_t m_products[kTaps][256];
};

const WeightTable& Weights() {
    static const WeightTable table;
    return table;
}

uint8_t Scaled(uint32_t sum) {
    constexpr float kReciprocal = 1.0f / 891;
    return static_cast<uint8_t>(static_cast<float>(sum) * kReciprocal);
}

// The row index a tap reads: a true modulo, so the first rows read the last ones.
int Wrap(int index, int size) {
    const int rest = index % size;
    return rest < 0 ? rest + size : rest;
}

// Each row of each plane, blurred along the row.
void BlurRows(const std::vector<uint8_t>& planes, std::vector<uint8_t>& out, int width, int height) {
    const WeightTable& weights = Weights();
    std::vector<uint8_t> padded(static_cast<size_t>(width) + 2 * kReach);
    for (size_t row = 0; row < static_cast<size_t>(kChannels) * height; ++row) {
        const uint8_t* source = planes.data() + row * width;
        for (int i = 0; i < width + 2 * kReach; ++i)
            padded[i] = source[Wrap(i - kReach, width)];
        uint8_t* target = out.data() + row * width;
        for (int x = 0; x < width; ++x) {
            uint32_t sum = 0;
            for (int t = 1; t < kTaps - 1; ++t)
                sum += weights(t, padded[x + t]);
            target[x] = Scaled(sum);
        }
    }
}

// Each column blurred, written back into the picture's colour bytes.
void BlurColumns(const std::vector<uint8_t>& planes, unsigned char* pixels, int width, int height) {
    const WeightTable& weights = Weights();
    const size_t planeSize = static_cast<size_t>(width) * height;
    std::vector<uint32_t> sums(width);
    for (int c = 0; c < kChannels; ++c) {
        const uint8_t* plane = planes.data() + c * planeSize;
        for (int y = 0; y < height; ++y) {
            std::fill(sums.begin(), sums.end(), 0);
            for (int t = 1; t < kTaps - 1; ++t) {
                const uint8_t* row = plane + static_cast<size_t>(Wrap(y - kReach + t, height)) * width;
                for (int x = 0; x < width; ++x)
                    sums[x] += weights(t, row[x]);
            }
            unsigned char* target = pixels + static_cast<size_t>(y) * width * 4 + c;
            for (int x = 0; x < width; ++x)
                target[static_cast<size_t>(x) * 4] = Scaled(sums[x]);
        }
    }
}

}  // namespace

void BlurPixels(unsigned char* pixels, int width, int height) {
    if (!pixels || width < 1 || height < 1)
        return;
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<uint8_t> planes;
    std::vector<uint8_t> blurred;
    try {
        planes.resize(kChannels * count);
        blurred.resize(kChannels * count);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < kChannels; ++c)
            planes[c * count + i] = pixels[i * 4 + c];
    }
    BlurRows(planes, blurred, width, height);
    BlurColumns(blurred, pixels, width, height);
}
