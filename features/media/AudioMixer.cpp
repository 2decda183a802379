/*
 * Sums the sound of its clients into one stream of signed 16-bit samples, pulled by SDL's callback
 * or by Mix. The first Open settles the format, which later clients get back and must fill.
 * Threads that open, close or count take m_openLock first and the device's lock second; SDL's
 * callback arrives with the second already held. A client must therefore not call Open, Close or
 * ClientCount from FillAudio, since that would deadlock.
 */
#include "features/media/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ff {

AudioMixer& AudioMixer::Instance() {
    // Lives to the end of the run: SDL's audio thread may call it until the process exits.
    static AudioMixer* mixer = new AudioMixer(true);
    return *mixer;
}

std::unique_ptr<AudioMixer> AudioMixer::WithoutDevice() {
    return std::unique_ptr<AudioMixer>(new AudioMixer(false));
}

AudioMixer::~AudioMixer() {
    if (m_device == 0)
        return;
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::SetDeviceName(const std::string& name) {
    // Keeps the string from changing while OpenDeviceLocked hands its characters to SDL.
    std::lock_guard<std::mutex> lock(m_openLock);
    m_deviceName = name;
}

void AudioMixer::AddScaled(int16_t* out, const int16_t* in, size_t count, float volume) {
    for (size_t i = 0; i < count; ++i) {
        // Truncation goes towards zero, so -3 at volume 0.5 gives -1.
        const int scaled = static_cast<int16_t>(std::trunc(static_cast<float>(in[i]) * volume));
        // The sum is made as an int, so it can pass 16 bits before it is clamped: 30000 + 10000
        // gives 32767.
        out[i] = static_cast<int16_t>(std::clamp(out[i] + scaled, -32768, 32767));
    }
}

bool AudioMixer::Open(AudioMixerClient* client, const SDL_AudioSpec& wanted, SDL_AudioSpec* obtained,
                      std::string* error) {
    std::lock_guard<std::mutex> lock(m_openLock);
    if (!m_open && !OpenDeviceLocked(wanted, error))
        return false;
    LockDevice();
    // The client is not looked for first, so opening it twice takes two slots and needs two Close
    // calls.
    AudioMixerClient** slot = std::find(std::begin(m_clients), std::end(m_clients), nullptr);
    if (slot != std::end(m_clients))
        *slot = client;
    UnlockDevice();
    if (slot == std::end(m_clients)) {
        if (error)
            *error = "all audio mixer slots are in use";
        return false;
    }
    *obtained = m_format;
    return true;
}

bool AudioMixer::OpenDeviceLocked(const SDL_AudioSpec& wanted, std::string* error) {
    if (!m_withDevice) {
        m_format = wanted;
        m_open = true;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want = wanted;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The 0 for allowed changes makes SDL convert to the wanted format itself where the hardware
    // differs.
    m_device = SDL_OpenAudioDevice(m_deviceName.empty() ? nullptr : m_deviceName.c_str(), 0, &want, &have, 0);
    if (m_device == 0) {
        if (error)
            *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (have.format != AUDIO_S16LSB) {
        if (error)
            *error = "Close audio device!";
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // LockDevice and the destructor take a nonzero id for an open device, so a closed one must
        // not stay here; the next Open then tries afresh.
        m_device = 0;
        return false;
    }
    m_format = have;
    m_open = true;
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioMixer::Close(AudioMixerClient* client) {
    std::lock_guard<std::mutex> lock(m_openLock);
    if (!m_open)
        return;
    LockDevice();
    AudioMixerClient** slot = std::find(std::begin(m_clients), std::end(m_clients), client);
    if (slot != std::end(m_clients))
        *slot = nullptr;
    UnlockDevice();
}

int AudioMixer::ClientCount() {
    std::lock_guard<std::mutex> lock(m_openLock);
    if (!m_open)
        return 0;
    LockDevice();
    const auto count = std::count_if(std::begin(m_clients), std::end(m_clients),
                                     [](AudioMixerClient* c) { return c != nullptr; });
    UnlockDevice();
    return static_cast<int>(count);
}

// Without a device the open lock, which every caller holds, guards the slots alone.
void AudioMixer::LockDevice() {
    if (m_device != 0)
        SDL_LockAudioDevice(m_device);
}

void AudioMixer::UnlockDevice() {
    if (m_device != 0)
        SDL_UnlockAudioDevice(m_device);
}

// SDL holds the device's lock around its callback.
void AudioMixer::Callback(void* mixer, uint8_t* out, int length) {
    static_cast<AudioMixer*>(mixer)->MixLocked(out, length);
}

void AudioMixer::Mix(uint8_t* out, int length) {
    // Held for the whole pass: without a device it is the one lock that keeps a client from
    // leaving while it is being called.
    std::lock_guard<std::mutex> lock(m_openLock);
    if (!m_open) {
        std::memset(out, 0, static_cast<size_t>(length));
        return;
    }
    LockDevice();
    MixLocked(out, length);
    UnlockDevice();
}

void AudioMixer::MixLocked(uint8_t* out, int length) {
    std::memset(out, 0, static_cast<size_t>(length));
    m_scratch.resize(static_cast<size_t>(length));
    for (AudioMixerClient* client : m_clients) {
        if (!client)
            continue;
        // A client may fill less than length or nothing, and what it leaves must be silence, not
        // the previous client's samples.
        std::memset(m_scratch.data(), 0, m_scratch.size());
        client->FillAudio(m_scratch.data(), length);
        // Asked after the fill, so a seek that began during it silences this pass too.
        if (client->IsSeekPending())
            continue;
        AddScaled(reinterpret_cast<int16_t*>(out), reinterpret_cast<const int16_t*>(m_scratch.data()),
                  static_cast<size_t>(length) / sizeof(int16_t), client->Volume());
    }
}

}  // namespace ff
