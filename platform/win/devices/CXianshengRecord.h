#pragma once

#include "platform/win/devices/CVoiceRecordTest.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Scores reading with the cloud scoring engine "ssound" (company 3): the captured blocks feed the
// engine, whose callback brings the JSON result. The final message goes out once both the result and the
// recording are there; without a result within the answer time after Stop it ends with code -2, and a
// result that comes later is dropped.
class CXianshengRecord : public CVoiceRecordTest {
public:
    static constexpr int kDefaultAnswerMillis = 5000;
    static constexpr size_t kMaxResultBytes = 1 << 20;

    CXianshengRecord() = default;
    ~CXianshengRecord() override;

    // "appsign" and "secertKey" (the vendor's keys), "userId", "server" (the engine's endpoint) and
    // "answerTimeoutMillis"; false when the engine cannot be made.
    bool Init(vqJson& params) override;
    bool StartEvaluation(int channels, int sampleRate, int bits, bool mp3Flag) override;
    bool StopEvaluation(bool cancel) override;
    bool OnBuffer(const uint8_t* block, int length) override;

    // The engine's result callback; user data is the recorder.
    static int OnResult(const void* userData, const char* requestId, int type, const void* data, int size);

protected:
    void OnDeviceLost() override;

private:
    // Under m_reportLock: posts the final message when the result and the audio are both there.
    void ReportLocked();
    void PostFinalLocked(int code);
    void WatchAnswer();
    void JoinWatcher();
    void DeleteEngine();

    void* m_engine = nullptr;
    std::string m_userId;
    int m_answerMillis = kDefaultAnswerMillis;
    std::mutex m_reportLock;  // the session, the result, the audio path and the end, against the engine's thread
    std::condition_variable m_reported;
    bool m_running = false;  // between a start and the session's end
    bool m_ended = true;
    bool m_watchStop = false;
    std::thread m_watcher;
};
