#pragma once

#include "runtime/vqServiceSlot.h"
#include "runtime/vqVideoDownload.h"

#include <functional>
#include <memory>
#include <string>

// The application object's video tools: compression before an upload, muxing of recorded audio into a video
// and downloads of server videos. Without a provider nothing can be made.
class vqVideoToolServices {
public:
    static constexpr const char* kServiceName = "vqVideoToolServices";
    virtual ~vqVideoToolServices() = default;

    // The login setting "var.video.transcode.rate": videos are compressed before upload while it is above 0.
    static constexpr int kDefaultVideoTranscodeRate = 4;
    virtual int GetVideoTranscodeRate() { return kDefaultVideoTranscodeRate; }
    // Compresses a video into target at the given size; events(code, value) come on the UI thread: 1 with
    // the percent while running, 0 when done, anything else on failure. False when it cannot start.
    virtual bool TranscodeVideo(const std::string& /*source*/, const std::string& /*target*/, int /*width*/,
                                int /*height*/, std::function<void(int code, int value)> /*events*/) {
        return false;
    }
    // Muxes the video's picture with the audio (mixed with the background audio when one is given) into an
    // MP4 at the output path; done hears 0 (made) or 2 (failed) on the UI thread, later or at once.
    virtual void CombineAudioVideo(const std::string& /*video*/, const std::string& /*audio*/,
                                   const std::string& /*background*/, const std::string& /*output*/,
                                   std::function<void(int status)> done) {
        done(2);
    }
    // A downloader of a server video into one MP4 file; null where there is none.
    virtual std::unique_ptr<vqVideoDownload> CreateVideoDownload(vqVideoDownload::Events /*events*/) {
        return nullptr;
    }
};

inline vqVideoToolServices& GetVideoToolServices() {
    return vqServiceSlot<vqVideoToolServices>::get();
}
