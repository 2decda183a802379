#include "platform/win/devices/CIseVoiceRecord.h"

#include "base/vqJson.h"
#include "os/CodePage.h"
#include "vendor/msc/MscLibrary.h"

#include <chrono>
#include <utility>

namespace {

constexpr int kResultPolls = 1001;
constexpr auto kPollInterval = std::chrono::milliseconds(10);
// A result text beyond this is not a result.
constexpr unsigned kMaxResult = 1u << 20;
constexpr int kXmlResult = 2;

bool TakeResult(const char* text, unsigned length, std::string* result) {
    if (!text || length == 0)
        return true;
    if (length > kMaxResult)
        return false;
    result->assign(text, length);
    return true;
}

}  // namespace

CIseVoiceRecord::~CIseVoiceRecord() {
    StopEvaluation(true);
    CloseDevice();
    JoinFinisher();
}

bool CIseVoiceRecord::SetParams(vqJson& params) {
    CVoiceRecordTest::SetParams(params);
    m_appId = params.getString("appsign", "");
    return true;
}

bool CIseVoiceRecord::StartEvaluation(int channels, int sampleRate, int bits, bool mp3Flag) {
    const std::string login = "appid = " + m_appId + ", work_dir = .";
    if (IsDeviceOpen() || !m_sessionId.empty())
        StopEvaluation(true);
    // An end of speech on the capture thread may still be handing its session to a finisher.
    CloseDevice();
    JoinFinisher();
    m_result.clear();
    const vendor::msc::Calls* library = vendor::msc::Loaded();
    if (!library)
        return false;
    // The session opens before the first block can arrive.
    library->MSPLogin(nullptr, nullptr, login.c_str());
    const std::string params = "sub=ise,category=" + m_type + ",language=" + m_language +
                               ",aue=speex-wb;7,auf=audio/L16;rate=16000";
    int error = 0;
    const char* session = library->QISESessionBegin(params.c_str(), nullptr, &error);
    if (!session || error != 0) {
        library->MSPLogout();
        return false;
    }
    m_sessionId = session;
    const std::string text = m_language == "zh_cn" ? os::CodePage::utf8ToGbk(m_text) : m_text;
    m_audioStatus = vendor::msc::kAudioFirst;
    m_stopping = false;
    if (library->QISETextPut(m_sessionId.c_str(), text.data(), static_cast<unsigned>(text.size()), nullptr) != 0 ||
        !Start(channels, sampleRate, bits, mp3Flag, false)) {
        StopEvaluation(true);
        return false;
    }
    return true;
}

bool CIseVoiceRecord::OnBuffer(const uint8_t* block, int length) {
    if (length != kBlockBytes)
        return false;
    bool speechEnded = false;
    const vendor::msc::Calls* library = vendor::msc::Loaded();
    if (library && !m_sessionId.empty() && !m_stopping) {
        int endpoint = 0, recognition = 1;
        library->QISEAudioWrite(m_sessionId.c_str(), block, static_cast<unsigned>(length), m_audioStatus, &endpoint,
                                &recognition);
        m_audioStatus = vendor::msc::kAudioMiddle;
        if (recognition == vendor::msc::kResultWaiting) {
            unsigned size = 0;
            int status = 0, error = 0;
            const char* text = library->QISEGetResult(m_sessionId.c_str(), &size, &status, &error);
            if (error == 0)
                TakeResult(text, size, &m_result);
        }
        speechEnded = endpoint == vendor::msc::kEndpointEnded;
    }
    RecordAndReport(block, length);
    if (speechEnded)
        StopEvaluation(false);
    return true;
}

bool CIseVoiceRecord::StopEvaluation(bool cancel) {
    if (m_stopping.exchange(true))
        return true;
    return EndRecording(cancel, false);
}

void CIseVoiceRecord::OnDeviceLost() {
    CVoiceRecord::OnDeviceLost();
    if (!m_stopping.exchange(true))
        EndRecording(false, true);
}

bool CIseVoiceRecord::EndRecording(bool cancel, bool failed) {
    std::string path;
    const bool stopped = Stop(&path);
    m_audioPath = path;
    if (!cancel)
        NoteOwnRecording(path);
    Ending ending{m_sessionId, m_result, m_language, path, cancel, failed || !stopped};
    m_sessionId.clear();
    JoinFinisher();
    std::lock_guard<std::mutex> hold(m_finisherLock);
    m_finisher = std::thread(&CIseVoiceRecord::Finish, std::move(ending));
    return stopped;
}

void CIseVoiceRecord::JoinFinisher() {
    std::thread finisher;
    {
        std::lock_guard<std::mutex> hold(m_finisherLock);
        finisher = std::move(m_finisher);
    }
    if (finisher.joinable())
        finisher.join();
}

void CIseVoiceRecord::Finish(Ending ending) {
    const vendor::msc::Calls* library = vendor::msc::Loaded();
    if (!library || ending.session.empty())
        return;
    const char* session = ending.session.c_str();
    int endpoint = 0, recognition = 1;
    library->QISEAudioWrite(session, nullptr, 0, vendor::msc::kAudioLast, &endpoint, &recognition);
    bool failed = ending.failed;
    if (!ending.cancel && !failed && recognition != vendor::msc::kResultComplete) {
        bool complete = false;
        for (int poll = 0; poll < kResultPolls && !complete && !failed; ++poll) {
            unsigned size = 0;
            int status = 0, error = 0;
            const char* text = library->QISEGetResult(session, &size, &status, &error);
            failed = error != 0 || !TakeResult(text, size, &ending.result);
            complete = status == vendor::msc::kResultComplete;
            if (!complete && !failed)
                std::this_thread::sleep_for(kPollInterval);
        }
        failed = failed || !complete;
    }
    library->QISESessionEnd(session, nullptr);
    library->MSPLogout();
    if (ending.cancel)
        return;
    PostEvaluationMessage(FinalMessage(ending.result, kXmlResult, failed ? -1 : 0, ending.audioPath, ending.language));
}
