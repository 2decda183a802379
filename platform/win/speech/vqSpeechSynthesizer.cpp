/*
 * Speaks one text at a time through the speech library, with a worker thread doing the slow part.
 * A non-empty m_session is the sign that a worker is running: Speek either opens a session and
 * starts a worker, or queues its text for the worker already there. For each text the worker
 * fetches the audio into a temporary file, plays it, posts the outcome and then takes the next one
 * from the queue. Session, queue, parameters and flags are touched under m_lock, while fetching
 * and playing run without it so that calls from the UI thread are not held up.
 */
#include "platform/win/speech/vqSpeechSynthesizer.h"

#include "base/vqJson.h"
#include "base/vqWaveFile.h"
#include "engine/core/CCCommon.h"
#include "platform/win/ff/FFVideo.h"
#include "platform/win/vqMediaToolsServices.h"
#include "runtime/vqAppFolderServices.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>

namespace {

// The pause between two requests for audio, and the longest wait between two looks at the player.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr const char* kSpeek = "CPlatformInterfaceWin::speechSynthesizerSpeek";
constexpr const char* kSucess = "sucess";
// Must agree with the sample_rate in the session parameters, since the fetched samples go into the
// file unconverted.
constexpr int kSampleRate = 16000;

using Hold = std::lock_guard<vqLockObject>;

}  // namespace

vqSpeechSynthesizer::vqSpeechSynthesizer(Setup setup, vqLockObject& lock)
    : m_setup(std::move(setup)), m_lock(lock) {}

