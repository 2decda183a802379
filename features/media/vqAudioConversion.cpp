/*
 * Checks the caller's arguments, then leaves the work to the MP3 decoder, the encoder or the AMR
 * helpers. Only EncodePcmToMp3 has steps of its own: start, push, stop, then a copy to the path
 * asked for.
 */
#include "features/media/vqAudioConversion.h"

#include "base/vqFileSystem.h"
#include "base/vqWaveFile.h"
#include "platform/win/devices/CDynaVoiceEncoder.h"
#include "platform/win/devices/vqMp3WaveDecoder.h"
#include "platform/win/vqAmrPcm.h"

#include <cstdio>
#include <limits>

bool ConvertMp3ToWav(const std::string& mp3Path, const std::string& wavPath) {
    if (mp3Path.empty() || wavPath.empty())
        return false;
    // The largest third argument that can still be multiplied by 1000 without overflowing 64 bits.
    return vqMp3WaveDecoder::Decode(mp3Path, wavPath, std::numeric_limits<int64_t>::max() / 1000);
}

bool EncodePcmToMp3(int channels, int sampleRate, const int16_t* samples, int sizeBytes,
                    const std::string& mp3Path) {
    if (!samples || sizeBytes < 0 || mp3Path.empty())
        return false;
    CDynaVoiceEncoder encoder;
    if (!encoder.StartLive(channels, sampleRate, 16, CDynaVoiceEncoder::kMp3, nullptr))
        return false;
    const bool pushed = encoder.Push(samples, sizeBytes, sampleRate);
    // Stop stands first in the condition, so the encoder is stopped even after a failed Push;
    // success still needs both.
    const bool encoded = encoder.Stop() && pushed;
    // The encoder writes into a temporary file of its own, given back when it goes.
    const std::string made = encoder.GetOutputPath();
    const bool copied = encoded && vq_copy_file(made.c_str(), mp3Path.c_str());
    // Reached after a failed encoding or copy as well.
    std::remove(made.c_str());
    return copied;
}

int GetAmrMode(int bitRateCode) {
    return AmrModeOfRate(bitRateCode);
}

int ReducePcmTo8k(int16_t* samples, int sizeBytes, int channels, int sampleRate) {
    return ConvertToAmrPcm(samples, sizeBytes, channels, sampleRate);
}
