#pragma once

#include "SyncScreenSvr/input/vqInputBaseDeviceObject.h"
#include "SyncScreenSvr/input/vqLoopBackStamps.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// "SoundLoopBack_Device": what a sound output plays, recorded from its PulseAudio monitor in the
// output's own format, as PCM packets with stamps that run on. Reads never wait: PulseAudio's thread
// gathers the sound and each read takes what is there. At most one buffer of sound waits: older sound is
// dropped, so the stream never falls behind by more than that.
class vqSoundLoopBackDevice : public vqInputBaseDeviceObject {
public:
    vqSoundLoopBackDevice();
    bool open(const char* params, AVDictionary** options) override;
    bool enumDevices(vqInputDeviceDescList* list) override;
    int getPrivDataSize() const override;
    const AVClass* getOptionClass() const override;
    int bufferSize() const { return bufferSize_; }
    const std::string& sinkName() const { return sink_; }

protected:
    ~vqSoundLoopBackDevice() override;
    int onReadHeader() override;
    int onReadPacket(AVPacket* packet) override;
    int onReadClose() override { return -1; }

private:
    struct Pulse;
    static void onReadable(pa_stream* stream, size_t bytes, void* device);
    void gather(pa_stream* stream);

    std::unique_ptr<Pulse> pulse_;
    std::string sink_;  // the output named by "speaker" or the settings; empty: the default
    int bytesPerFrame_ = 0;
    int sampleRate_ = 0;
    int64_t intervalUs_ = 0;
    int bufferSize_ = 0;
    std::unique_ptr<vqLoopBackStamps> stamps_;
    std::mutex gatherLock_;
    std::vector<uint8_t> gathered_;  // guarded by gatherLock_
    bool dropped_ = false;           // guarded by gatherLock_
};
