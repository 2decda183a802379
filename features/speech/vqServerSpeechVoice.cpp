#include "features/speech/vqServerSpeechVoice.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "platform/win/ff/FFVideo.h"
#include "platform/win/vqMediaToolsServices.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

constexpr const char* kClipPath = "/speech/voice/getTextVoice";
constexpr const char* kPreloadPath = "/speech/voice/getPreloadVoiceList";
constexpr const char* kClipReference = "speech:rest/speech/";
// Start and end of a clip until its duration is known, in seconds.
constexpr double kUnknownEdge = 0.3;

int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t unixSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

CVQHttpClient* apiClient() {
    vqApiSvr* servers = vqApp::GetApiSvr();
    return servers ? servers->GetApiSocket() : nullptr;
}

vqJson* shareSetting(const char* section) {
    vqJson* settings = vqApp::GetShareSettings();
    return settings ? settings->getObject(section, false) : nullptr;
}

int64_t startLimitMicros() {
    vqJson* speech = shareSetting("speech");
    const int seconds = speech ? speech->getInt("clip_start_seconds", 0) : 0;
    return seconds > 0 ? int64_t{seconds} * 1'000'000 : vqServerSpeechVoice::kDefaultStartLimitMicros;
}

// A name the server gave may only name a file below the clip folder.
bool plainClipName(const std::string& file) {
    return !file.empty() && file.size() < 256 && file.front() != '/' && file.find("..") == std::string::npos &&
           file.find('\\') == std::string::npos && file.find('\0') == std::string::npos &&
           file.find(':') == std::string::npos && file.find('?') == std::string::npos;
}

bool staysUnder(const std::string& path, const std::string& root) {
    if (path.empty() || root.empty())
        return false;
    const std::filesystem::path inside =
        std::filesystem::path(path).lexically_normal().lexically_relative(std::filesystem::path(root).lexically_normal());
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace

struct vqServerSpeechVoice::Segment {
    vqSpeechSegment piece;
    std::string file;  // the clip's name on the server
    std::string localPath;
    std::string remoteUrl;
    bool known = false;
    std::unique_ptr<ff::FFVideo> player;
    CDownloadTask* download = nullptr;  // retained
    int64_t beganAt = 0;
    double start = kUnknownEdge;
    double end = kUnknownEdge;
    bool started = false;
    bool durationRead = false;

    ~Segment() { Release(); }
    void Release() {
        if (player) {
            player->Close();
            player.reset();
        }
        if (CDownloadTask* task = std::exchange(download, nullptr)) {
            task->ClearHandler();
            task->Cancel();
            task->release();
        }
    }
};

vqServerSpeechVoice* vqServerSpeechVoice::create(MonotonicClock monotonic, vqSpeechVoiceCache::Clock unixTime) {
    auto* voice = new vqServerSpeechVoice(monotonic ? std::move(monotonic) : MonotonicClock(steadyMicros),
                                          unixTime ? std::move(unixTime) : vqSpeechVoiceCache::Clock(unixSeconds));
    voice->autorelease();
    return voice;
}

vqServerSpeechVoice::vqServerSpeechVoice(MonotonicClock monotonic, vqSpeechVoiceCache::Clock unixTime)
    : m_monotonic(std::move(monotonic)), m_cache(std::move(unixTime)) {}

vqServerSpeechVoice::~vqServerSpeechVoice() {
    if (CVQHttpClient* client = apiClient())
        client->CancelRequestsOf(this);
    Stop();
}

std::string vqServerSpeechVoice::CachePath() const {
    std::string folder = vqApp::GetShareDir();
    if (folder.empty())
        return std::string();
    if (folder.back() != '/')
        folder += '/';
    return folder + "speechvoice/settings.dat";
}

int vqServerSpeechVoice::LoadVoiceList() {
    const std::string path = CachePath();
    if (!path.empty())
        m_cache.Load(path);
    return m_cache.Version();
}

std::string vqServerSpeechVoice::ServerUrl(const char* path) {
    vqJson* setting = shareSetting("setting");
    std::string host = setting ? setting->getString("SpeechServer", "") : "";
    if (host.empty())
        return path;
    vqApiSvr::DefaultToHttps(&host);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + path;
}

void vqServerSpeechVoice::RequestVoiceList(int version) {
    CVQHttpClient* client = apiClient();
    if (!client)
        return;
    vqJson body;
    body.setInt("version", version);
    client->RequestJsonBody(ServerUrl(kPreloadPath).c_str(), this,
                            httpresponse_selector(vqServerSpeechVoice::OnPreloadReply), nullptr, true, &body);
}

void vqServerSpeechVoice::OnPreloadReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    if (!reply)
        return;
    std::vector<vqVoiceClip> list;
    if (std::vector<vqJsonNode*>* items = reply->getArray("list")) {
        for (vqJsonNode* item : *items) {
            vqJson* clip = item && item->kind == vqJsonNode::kObject ? item->getObject() : nullptr;
            const std::string text = clip ? clip->getString("text", "") : "";
            const std::string file = clip ? clip->getString("audio", "") : "";
            if (text.empty() || text.size() > kMaxSpeechText || !plainClipName(file))
                continue;
            list.push_back(vqVoiceClip{0, text, file, 1, clip->getInt("type", 0), 0, 0});
        }
    }
    m_cache.ReplacePreload(reply->getInt("version", 0), list);
    const std::string path = CachePath();
    if (!path.empty())
        m_cache.Save(path);
}

