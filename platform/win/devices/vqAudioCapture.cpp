/*
 * Wraps one SDL capture device that queues samples by itself: Open starts it, Read drains the
 * queue and Close gives it back. Each successful start of SDL's audio subsystem is paired with one
 * quit, also when opening the device fails.
 */
#include "platform/win/devices/vqAudioCapture.h"

#include "engine/core/CCCommon.h"

#include <SDL.h>

vqAudioCapture::~vqAudioCapture() {
    Close();
}

bool vqAudioCapture::Open(int channels, int sampleRate) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        cocos2d::CCLog("audio capture: %s", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the device does to the asked format.
    m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (m_device == 0) {
        cocos2d::CCLog("audio capture: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // One 16-bit sample per channel: 2 bytes in mono, 4 in stereo.
    m_frameBytes = 2 * channels;
    // SDL opens devices paused, so capture begins here.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

int vqAudioCapture::Read(void* buffer, int size) {
    if (m_device == 0 || size < m_frameBytes)
        return 0;
    // Rounds down so that no frame is split between reads: 1023 bytes in stereo become 1020.
    const Uint32 whole = static_cast<Uint32>(size / m_frameBytes * m_frameBytes);
    return static_cast<int>(SDL_DequeueAudio(m_device, buffer, whole));
}

bool vqAudioCapture::IsLost() const {
    // SDL stops a device it lost; ours are never paused while open.
    return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED;
}

void vqAudioCapture::Close() {
    if (m_device == 0)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
