/*
 * Runs one scoring session at a time on the ssound engine and joins two things that arrive
 * separately, the engine's answer and the finished recording, into one final message. Init makes
 * the engine, StartEvaluation opens a session, OnBuffer feeds it, and StopEvaluation ends it and,
 * if the answer is still missing, starts a watcher thread that limits the wait. m_reportLock
 * guards the session's state, and m_ended lets a session post its final message at most once.
 * StartEvaluation fails until Init has succeeded.
 */
#include "platform/win/devices/CXianshengRecord.h"

#include "base/vqJson.h"
#include "vendor/ssound/SsoundLibrary.h"

#include <chrono>
#include <cstring>

namespace {

struct CoreType {
    const char* language;
    const char* type;
    const char* coreType;
};
constexpr CoreType kCoreTypes[] = {
    {"en_us", "read_sentence", "en.sent.score"},
    {"en_us", "read_word", "en.word.score"},
    {"zh_cn", "read_sentence", "cn.sent.score"},
    {"zh_cn", "read_word", "cn.word.score"},
};

}  // namespace

// The engine goes last because stopping and feeding use it. The watcher is joined before the mutex
// and condition it waits on are destroyed; destroying a joinable std::thread would end the
// program.
CXianshengRecord::~CXianshengRecord() {
    StopEvaluation(true);
    CloseDevice();
    JoinWatcher();
    DeleteEngine();
}

void CXianshengRecord::DeleteEngine() {
    const vendor::ssound::Calls* library = vendor::ssound::Loaded();
    if (m_engine && library)
        library->ssound_delete(m_engine);
    m_engine = nullptr;
}

bool CXianshengRecord::Init(vqJson& params) {
    DeleteEngine();
    const vendor::ssound::Calls* library = vendor::ssound::Loaded();
    if (!library)
        return false;
    vqJson config;
    config.setString("appKey", params.getString("appsign", ""));
    config.setString("secretKey", params.getString("secertKey", ""));
    config.setChildString("cloud", "server", params.getString("server", ""));
    m_userId = params.getString("userId", "");
    // Zero or a negative timeout becomes 1 ms.
    m_answerMillis = std::max(1, params.getInt("answerTimeoutMillis", kDefaultAnswerMillis));
    std::string text;
    config.toString(&text);
    m_engine = library->ssound_new(text.c_str());
    return m_engine != nullptr;
}

bool CXianshengRecord::StartEvaluation(int channels, int sampleRate, int bits, bool mp3Flag) {
    const CoreType* core = nullptr;
    // Language and type must both match a row: "zh_cn" with "read_word" gives "cn.word.score". An
    // unknown pair fails before a running session is touched.
    for (const CoreType& row : kCoreTypes)
        if (m_language == row.language && m_type == row.type)
            core = &row;
    const vendor::ssound::Calls* library = vendor::ssound::Loaded();
    if (!core || !m_engine || !library)
        return false;
    // The old watcher must be joined here, because StopEvaluation later assigns a new thread to
    // m_watcher, and assigning over a joinable std::thread ends the program.
    StopEvaluation(true);
    JoinWatcher();
    vqJson request;
    request.setString("coreProvideType", "cloud");
    request.setChildString("app", "userId", m_userId.c_str());
    vqJson* audio = request.getObject("audio", true);
    audio->setString("audioType", "wav");
    audio->setInt("channel", 1);
    audio->setInt("sampleBytes", 2);
    audio->setInt("sampleRate", 16000);
    vqJson* asked = request.getObject("request", true);
    asked->setString("coreType", core->coreType);
    asked->setInt("rank", 100);
    asked->setStdString("refText", m_text);
    std::string text;
    request.toString(&text);
    char requestId[vendor::ssound::kRequestIdBytes] = {0};
    {
        // m_ended stays true until ssound_start has returned and the new id is stored, so a
        // callback that comes earlier is dropped.
        std::lock_guard<std::mutex> hold(m_reportLock);
        m_result.clear();
        m_audioPath.clear();
        m_sessionId.clear();
        m_running = false;
        m_ended = true;
    }
    // The session exists before the first block.
    if (library->ssound_start(m_engine, text.c_str(), requestId, &CXianshengRecord::OnResult, this) != 0)
        return false;
    {
        std::lock_guard<std::mutex> hold(m_reportLock);
        // strnlen bounds the copy when the id fills the buffer without a terminator.
        m_sessionId.assign(requestId, strnlen(requestId, sizeof requestId));
        m_running = true;
        m_ended = false;
    }
    if (!Start(channels, sampleRate, bits, mp3Flag, false)) {
        StopEvaluation(true);
        return false;
    }
    return true;
}

