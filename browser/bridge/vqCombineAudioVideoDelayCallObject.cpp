#include "browser/bridge/vqCombineAudioVideoDelayCallObject.h"

#include "base/vqFile.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "platform/win/devices/CDynaVoiceEncoder.h"
#include "runtime/vqVideoToolServices.h"

vqAppJsCombineJob::~vqAppJsCombineJob() {
    if (m_encoder) {
        vq_remove(m_encoder->GetOutputPath().c_str());
    }
}

bool vqAppJsCombineJob::EncodeAudio() {
    auto encoder = std::make_shared<CDynaVoiceEncoder>();
    // The transcoding reads the whole file on its own thread; Stop waits for its end.
    if (!encoder->TranscodeFile(audio, CDynaVoiceEncoder::kMp3) || !encoder->Stop())
        return false;
    m_encoder = std::move(encoder);
    return true;
}

const std::string& vqAppJsCombineJob::EncodedPath() const {
    static const std::string none;
    return m_encoder ? m_encoder->GetOutputPath() : none;
}

vqCombineAudioVideoDelayCallObject* vqCombineAudioVideoDelayCallObject::create(
    vqAppJsCallObject* worker, std::shared_ptr<vqAppJsCombineJob> job) {
    auto* call = new vqCombineAudioVideoDelayCallObject(worker, std::move(job));
    call->autorelease();
    return call;
}

vqCombineAudioVideoDelayCallObject::vqCombineAudioVideoDelayCallObject(vqAppJsCallObject* worker,
                                                                       std::shared_ptr<vqAppJsCombineJob> job)
    : m_pWorker(worker), m_job(std::move(job)) {
    m_pWorker->retain();
}

vqCombineAudioVideoDelayCallObject::~vqCombineAudioVideoDelayCallObject() {
    m_pWorker->release();
}

bool vqCombineAudioVideoDelayCallObject::Run() {
    m_pWorker->retain();
    // Whether the combiner answers or drops its handler, the worker is let go once.
    std::shared_ptr<vqAppJsCallObject> worker(m_pWorker, [](vqAppJsCallObject* held) { held->release(); });
    std::shared_ptr<vqAppJsCombineJob> job = m_job;
    GetVideoToolServices().CombineAudioVideo(
        job->video, job->audio, job->background, job->output,
        [worker, job](int status) { worker->OnCombineDone(job, status); });
    return true;
}
