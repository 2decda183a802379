#pragma once

#include <cstdint>

// Brings out a frozen desktop's detail for the class: each colour is pushed away from the mean of its 3 x 3
// neighbourhood by factor, then lifted through the tone curve pow(v / 128, 1.2) x 128 (capped at 255), which
// darkens the mid-tones and brightens the highlights. Alpha stays. RGBA rows, width x height pixels.
void vqEnhancePixels(uint8_t* rgba, int width, int height, float factor);
