#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CLockObject.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

class vqHttpResponse;

// Speech to text through the cloud recognition service: a recorded MP3 file in one signed request, or
// live from the microphone in chunks of 8 kHz 16-bit mono audio sent while the pupil speaks. Results go
// to the owner's callback, which is skipped once only this object still holds the owner. The service's
// endpoints, secret id, secret key and account id are settings (section "speech": "recognition_endpoint",
// "recognition_stream_endpoint", "cloud_secret_id", "cloud_secret_key", "cloud_app_id"); requests go on a
// client without the platform's session. UI thread, except the recorder's data callback.
class vqJSSpeechRecognition : public cocos2d::CCObject {
public:
    static constexpr int kChunkBytes = 1638;
    static constexpr int64_t kMaxFileBytes = 1 << 20;
    static constexpr float kTickSeconds = 0.05f;
    static constexpr float kFileTickSeconds = 0.1f;
    // How often a chunk is sent before the recognition gives up (setting "recognition_chunk_attempts").
    static constexpr int kDefaultChunkAttempts = 3;
    enum Code : int {
        kStarted = 1,
        kFailed = -1,
        kFinal = 2,
        kPartial = 3,
        kFileWriting = 1000,
        kFileCopied = 1001,
        kFileFailed = 1002,
    };
    using ResultCallback = std::function<void(int code, const std::string& text)>;

    static vqJSSpeechRecognition* create();
    ~vqJSSpeechRecognition() override;

    // The recognition that last started; null when it went.
    static vqJSSpeechRecognition* GetCurrent();

    // Sends the MP3 file (at most 1 MiB, not empty); false when nothing was sent, and then nothing is
    // called back.
    bool RecogniseFile(const std::string& path, cocos2d::CCObject* owner, ResultCallback callback);
    // False when the recorder does not start.
    bool StartLive(cocos2d::CCObject* owner, ResultCallback callback);
    // Cancel frees what was not sent and calls nothing back; otherwise the rest goes out as the final
    // chunk and the recorded file is reported.
    bool Stop(bool cancel);
    bool IsRecording() const { return m_bRecording; }
    void SetStreamWhileRecording(bool stream) { m_bStreamWhileRecording = stream; }

    void OnSentenceReply(int status, vqHttpResponse* response, void* userData);
    void OnChunkReply(int status, vqHttpResponse* response, void* userData);
    void OnTimer(float dt);
    void OnRecordFinished(float dt);

    // The recorder's callback: (this, kind, data, length) on the recorder's thread.
    static void OnRecorderData(void* self, int kind, const void* data, int length);

private:
    struct Chunk {
        int sequence = 0;
        std::vector<unsigned char> bytes;
        bool final = false;
        int attempts = 0;
    };

    vqJSSpeechRecognition() = default;
    void TakeOwner(cocos2d::CCObject* owner, ResultCallback callback);
    void ReleaseOwner();
    void Report(int code, const std::string& text);
    void AppendAudio(const unsigned char* data, int length);
    void SendNextChunk(bool final);
    bool PostChunk(Chunk chunk);
    // The failed chunk goes back before the first one with a higher number; false when it was tried
    // too often.
    bool RequeueChunk(Chunk chunk);
    void ReportFile(int code, const std::string& name, float seconds);

    bool m_bRecording = false;
    bool m_bStreamWhileRecording = true;
    cocos2d::CCObject* m_pOwner = nullptr;  // one reference held
    ResultCallback m_callback;
    std::string m_strVoiceId;
    int m_nHighestAnswered = -1;
    int m_nRequestCounter = 0;
    std::map<int, Chunk> m_sent;  // by request number, until the reply

    CLockObject m_lock;  // guards the members below
    std::vector<int> m_recorderStates;
    std::list<Chunk> m_chunks;
    int m_nNextSequence = 0;
};
