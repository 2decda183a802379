#pragma once

#include "base/vqLockObject.h"
#include "vendor/msc/MscLibrary.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <string>
#include <thread>

// Reads texts aloud offline with the speech library's synthesis calls: each request answers at once with
// a request id (or -1) and its outcome ({"code","msg"}) comes later as a return buffer of kind 4400 under
// that id. Texts spoken while one is synthesised or played wait (at most kMaxQueued); a waiting text cuts
// the one playing short. One worker thread synthesises each text into a temporary WAVE file (16 kHz,
// 16-bit mono) and plays it; it runs exactly while a session is open. Calls come from the UI thread; the
// state they share with the worker is guarded by the owner's recursive lock.
class vqSpeechSynthesizer {
public:
    static constexpr int kResultKind = 4400;
    static constexpr int kMaxQueued = 32;
    static constexpr size_t kMaxTextBytes = 64 * 1024;

    struct Setup {
        vendor::msc::Calls calls;
        // The vendor's application id for the login; the built-in engine needs none.
        std::string appId;
        // The owner's request ids, drawn on the UI thread only.
        std::function<int()> takeRequestId;
    };

    vqSpeechSynthesizer(Setup setup, vqLockObject& lock);
    // Ends the open session, stops playback and joins the worker.
    ~vqSpeechSynthesizer();
    vqSpeechSynthesizer(const vqSpeechSynthesizer&) = delete;
    vqSpeechSynthesizer& operator=(const vqSpeechSynthesizer&) = delete;

    int Init(const std::string& json);
    int SetSetting(const std::string& json);
    int Speek(const std::string& json);
    int Close(const std::string& json);

private:
    void Run();
    // One text: synthesised into a file and played; its outcome posted.
    void SpeakCurrent();
    // False (and the outcome posted) when the audio could not be fetched.
    bool Synthesise(int id, const std::string& session, const std::string& path);
    void Play(int id, const std::string& path);
    // Under the lock: the next queued text whose session began; false when none is left.
    bool TakeNext();
    bool BeginSession(const std::string& text);
    void EndSession(const char* hints);
    void Logout();
    int Post(int requestId, int code, const char* msg);
    bool Stopping();
    void SetParams(const char* voice, int speed, int volume);

    Setup m_setup;
    vqLockObject& m_lock;
    std::string m_params;
    std::map<int, std::string> m_queue;
    int m_currentId = 0;
    std::string m_session;
    bool m_logoutPending = false;
    bool m_stopping = false;
    std::thread m_worker;
    std::condition_variable_any m_wake;
};
