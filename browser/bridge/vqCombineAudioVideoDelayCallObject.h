#pragma once

#include "browser/bridge/vqAppJSDelayCallObject.h"

#include <memory>
#include <string>

class CDynaVoiceEncoder;
class vqAppJsCallObject;

// One theAppObject.synthesizeAudio: the page's voice track (a 16-bit WAVE file) encoded to MP3 and, when a
// video is given, muxed with that video into an MP4. Stage 0 encodes, stage 1 combines.
struct vqAppJsCombineJob {
    // The encoded copy goes with the job, whether it ended well or not.
    ~vqAppJsCombineJob();
    // The MP3 copy of the audio; false when the audio is no 16-bit WAVE file or cannot be encoded.
    bool EncodeAudio();
    const std::string& EncodedPath() const;

    int stage = 0;
    std::string video;
    std::string audio;
    std::string background;
    std::string output;
    std::string callback;

private:
    // Keeps the encoded copy's temporary name taken while the job lives.
    std::shared_ptr<CDynaVoiceEncoder> m_encoder;
};

// Hands a job's combining stage to the application's combiner on the next frame; the combiner's answer
// reaches vqAppJsCallObject::OnCombineDone, the worker held until then.
class vqCombineAudioVideoDelayCallObject : public vqAppJSDelayCallObject {
public:
    static vqCombineAudioVideoDelayCallObject* create(vqAppJsCallObject* worker,
                                                      std::shared_ptr<vqAppJsCombineJob> job);
    ~vqCombineAudioVideoDelayCallObject() override;
    bool Run() override;

private:
    vqCombineAudioVideoDelayCallObject(vqAppJsCallObject* worker, std::shared_ptr<vqAppJsCombineJob> job);

    vqAppJsCallObject* m_pWorker;  // retained
    std::shared_ptr<vqAppJsCombineJob> m_job;
};
