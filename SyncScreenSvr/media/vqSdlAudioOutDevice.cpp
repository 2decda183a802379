#include "SyncScreenSvr/media/vqSdlAudioOutDevice.h"

#include "SyncScreenSvr/media/vqBaseMediaDeviceParam.h"
#include "SyncScreenSvr/media/vqMediaLog.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

vqSdlAudioOutDevice::vqSdlAudioOutDevice() : vqBaseMediaDevice(kAudio) {}

vqSdlAudioOutDevice::~vqSdlAudioOutDevice() {
    close();
    if (param_) {
        param_->release();
    }
}

bool vqSdlAudioOutDevice::open(const std::string& deviceName) {
    // Reference-counted by SDL: a host that uses SDL itself keeps its own.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sync_media_log(1, "-------------audio output: %s-------------\r\n", SDL_GetError());
        releaseThreadState();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = pull;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    uint32_t device = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &wanted, &got, 0);
    if (device == 0) {
        sync_media_log(1, "-------------audio output: %s-------------\r\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        releaseThreadState();
        return false;
    }
    auto* param = new vqBaseAudioMediaDeviceParam;
    param->channels = 2;
    param->sampleRate = 44100;
    param->bitsPerSample = 16;
    param->sampleFormat = param->sampleFormatForBits(16);
    {
        vqCondLockObject::Guard guard = lock_.lock();
        device_ = device;
        param_ = param;
    }
    SDL_PauseAudioDevice(device, 0);
    releaseThreadState();
    return true;
}

void vqSdlAudioOutDevice::releaseThreadState() {
    // SDL keeps an error buffer for every thread that calls it, and frees it only for its own threads:
    // the host's threads that open and close devices give theirs back.
    SDL_TLSCleanup();
}

void vqSdlAudioOutDevice::close() {
    uint32_t device = 0;
    {
        vqCondLockObject::Guard guard = lock_.lock();
        device = std::exchange(device_, 0);
        queued_.clear();
        lock_.signalAll();
    }
    if (device) {
        SDL_CloseAudioDevice(device);  // waits for a running pull to end
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        releaseThreadState();
    }
}

vqBaseMediaDeviceParam* vqSdlAudioOutDevice::getDeviceParam() { return param_; }

void vqSdlAudioOutDevice::writeFrame(vqBaseMediaDeviceParam*, vqBaseMediaDeviceFrameData* data) {
    auto* frame = static_cast<vqBaseAudioMediaDeviceFrameData*>(data);
    if (!frame || frame->size <= 0 || !frame->data) {
        return;
    }
    vqCondLockObject::Guard guard = lock_.lock();
    if (!device_) {
        return;
    }
    if (queued_.empty()) {
        // After silence: two buffers of nothing first.
        queued_.emplace_back(static_cast<size_t>(frame->size), 0);
        queued_.emplace_back(static_cast<size_t>(frame->size), 0);
        frontUsed_ = 0;
    }
    while (device_ && queued_.size() >= kBuffers) {
        lock_.wait(guard);
    }
    if (device_) {
        queued_.emplace_back(frame->data, frame->data + frame->size);
    }
}

void vqSdlAudioOutDevice::pull(void* self, uint8_t* stream, int length) {
    static_cast<vqSdlAudioOutDevice*>(self)->fill(stream, length);
}

void vqSdlAudioOutDevice::fill(uint8_t* stream, int length) {
    vqCondLockObject::Guard guard = lock_.lock();
    size_t wanted = static_cast<size_t>(length);
    size_t done = 0;
    while (done < wanted && !queued_.empty()) {
        std::vector<uint8_t>& front = queued_.front();
        size_t take = std::min(wanted - done, front.size() - frontUsed_);
        std::memcpy(stream + done, front.data() + frontUsed_, take);
        done += take;
        frontUsed_ += take;
        if (frontUsed_ == front.size()) {
            queued_.pop_front();
            frontUsed_ = 0;
            lock_.signalAll();
        }
    }
    std::memset(stream + done, 0, wanted - done);
}