vqSpeechSynthesizer::~vqSpeechSynthesizer() {
    {
        // The lock is released before the join: the worker takes it in Stopping and TakeNext, so
        // joining while holding it would deadlock.
        Hold hold(m_lock);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    Hold hold(m_lock);
    EndSession("");
}

// Callers hold the lock, because the worker reads m_params when it begins a session. An open
// session keeps its old parameters; the new ones count from the next session on. A speed of 130 is
// stored as 100.
void vqSpeechSynthesizer::SetParams(const char* voice, int speed, int volume) {
    char text[512];
    std::snprintf(
        text, sizeof text,
        "engine_type = local, voice_name = %s, text_encoding = UTF8, tts_res_path = "
        "fo|res\\tts\\%s.jet;fo|res\\tts\\common.jet, sample_rate = 16000, speed = %d, volume = %d, "
        "pitch = 50, rdn = 2, rcn = 1",
        voice, voice, std::clamp(speed, 0, 100), std::clamp(volume, 0, 100));
    m_params = text;
}

int vqSpeechSynthesizer::Post(int requestId, int code, const char* msg) {
    // A negative id means the caller has none yet, so one is drawn here and returned for the page
    // to match the result with.
    if (requestId < 0) {
        Hold hold(m_lock);
        requestId = m_setup.takeRequestId();
    }
    vqJson result;
    result.setInt("code", code);
    if (msg)
        result.setString("msg", msg);
    std::string text;
    result.toString(&text);
    // The size counts the closing NUL as well.
    GetReturnBufServices().PostReturnBuf(kResultKind, requestId, 0, 0, static_cast<int>(text.size()) + 1,
                                         text.c_str());
    return requestId;
}

int vqSpeechSynthesizer::Init(const std::string&) {
    const vendor::msc::Calls& library = m_setup.calls;
    if (!library.MSPLogin || !library.QTTSSessionBegin)
        return Post(-1, -1, "unsuport");
    {
        Hold hold(m_lock);
        // A logout that waits for the open session is not wanted any more.
        if (m_logoutPending) {
            // The library is still logged in, so cancelling the logout replaces a second login.
            m_logoutPending = false;
        } else {
            const std::string login = "appid = " + m_setup.appId + ", work_dir = .";
            const int error = library.MSPLogin(nullptr, nullptr, login.c_str());
            if (error != 0) {
                cocos2d::CCLog("MSPLogin failed, error code: %d", error);
                return -1;
            }
        }
        SetParams("xiaoyan", 50, 50);
        cocos2d::CCLog("speech synthesis: %s", m_params.c_str());
    }
    return Post(-1, 0, kSucess);
}

int vqSpeechSynthesizer::SetSetting(const std::string& json) {
    vqJson document;
    if (!document.parse(json.c_str())) {
        cocos2d::CCLog("%s json fail!", "CPlatformInterfaceWin::speechSynthesizerSetSetting");
        return -1;
    }
    vqJson* settings = document.getObject("settings", false);
    // A member of another type keeps its default.
    auto number = [&](const char* name, int fallback) {
        // With no settings object each value takes its fallback, so the call still succeeds and
        // resets the parameters.
        const vqJsonNode* node = settings ? settings->findNode(name, false) : nullptr;
        const bool numeric = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                                      node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
        return numeric ? settings->getInt(name, fallback) : fallback;
    };
    {
        Hold hold(m_lock);
        // A missing voicePeople counts as 0 and selects xiaofeng, although Init starts with
        // xiaoyan.
        SetParams(number("voicePeople", 0) == 0 ? "xiaofeng" : "xiaoyan", number("voiceSpeed", 50),
                  number("voiceVolume", 50));
    }
    return Post(-1, 0, kSucess);
}

// Called under the lock with no session open. On failure m_session is empty again, so neither
// Speek nor TakeNext mistakes the failed session for a running one.
bool vqSpeechSynthesizer::BeginSession(const std::string& text) {
    const vendor::msc::Calls& library = m_setup.calls;
    if (!library.QTTSSessionBegin)
        return false;
    int error = 0;
    const char* session = library.QTTSSessionBegin(m_params.c_str(), &error);
    if (error != 0 || !session || !*session) {
        cocos2d::CCLog("%s session begin fail!", kSpeek);
        return false;
    }
    m_session = session;
    if (library.QTTSTextPut(m_session.c_str(), text.c_str(), static_cast<unsigned>(text.size()), nullptr) !=
        0) {
        cocos2d::CCLog("%s TextPutError", kSpeek);
        EndSession("TextPutError");
        return false;
    }
    return true;
}

// Does nothing without an open session, so callers need not check first.
void vqSpeechSynthesizer::EndSession(const char* hints) {
    if (m_session.empty())
        return;
    m_setup.calls.QTTSSessionEnd(m_session.c_str(), hints);
    m_session.clear();
}

void vqSpeechSynthesizer::Logout() {
    if (m_setup.calls.MSPLogout)
        m_setup.calls.MSPLogout();
}

int vqSpeechSynthesizer::Speek(const std::string& json) {
    vqJson document;
    vqJson* info = document.parse(json.c_str()) ? document.getObject("info", false) : nullptr;
    if (!info) {
        cocos2d::CCLog("%s json fail!", kSpeek);
        return -1;
    }
    const char* text = info->getString("text", "");
    if (!text || !*text) {
        cocos2d::CCLog("%s text empty!", kSpeek);
        return -1;
    }
    // Exactly 65536 bytes still pass.
    if (std::strlen(text) > kMaxTextBytes) {
        cocos2d::CCLog("%s text too long!", kSpeek);
        return -1;
    }
    Hold hold(m_lock);
    if (!m_session.empty()) {
        // A page that speaks on every keystroke is told to wait rather than queueing without end.
        if (m_queue.size() >= static_cast<size_t>(kMaxQueued))
            return -1;
        const int id = m_setup.takeRequestId();
        m_queue[id] = text;
        // Wakes a playback waiting in Play, which then gives way. Synthesis does not look at the
        // queue and runs to its end first.
        m_wake.notify_all();
        return id;
    }
    // The id is drawn before the session begins, so a failed start uses one up.
    const int id = m_setup.takeRequestId();
    if (!BeginSession(text))
        return -1;
    m_currentId = id;
    // The worker before this one has ended its last session and is leaving.
    if (m_worker.joinable())
        m_worker.join();
    try {
        // The new thread stops at the lock in SpeakCurrent until this call returns.
        m_worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        cocos2d::CCLog("%s create thread fail!!", kSpeek);
        // Without this the session would look open, and later texts would queue for a worker that
        // does not exist.
        EndSession("CreateThread");
        m_currentId = 0;
        return -1;
    }
    return id;
}

int vqSpeechSynthesizer::Close(const std::string&) {
    {
        Hold hold(m_lock);
        // The library stays logged in while a session is open; the worker logs out after its last one.
        if (!m_session.empty())
            m_logoutPending = true;
        else
            Logout();
    }
    return Post(-1, 0, kSucess);
}

bool vqSpeechSynthesizer::Stopping() {
    Hold hold(m_lock);
    return m_stopping;
}

void vqSpeechSynthesizer::Run() {
    // Speek has already begun the first session; TakeNext begins each later one.
    do {
        SpeakCurrent();
    } while (TakeNext());
}

void vqSpeechSynthesizer::SpeakCurrent() {
    int id = 0;
    std::string session;
    {
        // Copies let the rest run without the lock. The session stays open meanwhile, as only
        // TakeNext ends it while the worker runs.
        Hold hold(m_lock);
        id = m_currentId;
        session = m_session;
    }
    const std::string path = GetAppFolderServices().MakeTempName(".wav");
    if (Synthesise(id, session, path) && !Stopping())
        Play(id, path);
    // Runs after success and failure alike; Play has destroyed its player by now.
    std::remove(path.c_str());
    GetAppFolderServices().ReturnTempName(path);
}

bool vqSpeechSynthesizer::Synthesise(int id, const std::string& session, const std::string& path) {
    vqWaveFile wave;
    if (path.empty() || !wave.create(path.c_str(), kSampleRate, 16, 1)) {
        Post(id, -1, "fail to open wave file!!");
        return false;
    }
    // A stop also leaves this loop and returns true; SpeakCurrent then checks Stopping again and
    // skips playback, so nothing is posted.
    for (int status = 0; status != vendor::msc::kTtsAudioComplete && !Stopping();) {
        unsigned length = 0;
        int error = 0;
        const void* audio = m_setup.calls.QTTSAudioGet(session.c_str(), &length, &status, &error);
        if (error != 0) {
            wave.close();
            // The library's error is negated: 10 is posted as -10.
            Post(id, -error, "audio get error");
            return false;
        }
        // A turn may bring no audio while the library is still working; that is not an error.
        if (audio && length)
            wave.write(audio, static_cast<int>(length));
        if (status != vendor::msc::kTtsAudioComplete)
            std::this_thread::sleep_for(kPollInterval);
    }
    wave.close();
    return true;
}

void vqSpeechSynthesizer::Play(int id, const std::string& path) {
    std::unique_ptr<ff::FFVideo> player = GetMediaToolsServices().CreateVideo();
    if (!player || !player->Open(path)) {
        Post(id, -2, "fail to play!");
        return;
    }
    bool failed = false;
    for (;;) {
        {
            std::unique_lock<vqLockObject> hold(m_lock);
            // A newer text cuts this one short.
            if (!m_queue.empty() || m_stopping) {
                // The player is closed without the lock, so the UI thread need not wait for it.
                hold.unlock();
                player->Close();
                break;
            }
        }
        // Checked before the end, so a player reporting both counts as failed.
        if (player->HasError()) {
            failed = true;
            break;
        }
        if (player->IsAtEnd())
            break;
        std::unique_lock<vqLockObject> hold(m_lock);
        // The lock is free during the wait, which lets Speek add a text and end the wait early.
        m_wake.wait_for(hold, kPollInterval, [this] { return !m_queue.empty() || m_stopping; });
    }
    player.reset();
    // A text cut short reports success too. With B and C queued behind A, B is synthesised, gives
    // way to C at once and still posts code 0.
    Post(id, failed ? -3 : 0, failed ? "error when play!" : kSucess);
}

// Finding the queue empty and clearing m_session happen under one hold of the lock, so Speek
// cannot queue a text for a worker that is about to leave.
bool vqSpeechSynthesizer::TakeNext() {
    Hold hold(m_lock);
    while (!m_queue.empty() && !m_stopping) {
        EndSession("");
        // The map is ordered by id, so the smallest waiting id goes first.
        auto next = m_queue.begin();
        const int id = next->first;
        const std::string text = next->second;
        m_queue.erase(next);
        m_currentId = id;
        if (BeginSession(text))
            return true;
        // Speek has already returned this id, so the failure has to be posted; the loop then tries
        // the next text.
        Post(id, -1, "text put error!");
    }
    m_currentId = 0;
    EndSession("");
    // Carries out a Close that came while a session was open, now that the last one has ended.
    if (m_logoutPending) {
        m_logoutPending = false;
        Logout();
    }
    return false;
}
