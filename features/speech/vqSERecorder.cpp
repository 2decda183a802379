#include "features/speech/vqSERecorder.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "platform/win/devices/CVoiceRecord.h"
#include "runtime/CPlatformInterface.h"

class vqSERecorder::Capture : public CVoiceRecord {
public:
    explicit Capture(std::shared_ptr<Link> link) : m_link(std::move(link)) {}
    bool OnBuffer(const uint8_t* block, int length) override {
        const bool recorded = CVoiceRecord::OnBuffer(block, length);
        std::lock_guard<std::mutex> hold(m_link->lock);
        if (recorded && m_link->delegate)
            m_link->delegate->OnAudio(block, length);
        return recorded;
    }

private:
    std::shared_ptr<Link> m_link;
};

vqSERecorder::vqSERecorder(vqRecorderDelegate* delegate) : m_pDelegate(delegate) {
    m_pCapture = new Capture(m_link);
    if (!GetPlatformInterface().SetSpeechRecorder(m_pCapture)) {
        delete m_pCapture;
        m_pCapture = nullptr;
    }
}

vqSERecorder::~vqSERecorder() {
    {
        std::lock_guard<std::mutex> hold(m_link->lock);
        m_link->delegate = nullptr;
    }
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqSERecorder::Tick),
                                                                              this);
    if (m_pCapture && GetPlatformInterface().GetSpeechRecorder() == m_pCapture)
        GetPlatformInterface().SetSpeechRecorder(nullptr);
}

bool vqSERecorder::Start(int channels, int sampleRate, int bits) {
    if (!m_pCapture || GetPlatformInterface().GetSpeechRecorder() != m_pCapture) {
        m_pDelegate->OnError("start recorder failed");
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(m_link->lock);
        m_link->delegate = m_pDelegate;
    }
    if (!m_pCapture->Start(channels, sampleRate, bits, true, false)) {
        std::lock_guard<std::mutex> hold(m_link->lock);
        m_link->delegate = nullptr;
        m_pDelegate->OnError("start recorder failed");
        return false;
    }
    m_bRecording = true;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(schedule_selector(vqSERecorder::Tick),
                                                                            this, 0.1f, false);
    m_pDelegate->OnRecordStart();
    return true;
}

bool vqSERecorder::Stop(std::string* outPath) {
    if (!m_bRecording)
        return true;
    m_bRecording = false;
    const bool stopped = m_pCapture->Stop(outPath);
    {
        std::lock_guard<std::mutex> hold(m_link->lock);
        m_link->delegate = nullptr;
    }
    if (!stopped) {
        m_pDelegate->OnError("stop recorder failed");
        return false;
    }
    m_pDelegate->OnRecordStop();
    return true;
}

void vqSERecorder::Tick(float) {
    if (!m_bRecording) {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(vqSERecorder::Tick), this);
        return;
    }
    float time = 0;
    int level = 0;
    m_pCapture->GetLevel(&time, &level);
    if (level >= 0)
        m_pDelegate->OnVolume(level / 100);
}
