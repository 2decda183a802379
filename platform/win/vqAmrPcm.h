#pragma once

#include <cstdint>

// The AMR encoder's mode for a rate code (475, 515, 59, 67, 74, 795, 102, 122 give 0-7); -1 for others.
int AmrModeOfRate(int rateCode);

// Turns 16-bit PCM in place into the 8000 Hz mono the AMR encoder takes and answers the new length in
// bytes. Mono input sums the samples of each output period (held within 16 bits); stereo keeps the left
// sample. 8000 Hz mono comes back unchanged.
int ConvertToAmrPcm(int16_t* samples, int byteLength, int channels, int sampleRate);
