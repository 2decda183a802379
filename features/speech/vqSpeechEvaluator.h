#pragma once

#include "engine/core/CCObject.h"
#include "features/speech/vqSERecorder.h"

#include <mutex>
#include <string>
#include <vector>

class vqJson;

// Scores reading itself against a cloud API: records the microphone and cuts the audio into 4096-byte
// chunks (128 ms at 16 kHz mono) as they fill; the last chunk is padded with 0xFF. Reports as evaluation
// messages (kind 2000) with "language" and "company". A vendor's evaluator sends the chunks.
class vqSpeechEvaluator : public cocos2d::CCObject, public vqRecorderDelegate {
public:
    static constexpr size_t kChunkBytes = 4096;

    ~vqSpeechEvaluator() override;

    // 0 on success, else a negative failure code.
    virtual int Start(const std::string& requestText);
    // 0, or -6 when the recorder could not stop.
    virtual int Stop();
    // Capture thread for every chunk but the last.
    virtual int SendChunk(const uint8_t* data, size_t length, bool last) = 0;

    void OnRecordStart() override;
    void OnRecordStop() override;
    void OnVolume(int level) override;
    void OnAudio(const uint8_t* data, int length) override;
    void OnError(const std::string& message) override;

protected:
    // Adds "language" and "company".
    void Post(vqJson& message);

    int m_nCompany = 3;
    std::string m_language = "en_us";
    std::string m_audioPath;
    vqSERecorder* m_pRecorder = nullptr;  // retained

private:
    std::mutex m_chunkLock;
    std::vector<uint8_t> m_chunk;
};
