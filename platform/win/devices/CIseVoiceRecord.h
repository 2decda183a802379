#pragma once

#include "platform/win/devices/CVoiceRecordTest.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// Scores reading with the speech library "msc" (company 0): the captured blocks stream into a library
// session; the result comes back as XML in the final message. The end of a session (the last block,
// the result poll, the session's end) runs on a thread of its own, never on the UI thread.
class CIseVoiceRecord : public CVoiceRecordTest {
public:
    CIseVoiceRecord() = default;
    ~CIseVoiceRecord() override;

    // Also "appsign", the library's application id.
    bool SetParams(vqJson& params) override;
    bool StartEvaluation(int channels, int sampleRate, int bits, bool mp3Flag) override;
    bool StopEvaluation(bool cancel) override;
    bool OnBuffer(const uint8_t* block, int length) override;

protected:
    // The evaluation ends with code -1, keeping the audio so far.
    void OnDeviceLost() override;

private:
    struct Ending {
        std::string session;
        std::string result;
        std::string language;
        std::string audioPath;
        bool cancel;
        bool failed;
    };
    bool EndRecording(bool cancel, bool failed);
    static void Finish(Ending ending);
    void JoinFinisher();

    std::string m_appId;
    int m_audioStatus = 1;
    // True while no session runs: the first to stop a session sets it.
    std::atomic<bool> m_stopping{true};
    std::mutex m_finisherLock;
    std::thread m_finisher;
};
