#pragma once

#include "runtime/websocket/vqWebSocket.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// One evaluation of the WebSocket scoring service on a thread of its own: the start message, then the
// queued audio blocks, then the session name as the end marker; the first text answer after the marker
// becomes the final evaluation message. Every session posts exactly one final message (code -1 without
// a connection or when it ends without an answer, -2 without an answer in time after the end of the
// audio) unless it was abandoned first.
class CCloudVoiceRequest : public std::enable_shared_from_this<CCloudVoiceRequest> {
public:
    struct Session {
        std::string url;
        vqWebSocket::Options options;
        std::string startMessage;
        std::string eof;  // the session name
        std::string language;
        int answerTimeoutMillis = 5000;
    };
    // How long an abandoning owner waits for the thread; a thread still running then frees the request
    // when it ends.
    static constexpr int kJoinMillis = 200;

    explicit CCloudVoiceRequest(Session session) : m_session(std::move(session)) {}
    ~CCloudVoiceRequest();

    bool Open();
    // Any thread; a block of the capture.
    void QueueAudio(const uint8_t* data, int size);
    // The audio is complete: the end marker follows the queued blocks, and the final message will name the
    // recording.
    void End(const std::string& audioPath);
    // The recording broke off: the final message has code -1.
    void Fail(const std::string& audioPath);
    // The owner goes: nothing more is posted, and the thread ends soon.
    void Abandon();

    // The final message of a service answer: "result" the answer's result object, "code" its "errcode";
    // an answer whose result is no object or whose errcode is no number gives code -1.
    static std::string FinalMessage(const std::string& answer, int code, const std::string& audioPath,
                                    const std::string& language);

private:
    void Run();
    // True when something was sent.
    bool SendPending(vqWebSocket& socket, bool* endSent);
    void PostFinal(const std::string& answer, int code);
    bool AnswerOverdue();
    // Waits for the end of the audio (or the owner's going) and posts the code.
    void EndWithoutAnswer(int code);

    Session m_session;
    std::mutex m_lock;
    std::deque<std::string> m_queue;
    bool m_startSent = false;
    bool m_ended = false;
    bool m_attached = true;
    bool m_posted = false;
    std::string m_audioPath;
    std::chrono::steady_clock::time_point m_endedAt;
    std::condition_variable m_endedChanged;
    std::atomic<bool> m_running{true};
    std::mutex m_finishLock;
    std::condition_variable m_finished;
    bool m_threadDone = false;
    std::thread m_thread;
};
