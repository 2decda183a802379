#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// Who hears a speech-evaluation recording.
class vqRecorderDelegate {
public:
    virtual ~vqRecorderDelegate() = default;
    virtual void OnRecordStart() = 0;
    virtual void OnRecordStop() = 0;
    virtual void OnVolume(int level) = 0;  // 0..100
    // Capture thread.
    virtual void OnAudio(const uint8_t* data, int length) = 0;
    virtual void OnError(const std::string& message) = 0;
};

// The microphone for an evaluation: installed as the platform's voice recorder, it hands the captured
// blocks to its delegate only between its own Start and Stop, so no other recording (a chat voice
// message, a page's recording) reaches the evaluation. The level goes to the delegate every 0.1 s on
// the UI thread. Records MP3, the type the evaluation reports.
class vqSERecorder : public cocos2d::CCObject {
public:
    explicit vqSERecorder(vqRecorderDelegate* delegate);
    // Installs no recorder: the platform destroys its own.
    ~vqSERecorder() override;

    bool Start(int channels, int sampleRate, int bits);
    // The recording's file; false when it could not be finished.
    bool Stop(std::string* outPath);
    bool IsRecording() const { return m_bRecording; }
    void Tick(float dt);

private:
    class Capture;

    struct Link {
        std::mutex lock;
        vqRecorderDelegate* delegate = nullptr;  // set while forwarding
    };

    vqRecorderDelegate* m_pDelegate;
    Capture* m_pCapture = nullptr;  // owned by the platform once installed
    std::shared_ptr<Link> m_link = std::make_shared<Link>();
    bool m_bRecording = false;
};
