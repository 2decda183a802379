#include "platform/win/devices/CCloudVoiceRequest.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "platform/win/devices/CVoiceRecordTest.h"

#include <chrono>
#include <vector>

namespace {

constexpr int kPollMillis = 4;

}  // namespace

CCloudVoiceRequest::~CCloudVoiceRequest() {
    if (m_thread.joinable())
        m_thread.detach();
}

bool CCloudVoiceRequest::Open() {
    std::shared_ptr<CCloudVoiceRequest> self = shared_from_this();
    m_thread = std::thread([self] {
        self->Run();
        std::lock_guard<std::mutex> hold(self->m_finishLock);
        self->m_threadDone = true;
        self->m_finished.notify_all();
    });
    return true;
}

void CCloudVoiceRequest::QueueAudio(const uint8_t* data, int size) {
    if (!data || size <= 0)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_ended)
        m_queue.emplace_back(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
}

void CCloudVoiceRequest::End(const std::string& audioPath) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_ended)
        return;
    m_ended = true;
    m_audioPath = audioPath;
    m_endedAt = std::chrono::steady_clock::now();
    m_endedChanged.notify_all();
}

void CCloudVoiceRequest::Fail(const std::string& audioPath) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_ended = true;
        m_audioPath = audioPath;
    }
    PostFinal("", -1);
    std::lock_guard<std::mutex> hold(m_lock);
    m_running = false;
    m_endedChanged.notify_all();
}

void CCloudVoiceRequest::Abandon() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_attached = false;
        m_running = false;
        m_endedChanged.notify_all();
    }
    if (!m_thread.joinable())
        return;
    std::unique_lock<std::mutex> hold(m_finishLock);
    const bool done = m_finished.wait_for(hold, std::chrono::milliseconds(kJoinMillis), [&] { return m_threadDone; });
    hold.unlock();
    if (done)
        m_thread.join();
    else
        m_thread.detach();  // the thread holds the request until it ends
}

void CCloudVoiceRequest::Run() {
    vqWebSocket socket;
    if (!socket.Connect(m_session.url, m_session.options))
        return EndWithoutAnswer(-1);
    bool endSent = false;
    while (m_running) {
        const bool sent = SendPending(socket, &endSent);
        std::vector<vqWebSocketMessage> messages;
        const bool open = socket.Poll(sent ? 0 : kPollMillis, &messages);
        for (const vqWebSocketMessage& message : messages) {
            // Answers before the end of the audio are not the answer.
            if (!endSent)
                continue;
            const bool text = message.kind == vqWebSocketMessage::Text;
            PostFinal(text ? message.payload : std::string(), text ? 0 : -1);
            socket.Close();
            return;
        }
        if (!open)
            return EndWithoutAnswer(-1);
        if (endSent && AnswerOverdue()) {
            PostFinal("", -2);
            break;
        }
    }
    socket.Close();
}

void CCloudVoiceRequest::EndWithoutAnswer(int code) {
    {
        // The final message comes after the recording, with its audio.
        std::unique_lock<std::mutex> hold(m_lock);
        m_endedChanged.wait(hold, [&] { return m_ended || !m_running; });
    }
    PostFinal("", code);
}

bool CCloudVoiceRequest::AnswerOverdue() {
    std::lock_guard<std::mutex> hold(m_lock);
    return std::chrono::steady_clock::now() - m_endedAt > std::chrono::milliseconds(m_session.answerTimeoutMillis);
}

bool CCloudVoiceRequest::SendPending(vqWebSocket& socket, bool* endSent) {
    std::string block;
    enum { kStart, kAudio, kMarker } kind = kAudio;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_startSent) {
            m_startSent = true;
            kind = kStart;
        } else if (!m_queue.empty()) {
            block = std::move(m_queue.front());
            m_queue.pop_front();
        } else if (m_ended && !*endSent) {
            kind = kMarker;
        } else {
            return false;
        }
    }
    // Not under the lock: the capture thread goes on queueing while a block is sent.
    switch (kind) {
        case kStart:
            return socket.SendText(m_session.startMessage);
        case kMarker:
            *endSent = true;
            return socket.SendText(m_session.eof);
        case kAudio:
            return socket.SendBinary(block.data(), block.size());
    }
    return false;
}

void CCloudVoiceRequest::PostFinal(const std::string& answer, int code) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_attached || m_posted)
        return;
    m_posted = true;
    CVoiceRecordTest::PostEvaluationMessage(FinalMessage(answer, code, m_audioPath, m_session.language));
}

std::string CCloudVoiceRequest::FinalMessage(const std::string& answer, int code, const std::string& audioPath,
                                             const std::string& language) {
    std::string result;
    if (code == 0) {
        vqJson parsed;
        vqJsonNode* scores = parsed.parse(answer.c_str()) ? parsed.findNode("result", false) : nullptr;
        vqJsonNode* error = parsed.findNode("errcode", false);
        const bool numeric = error && (error->kind == vqJsonNode::kInt || error->kind == vqJsonNode::kInt64);
        if (scores && scores->kind == vqJsonNode::kObject && numeric) {
            result = scores->toString();
            code = static_cast<int>(error->getNumberAsInt64());
        } else {
            code = -1;
        }
    }
    return CVoiceRecordTest::FinalMessage(result, 1, code, audioPath, language);
}