bool CXianshengRecord::OnBuffer(const uint8_t* block, int length) {
    if (length != kBlockBytes)
        return false;
    bool feeding = false;
    {
        // The lock covers only the flag: OnResult takes the same non-recursive mutex and must not
        // be shut out while the engine is fed.
        std::lock_guard<std::mutex> hold(m_reportLock);
        feeding = m_running;
    }
    const vendor::ssound::Calls* library = vendor::ssound::Loaded();
    if (feeding && library && m_engine)
        library->ssound_feed(m_engine, block, length);
    RecordAndReport(block, length);
    return true;
}

bool CXianshengRecord::StopEvaluation(bool cancel) {
    {
        std::lock_guard<std::mutex> hold(m_reportLock);
        if (!m_running) {
            if (cancel)
                Cancel();
            return false;
        }
        // Clearing the flag under the lock lets one caller through per session; later calls return
        // false. A cancel sets m_ended in the same step, so a late answer posts nothing.
        m_running = false;
        if (cancel)
            m_ended = true;
    }
    const vendor::ssound::Calls* library = vendor::ssound::Loaded();
    if (library && m_engine)
        library->ssound_stop(m_engine);
    if (cancel)
        return Cancel();
    std::string path;
    const bool stopped = Stop(&path);
    NoteOwnRecording(path);
    std::lock_guard<std::mutex> hold(m_reportLock);
    // With the path set, ReportLocked posts at once if the answer is already there; otherwise
    // OnResult posts when it comes.
    m_audioPath = path;
    if (!stopped || path.empty())
        PostFinalLocked(-1);
    else
        ReportLocked();
    // The new thread blocks on m_reportLock until this method returns, and then begins its wait.
    if (!m_ended) {
        m_watchStop = false;
        m_watcher = std::thread(&CXianshengRecord::WatchAnswer, this);
    }
    return stopped;
}

void CXianshengRecord::OnDeviceLost() {
    CVoiceRecord::OnDeviceLost();
    std::string path;
    Stop(&path);
    NoteOwnRecording(path);
    // A lost device ends the session with -1 even when a result is already stored.
    std::lock_guard<std::mutex> hold(m_reportLock);
    m_running = false;
    m_audioPath = path;
    PostFinalLocked(-1);
}

int CXianshengRecord::OnResult(const void* userData, const char* requestId, int, const void* data, int size) {
    auto* recorder = static_cast<CXianshengRecord*>(const_cast<void*>(userData));
    if (!recorder)
        return 0;
    std::lock_guard<std::mutex> hold(recorder->m_reportLock);
    // Only the running session's answer counts, once.
    if (recorder->m_ended || !requestId || recorder->m_sessionId != requestId)
        return 0;
    if (size < 0 || static_cast<size_t>(size) > kMaxResultBytes) {
        recorder->PostFinalLocked(-1);
        return 0;
    }
    // Null data leaves the result empty, which ReportLocked does not post, so the watcher ends the
    // session with -2 after the stop.
    recorder->m_result.assign(data ? static_cast<const char*>(data) : "", data ? static_cast<size_t>(size) : 0);
    recorder->ReportLocked();
    return 0;
}

void CXianshengRecord::ReportLocked() {
    if (!m_result.empty() && !m_audioPath.empty())
        PostFinalLocked(0);
}

void CXianshengRecord::PostFinalLocked(int code) {
    if (m_ended)
        return;
    m_ended = true;
    PostEvaluationMessage(FinalMessage(code == 0 ? m_result : std::string(), 1, code, m_audioPath, m_language));
    m_reported.notify_all();
}

void CXianshengRecord::WatchAnswer() {
    std::unique_lock<std::mutex> hold(m_reportLock);
    // The predicate also covers an end that came before the wait began. After m_watchStop the
    // thread leaves without a message; after m_ended the call below does nothing.
    m_reported.wait_for(hold, std::chrono::milliseconds(m_answerMillis), [&] { return m_ended || m_watchStop; });
    if (!m_watchStop)
        PostFinalLocked(-2);
}

void CXianshengRecord::JoinWatcher() {
    {
        std::lock_guard<std::mutex> hold(m_reportLock);
        m_watchStop = true;
        m_reported.notify_all();
    }
    // Joined outside the lock, since the watcher needs m_reportLock to return from its wait.
    if (m_watcher.joinable())
        m_watcher.join();
}
