#pragma once

#include "runtime/vqServiceSlot.h"

#include <functional>
#include <string>
#include <vector>

// The video jobs' services: transcoding and audio mixing share one slot, merging and cutting have one each;
// a slot takes one job at a time. Jobs report through return buffers (types 5000, 5001 and 5002, the
// buffer's id the job's request id), which reach the job's slot here and its handler on the UI thread.
// The video-job runner registers them; until then no job runs and every start is refused with code 2.
class vqVideoJobServices {
public:
    static constexpr const char* kServiceName = "vqVideoJobServices";
    // (code, value): 1 running (value: percent for transcode and mix), 0 finished, 2 failed or refused.
    using Handler = std::function<void(int code, int value)>;

    virtual ~vqVideoJobServices() = default;

    // To an H.264 MP4 of width x height.
    virtual void TranscodeVideo(const std::string& /*input*/, int /*width*/, int /*height*/,
                                const std::string& /*output*/, Handler handler) {
        handler(2, 0);
    }
    // The inputs one after another into one MP4; a start offset above 0 cuts that much off its start.
    virtual void MergeVideos(const std::vector<std::string>& /*inputs*/, const std::string& /*output*/,
                             int /*startOffsetMs*/, Handler handler) {
        handler(2, 0);
    }
    // The video with one audio track, or the mix of two, in place of its own sound.
    virtual void MixAudioIntoVideo(const std::string& /*audio*/, const std::string& /*video*/,
                                   const std::string& /*secondAudio*/, const std::string& /*output*/,
                                   Handler handler) {
        handler(2, 0);
    }

    // A job's return buffer, on the UI thread: code 0 finished, 1 running (value: the progress), 2 failed;
    // a merge also reports 100 (merged, its cut follows).
    virtual void OnJobResult(int /*type*/, int /*id*/, int /*code*/, int /*value*/) {}
};

inline vqVideoJobServices& GetVideoJobServices() {
    return vqServiceSlot<vqVideoJobServices>::get();
}
