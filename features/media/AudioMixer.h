#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ff {

// One player's sound as the mixer takes it.
class AudioMixerClient {
public:
    virtual ~AudioMixerClient() = default;
    // Fills length bytes of the device's format; called on SDL's audio thread under the device lock.
    virtual void FillAudio(uint8_t* buffer, int length) = 0;
    // A player waiting for its seek is not heard; its callback still runs.
    virtual bool IsSeekPending() const = 0;
    virtual float Volume() const = 0;
};

// The sound of every open player goes to one SDL audio device, opened with the first player's format and
// kept open for the rest of the run; later players are converted to that format. The slots change only
// under SDL's lock of the device, which SDL holds for the whole callback pass, so a client that has left
// is never called again; opening the device has a lock of its own that the callback never takes.
class AudioMixer {
public:
    static constexpr int kClients = 16;

    // The process's mixer, which every player uses unless given another.
    static AudioMixer& Instance();
    // A mixer of its own without a device, whose sound its owner pulls through Mix: a test's, whose first
    // player sets the format whatever the process's device opened with.
    static std::unique_ptr<AudioMixer> WithoutDevice();
    // Closes its device; its clients have left.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The device SDL opens ("" = its default); taken when the device first opens.
    void SetDeviceName(const std::string& name);
    // Takes a free slot and answers the device's format in obtained; false when all slots are taken or
    // the device cannot open (the slot stays free then, SDL's reason in error).
    bool Open(AudioMixerClient* client, const SDL_AudioSpec& wanted, SDL_AudioSpec* obtained,
              std::string* error);
    // Frees the client's slot; returns after any pass that was calling it.
    void Close(AudioMixerClient* client);
    int ClientCount();

    // One pass: every client's sound, scaled by its volume, summed into out.
    void Mix(uint8_t* out, int length);

    // out[i] + trunc(in[i] * volume), held within 16 bits.
    static void AddScaled(int16_t* out, const int16_t* in, size_t count, float volume);

private:
    explicit AudioMixer(bool withDevice) : m_withDevice(withDevice) {}
    static void Callback(void* mixer, uint8_t* out, int length);
    bool OpenDeviceLocked(const SDL_AudioSpec& wanted, std::string* error);
    void LockDevice();
    void UnlockDevice();
    // Under the device's lock.
    void MixLocked(uint8_t* out, int length);

    std::mutex m_openLock;  // the device, its name and format
    AudioMixerClient* m_clients[kClients] = {};
    const bool m_withDevice;
    bool m_open = false;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_format{};
    std::string m_deviceName;
    std::vector<uint8_t> m_scratch;
};

}  // namespace ff
