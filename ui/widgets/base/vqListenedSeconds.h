#pragma once

#include <memory>
#include <string>

// The seconds of a clip that were played, one bit per whole second, as the media controls keep them.
// Only bits inside the clip count; a clip that grew keeps the marks of its start.
void vqMarkListened(std::unique_ptr<unsigned char[]>& bits, int& size, float duration, float seconds);
// Percent of the clip's whole seconds marked; 0 without marks or for a clip shorter than a second.
float vqListenedPercent(const unsigned char* bits, int size, float duration);
// The watched blocks: bit k set when a second in [10k, 10k + 9] was played, eight blocks a byte, up to the
// last byte that has a bit set.
std::string vqWatchedBlocks(const unsigned char* bits, int size);
