/*
 * Finds a format the mixer's device will open with and puts the client in a slot. OpenAudioOutput
 * walks the combinations: the channel counts by NextAudioChannels first, then the next lower rate
 * from the first count again. Each refusal is logged, and the walk ends at the first success or
 * when the rates run out.
 */
#include "features/media/AudioOutput.h"

#include "features/media/AudioMixer.h"

#include "engine/core/CCCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ff {

int NextAudioChannels(int channels) {
    // Indexed by the refused count. From 6 the walk goes 4, 2, 1 and ends; 3, 5 and 7 go to 6
    // first.
    static constexpr int kNext[] = {0, 0, 1, 6, 2, 6, 4, 6};
    return channels >= 1 && channels <= 7 ? kNext[channels] : 0;
}

int NextLowerAudioRate(int rate) {
    // Must stay in descending order, as the first match is taken for the nearest lower rate.
    static constexpr int kRates[] = {192000, 96000, 48000, 44100};
    for (int candidate : kRates)
        if (candidate < rate)
            return candidate;
    return 0;
}

int AudioBufferSamples(int rate) {
    // Below 30 the integer division gives 0, which has no logarithm.
    if (rate < 30)
        return 512;
    // Gives the power of two above rate / 30: for 44100 that is 1470, whose logarithm floors to
    // 10, and 2 << 10 is 2048.
    return std::max(512, 2 << static_cast<int>(std::floor(std::log2(rate / 30))));
}

bool OpenAudioOutput(AudioMixer& mixer, AudioMixerClient* client, int rate, int channels,
                     SDL_AudioSpec* obtained) {
    if (const char* forced = std::getenv("SDL_AUDIO_CHANNELS"))
        channels = std::atoi(forced);
    if (rate <= 0 || channels <= 0) {
        cocos2d::CCLog("%s", "Invalid sample rate or channel count!");
        return false;
    }
    // No slot is free: no format would help.
    if (mixer.ClientCount() >= AudioMixer::kClients) {
        cocos2d::CCLog("%s", "OpenAudio: all audio mixer slots are in use");
        return false;
    }
    const int firstChannels = channels;
    for (;;) {
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = static_cast<Uint8>(channels);
        wanted.samples = static_cast<Uint16>(AudioBufferSamples(rate));
        std::string error;
        if (mixer.Open(client, wanted, obtained, &error))
            return true;
        cocos2d::CCLog("%s", ("OpenAudio (" + std::to_string(channels) + " channels, " +
                              std::to_string(rate) + " Hz): " + error)
                                 .c_str());
        channels = NextAudioChannels(channels);
        if (channels == 0) {
            // With 2 channels at 48000 refused, 1 is tried, then 2 again at 44100.
            channels = firstChannels;
            rate = NextLowerAudioRate(rate);
            if (rate == 0) {
                cocos2d::CCLog("%s", "No more combinations to try, audio open failed");
                return false;
            }
        }
    }
}

}  // namespace ff
