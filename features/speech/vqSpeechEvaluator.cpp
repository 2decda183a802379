#include "features/speech/vqSpeechEvaluator.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "platform/win/devices/CVoiceRecordTest.h"

vqSpeechEvaluator::~vqSpeechEvaluator() {
    if (m_pRecorder) {
        std::string ignored;
        m_pRecorder->Stop(&ignored);
        m_pRecorder->release();
    }
}

int vqSpeechEvaluator::Start(const std::string& requestText) {
    {
        std::lock_guard<std::mutex> hold(m_chunkLock);
        m_chunk.clear();
    }
    vqJson request;
    request.parse(requestText.c_str());
    if (!request.findNode("company", false)) {
        OnError("no vender specified");
        return -2;
    }
    if (!request.findNode("language", false)) {
        OnError("no language specified");
        return -3;
    }
    m_nCompany = request.getInt("company", m_nCompany);
    m_language = request.getString("language", "");
    if (!m_pRecorder) {
        m_pRecorder = new vqSERecorder(this);
    }
    return m_pRecorder->Start(1, 16000, 16) ? 0 : -5;
}

int vqSpeechEvaluator::Stop() {
    std::string path;
    if (!m_pRecorder || !m_pRecorder->IsRecording())
        return 0;
    if (!m_pRecorder->Stop(&path))
        return -6;
    m_audioPath = path;
    CVoiceRecordTest::NoteOwnRecording(path);
    return 0;
}

void vqSpeechEvaluator::Post(vqJson& message) {
    message.setStdString("language", m_language);
    message.setInt("company", m_nCompany);
    std::string text;
    message.toString(&text);
    CVoiceRecordTest::PostEvaluationMessage(text);
}

void vqSpeechEvaluator::OnRecordStart() {
    vqJson message;
    message.setInt("code", 0);
    Post(message);
}

void vqSpeechEvaluator::OnVolume(int level) {
    vqJson message;
    message.setInt("code", 0);
    message.setInt("status", 0);
    message.setInt("result", 0);
    message.setInt("volume", level);
    Post(message);
}

void vqSpeechEvaluator::OnAudio(const uint8_t* data, int length) {
    std::lock_guard<std::mutex> hold(m_chunkLock);
    for (int i = 0; i < length; ++i) {
        m_chunk.push_back(data[i]);
        if (m_chunk.size() == kChunkBytes) {
            SendChunk(m_chunk.data(), m_chunk.size(), false);
            m_chunk.clear();
        }
    }
}

void vqSpeechEvaluator::OnRecordStop() {
    vqJson message;
    message.setInt("code", 0);
    message.setInt("status", 1);
    Post(message);
    std::lock_guard<std::mutex> hold(m_chunkLock);
    m_chunk.resize(kChunkBytes, 0xFF);
    SendChunk(m_chunk.data(), m_chunk.size(), true);
    m_chunk.clear();
}

void vqSpeechEvaluator::OnError(const std::string& message) {
    Stop();
    cocos2d::CCLog("speech evaluation: %s", message.c_str());
    vqJson error;
    error.setInt("code", -1);
    Post(error);
}
