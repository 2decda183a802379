#pragma once

#include <cstdint>
#include <string>

// The small audio conversions of the bridge's audio synthesis and the voice recorder.

// An MPEG audio file into a 16-bit PCM WAVE file of its rate and channels; a failed conversion leaves no
// output behind.
bool ConvertMp3ToWav(const std::string& mp3Path, const std::string& wavPath);

// Interleaved 16-bit PCM of 1 or 2 channels into an MP3 file (LAME, quality 2), as long as the input.
bool EncodePcmToMp3(int channels, int sampleRate, const int16_t* samples, int sizeBytes,
                    const std::string& mp3Path);

// The AMR-NB mode of a rate code (475 ... 122 give 0 ... 7); -1 for others.
int GetAmrMode(int bitRateCode);

// PCM in place to 8000 samples a second, mono; the new size in bytes.
int ReducePcmTo8k(int16_t* samples, int sizeBytes, int channels, int sampleRate);