std::string vqServerSpeechVoice::ClipPath(const std::string& file, std::string* remoteUrl) {
    if (!plainClipName(file))
        return std::string();
    CResourceRef reference((kClipReference + file).c_str());
    const std::string local = reference.GetLocalPath();
    const std::string root = vqApp::GetDownloadDir();
    if (!staysUnder(local, root))
        return std::string();
    if (remoteUrl)
        *remoteUrl = reference.GetRemoteUrl();
    return local;
}

bool vqServerSpeechVoice::Speak(const std::string& text) {
    Stop();
    std::vector<vqSpeechSegment> pieces;
    if (text.empty() || !SplitSpeechText(text, &pieces))
        return false;
    ++m_generation;
    CVQHttpClient* client = apiClient();
    for (vqSpeechSegment& piece : pieces) {
        auto segment = std::make_unique<Segment>();
        segment->piece = std::move(piece);
        if (!segment->piece.pause) {
            if (const vqVoiceClip* clip = m_cache.Lookup(segment->piece.text)) {
                segment->known = true;
                segment->file = clip->file;
            } else if (client) {
                vqJson body;
                body.setStdString("text", segment->piece.text);
                ++m_clipsPending;
                client->RequestJsonBody(ServerUrl(kClipPath).c_str(), this,
                                        httpresponse_selector(vqServerSpeechVoice::OnClipReply),
                                        reinterpret_cast<void*>(static_cast<uintptr_t>(m_generation)), true, &body);
            }
        }
        m_segments.push_back(std::move(segment));
    }
    if (m_clipsPending == 0)
        Prepare(100);
    return true;
}

void vqServerSpeechVoice::OnClipReply(int status, vqHttpResponse* response, void* userData) {
    if (static_cast<unsigned>(reinterpret_cast<uintptr_t>(userData)) != m_generation || m_clipsPending <= 0)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    const std::string text = reply ? reply->getString("text", "") : "";
    const std::string file = reply ? reply->getString("audio", "") : "";
    if (!reply || text.empty() || !plainClipName(file)) {
        m_clipsPending = 0;
        return Prepare(-1);
    }
    m_cache.AddRecord(text, file, reply->getInt("type", 0), false);
    for (auto& segment : m_segments) {
        if (!segment->piece.pause && segment->piece.text == text) {
            segment->known = true;
            segment->file = file;
        }
    }
    if (--m_clipsPending == 0)
        Prepare(100);
}

void vqServerSpeechVoice::Prepare(int result) {
    if (result == 100) {
        for (size_t i = 0; i < m_segments.size() && result == 100; ++i) {
            Segment& segment = *m_segments[i];
            if (segment.piece.pause)
                continue;
            segment.localPath = segment.known ? ClipPath(segment.file, &segment.remoteUrl) : std::string();
            if (segment.localPath.empty())
                result = -1;
            else if (!vq_file_exists(segment.localPath.c_str()) && !StartDownload(segment, i))
                result = -1;
        }
        if (result == 100 && m_downloadsPending > 0)
            return;
        if (result == 100)
            result = 0;
    }
    ++m_generation;
    if (result == 0)
        Play();
    Finish(result);
}

