/*
 * Keeps played seconds as a bit array, lowest bit first in each byte, and derives a percentage and
 * a coarser map of ten-second blocks from it.
 */
#include "ui/widgets/base/vqListenedSeconds.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kSecondsPerBlock = 10;

}  // namespace

void vqMarkListened(std::unique_ptr<unsigned char[]>& bits, int& size, float duration, float seconds) {
    if (duration < 1 || seconds < 0)
        return;
    // Rounds up to whole bytes: a clip of 61.5 seconds needs (61 + 7) / 8 = 8.
    const int needed = (static_cast<int>(duration) + 7) / 8;
    if (size < needed) {
        // The new array starts zeroed, and a failed allocation leaves the old marks and size as
        // they were.
        std::unique_ptr<unsigned char[]> grown(new (std::nothrow) unsigned char[needed]());
        if (!grown)
            return;
        if (bits)
            std::copy(bits.get(), bits.get() + size, grown.get());
        bits = std::move(grown);
        size = needed;
    }
    const int second = static_cast<int>(seconds);
    // Second 13 sets bit 5 of byte 1; a second beyond the array is ignored.
    if (second / 8 < size)
        bits[second / 8] |= static_cast<unsigned char>(1u << (second % 8));
}

float vqListenedPercent(const unsigned char* bits, int size, float duration) {
    const int seconds = static_cast<int>(duration);
    if (!bits || seconds <= 0)
        return 0;
    int heard = 0;
    // Seconds without a stored byte count as unheard: 10 marks in a 25.9 second clip give 10 * 100
    // / 25 = 40.
    for (int s = 0; s < seconds && s / 8 < size; ++s)
        heard += (bits[s / 8] >> (s % 8)) & 1;
    return heard * 100.0f / seconds;
}

std::string vqWatchedBlocks(const unsigned char* bits, int size) {
    std::string blocks;
    if (!bits)
        return blocks;
    for (int s = 0; s < size * 8; ++s) {
        if (!((bits[s / 8] >> (s % 8)) & 1))
            continue;
        const size_t block = static_cast<size_t>(s / kSecondsPerBlock);
        // Grows only for a marked second, so the last byte is never zero. Second 85 falls in block
        // 8, which is bit 0 of byte 1.
        if (blocks.size() <= block / 8)
            blocks.resize(block / 8 + 1, '\0');
        blocks[block / 8] = static_cast<char>(blocks[block / 8] | (1u << (block % 8)));
    }
    return blocks;
}
