#pragma once

#include <SDL2/SDL.h>

namespace ff {

class AudioMixer;
class AudioMixerClient;

// The next channel count to try when the device refuses one (1..7 -> 0, 1, 6, 2, 6, 4, 6); 0 when none is
// left.
int NextAudioChannels(int channels);
// The next of 44100, 48000, 96000, 192000 below rate; 0 when none is.
int NextLowerAudioRate(int rate);
// Sample frames a device buffer holds: at most 30 callbacks a second, never fewer than 512 frames.
int AudioBufferSamples(int rate);

// Opens a player's sound on the mixer: signed 16-bit at the stream's rate and channels
// ("SDL_AUDIO_CHANNELS" overrides the count), falling back through fewer channels and lower rates. True
// with the device's format in obtained.
bool OpenAudioOutput(AudioMixer& mixer, AudioMixerClient* client, int rate, int channels,
                     SDL_AudioSpec* obtained);

}  // namespace ff