bool vqServerSpeechVoice::StartDownload(Segment& segment, size_t index) {
    if (segment.download)
        return true;
    if (segment.remoteUrl.empty())
        return false;
    CDownloadTask* task = CDownloadTask::create();
    if (!task || !task->Init(segment.remoteUrl.c_str()))
        return false;
    task->retain();
    task->SetLocalPath(segment.localPath);
    segment.download = task;
    ++m_downloadsPending;
    task->SetHandler(this, event_selector(vqServerSpeechVoice::OnDownloadEvent),
                     reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
    task->Start();
    return true;
}

bool vqServerSpeechVoice::OnDownloadEvent(int state, void*, void*, void* userData) {
    const size_t index = reinterpret_cast<uintptr_t>(userData);
    if (index >= m_segments.size() || !m_segments[index]->download || m_downloadsPending <= 0)
        return true;
    if (state == CBackgroundTask::kDone) {
        if (--m_downloadsPending == 0)
            Prepare(0);
    } else if (state == CBackgroundTask::kFailed || state == CBackgroundTask::kNotAvailableYet) {
        m_downloadsPending = 0;
        Prepare(-1);
    }
    return true;
}

void vqServerSpeechVoice::Play() {
    for (auto& segment : m_segments) {
        if (!segment->piece.pause && !vq_file_exists(segment->localPath.c_str()))
            return EndSegments();
    }
    if (!m_ticking) {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(vqServerSpeechVoice::Tick), this, 0, false);
        m_ticking = true;
    }
}

void vqServerSpeechVoice::Finish(int result) {
    if (result != 0)
        EndSegments();
    if (m_finished)
        m_finished(result != 0);
}

void vqServerSpeechVoice::SpeakFirstQueued() {
    if (!m_segments.empty() && m_ticking)
        Begin(0);
}

void vqServerSpeechVoice::Begin(size_t index) {
    m_current = static_cast<int>(index);
    Segment& segment = *m_segments[index];
    segment.beganAt = m_monotonic();
    if (segment.piece.pause)
        return;
    segment.start = segment.end = kUnknownEdge;
    if (segment.player)
        segment.player->Resume();
    else
        OpenPlayer(segment);
}

void vqServerSpeechVoice::OpenPlayer(Segment& segment) {
    segment.player = GetMediaToolsServices().CreateVideo();
    if (segment.player && !segment.player->Open(segment.localPath))
        segment.player.reset();
}

bool vqServerSpeechVoice::HasStarted(Segment& segment) {
    if (segment.started || segment.piece.pause)
        return segment.started = true;
    ff::FFVideo* player = segment.player.get();
    if (!player || !player->IsOpened())
        return false;
    const double duration = player->GetDuration();
    if (!segment.durationRead && duration > 0) {
        segment.durationRead = true;
        segment.end = duration;
        segment.start = 0;
    }
    if (player->IsSeeking() || duration > 0) {
        player->SetVolume(1.0f);
        segment.started = true;
    }
    return segment.started;
}

bool vqServerSpeechVoice::HasFinished(Segment& segment) {
    if (segment.piece.pause)
        return m_monotonic() - segment.beganAt > segment.piece.pauseMicroseconds;
    ff::FFVideo* player = segment.player.get();
    return player && player->IsOpened() && !player->HasError() && !player->IsSeeking() && !player->IsPaused() &&
           player->GetPosition() >= segment.end;
}

void vqServerSpeechVoice::Tick(float) {
    if (m_current < 0 || m_current >= static_cast<int>(m_segments.size()))
        return;
    Segment& current = *m_segments[m_current];
    Segment* next = m_current + 1 < static_cast<int>(m_segments.size()) ? m_segments[m_current + 1].get() : nullptr;
    if (next && next->player && next->player->IsOpened() && !next->player->HasError() &&
        !next->player->IsSeeking() && !next->player->IsPaused())
        next->player->Pause();
    const bool started = HasStarted(current);
    if (started && next && !next->piece.pause && !next->player)
        OpenPlayer(*next);
    if (!current.piece.pause &&
        (!current.player || current.player->HasError() ||
         (!started && m_monotonic() - current.beganAt > startLimitMicros()))) {
        DropClip(current);
        return Advance();
    }
    if (started && HasFinished(current))
        Advance();
}

void vqServerSpeechVoice::DropClip(Segment& segment) {
    cocos2d::CCLog("speech clip cannot play: %s", segment.file.c_str());
    segment.Release();
    std::error_code ignored;
    if (!segment.localPath.empty())
        std::filesystem::remove(segment.localPath, ignored);
    m_cache.RemoveRecord(segment.piece.text);
}

void vqServerSpeechVoice::Advance() {
    Segment& finished = *m_segments[m_current];
    finished.Release();
    if (m_current + 1 < static_cast<int>(m_segments.size()))
        return Begin(m_current + 1);
    Stop();
}

void vqServerSpeechVoice::EndSegments() {
    if (m_ticking) {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(vqServerSpeechVoice::Tick), this);
        m_ticking = false;
    }
    m_segments.clear();
    m_current = -1;
    const std::string path = CachePath();
    if (!path.empty())
        m_cache.Save(path);
}

void vqServerSpeechVoice::Stop() {
    ++m_generation;
    m_clipsPending = 0;
    m_downloadsPending = 0;
    EndSegments();
}
