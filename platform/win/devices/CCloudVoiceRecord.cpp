#include "platform/win/devices/CCloudVoiceRecord.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"

#include <atomic>
#include <chrono>
#include <random>

namespace {

constexpr const char* kServicePath = "/ws/eval/";

struct Mode {
    const char* language;
    const char* type;
    const char* word;
    const char* mode;
};
constexpr Mode kModes[] = {
    {"en_us", "read_sentence", "en", "sent"},
    {"en_us", "read_word", "en", "word"},
    {"zh_cn", "read_sentence", "cn", "sent"},
    {"zh_cn", "read_word", "cn", "word"},
};

std::string sessionName() {
    static std::random_device source;
    const auto ticks = static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now().time_since_epoch())
                                                  .count());
    return "s_" + std::to_string(ticks) + "_" + std::to_string(static_cast<int>(source() & 0x7FFFFFFF));
}

}  // namespace

CCloudVoiceRecord::~CCloudVoiceRecord() {
    CloseDevice();
    DropRequest();
}

bool CCloudVoiceRecord::Init(vqJson& params) {
    m_url = params.getString("url", "");
    m_appKey = params.getString("appkey", "");
    m_allowPlain = params.getBool("allowPlain", false);
    m_answerTimeoutMillis = std::max(1, params.getInt("answerTimeoutMillis", 5000));
    const bool plain = m_url.rfind("ws://", 0) == 0;
    if (m_url.empty() || m_appKey.empty() || (plain && !m_allowPlain) || (!plain && m_url.rfind("wss://", 0) != 0))
        return false;
    static std::atomic<bool> plainLogged{false};
    if (plain && !plainLogged.exchange(true))
        cocos2d::CCLog("speech scoring over plain ws: the scoring key and the voice travel unencrypted");
    return true;
}

std::string CCloudVoiceRecord::ServiceUrl(const std::string& configured, const std::string& languageWord) {
    const size_t hostAt = configured.find("://") + 3;
    std::string base = configured.substr(0, configured.find('/', hostAt));
    if (base.find(':', hostAt) == std::string::npos)
        base += ":" + std::to_string(languageWord == "cn" ? kChinesePort : kEnglishPort);
    return base + kServicePath;
}

bool CCloudVoiceRecord::StartEvaluation(int channels, int sampleRate, int bits, bool mp3Flag) {
    const Mode* mode = nullptr;
    for (const Mode& row : kModes)
        if (m_language == row.language && m_type == row.type)
            mode = &row;
    if (!mode)
        return false;
    StopEvaluation(true);
    const std::string name = sessionName();
    vqJson start;
    start.setString("mode", mode->mode);
    start.setStdString("appkey", m_appKey);
    start.setStdString("eof", name);
    start.setString("audioFormat", "pcm");
    start.setStdString("displayText", m_text);
    start.setString("scoreCoefficient", "1.6");
    CCloudVoiceRequest::Session session;
    session.url = ServiceUrl(m_url, mode->word);
    session.options.allowPlain = m_allowPlain;
    start.toString(&session.startMessage);
    session.eof = name;
    session.language = m_language;
    session.answerTimeoutMillis = m_answerTimeoutMillis;
    auto request = std::make_shared<CCloudVoiceRequest>(std::move(session));
    {
        // The request exists before the first block: audio captured while it connects waits in its queue.
        std::lock_guard<std::mutex> hold(m_requestLock);
        m_request = request;
        m_sessionId = name;
    }
    if (!request->Open() || !Start(channels, sampleRate, bits, mp3Flag, false)) {
        DropRequest();
        return false;
    }
    return true;
}

bool CCloudVoiceRecord::OnBuffer(const uint8_t* block, int length) {
    if (length != kBlockBytes)
        return false;
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        if (m_request && !m_sessionId.empty())
            m_request->QueueAudio(block, length);
    }
    RecordAndReport(block, length);
    return true;
}

bool CCloudVoiceRecord::StopEvaluation(bool cancel) {
    std::shared_ptr<CCloudVoiceRequest> request;
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        request = m_request;
    }
    if (!request)
        return Cancel();
    if (cancel) {
        Cancel();
        DropRequest();
        return true;
    }
    std::string path;
    const bool stopped = Stop(&path);
    m_audioPath = path;
    NoteOwnRecording(path);
    // The request's own thread waits for the answer, so no caller waits for the service.
    request->End(path);
    return stopped;
}

void CCloudVoiceRecord::OnDeviceLost() {
    CVoiceRecord::OnDeviceLost();
    std::shared_ptr<CCloudVoiceRequest> request;
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        request = m_request;
    }
    std::string path;
    Stop(&path);
    NoteOwnRecording(path);
    if (request)
        request->Fail(path);
}

void CCloudVoiceRecord::DropRequest() {
    std::shared_ptr<CCloudVoiceRequest> request;
    {
        std::lock_guard<std::mutex> hold(m_requestLock);
        request = std::move(m_request);
        m_sessionId.clear();
    }
    if (request)
        request->Abandon();
}
