#include "platform/win/vqMediaPlayback.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCObject.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/ccMacros.h"
#include "platform/win/vqMediaToolsServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqResourcePlaceServices.h"

#include <algorithm>
#include <cstdint>

// The scheduler's target for the frame step; the playback holds its first reference.
class vqMediaTicker : public cocos2d::CCObject {
public:
    explicit vqMediaTicker(vqMediaPlayback& playback) : m_playback(playback) {}
    void Tick(float dt) { m_playback.UpdateMedia(dt); }

private:
    vqMediaPlayback& m_playback;
};

namespace {

// Offsets this small are the start of the stream.
constexpr float kNoOffset = 0.01f;
constexpr float kDefaultAccompanimentVolume = 0.2f;
constexpr double kFadeSeconds = 5;
constexpr double kFadeFloor = 0.1;

int64_t WholeMs(double seconds) {
    return static_cast<int64_t>(seconds * 1000);
}

void Destroy(std::unique_ptr<ff::FFVideo>& player) {
    if (!player)
        return;
    player->Close();
    player.reset();
}

}  // namespace

vqMediaPlayback::vqMediaPlayback(CPlatformInterface& busy, PlayerFactory makePlayer)
    : m_busy(busy), m_makePlayer(std::move(makePlayer)), m_ticker(new vqMediaTicker(*this)) {
    if (!m_makePlayer)
        m_makePlayer = [] { return GetMediaToolsServices().CreateVideo(); };
}

vqMediaPlayback::~vqMediaPlayback() {
    Unschedule();
    CloseAll();
    m_ticker->release();
}

bool vqMediaPlayback::PlayMedia(cocos2d::CCNode* owner, const std::string& url, float start, float end,
                                const std::string& accompaniment, float volume) {
    m_restorePause = false;
    m_owner = owner;
    m_accompanimentVolume = volume < 0 ? kDefaultAccompanimentVolume : volume;
    CloseAll();
    m_main = m_makePlayer();
    if (!m_main || !m_main->Open(url)) {
        m_main.reset();
        m_owner = nullptr;
        return false;
    }
    m_pendingStart = start > kNoOffset ? start : 0;
    m_end = end;
    m_mainVolume = m_main->GetVolume();
    if (!accompaniment.empty()) {
        vqDownloadPlace place;
        if (GetResourcePlaceServices().LocateDownload(accompaniment, std::string(), 0, &place) &&
            !place.localPath.empty()) {
            m_accompaniment = m_makePlayer();
            if (!m_accompaniment || !m_accompaniment->Open(place.localPath)) {
                CloseAll();
                m_owner = nullptr;
                return false;
            }
            m_accompaniment->SetVolume(m_accompanimentVolume);
        }
    }
    m_busy.SetBusy();
    Schedule();
    return true;
}

void vqMediaPlayback::StopMedia() {
    Unschedule();
    if (m_main) {
        CloseAll();
        m_busy.ClearBusy();
    }
    m_owner = nullptr;
}

void vqMediaPlayback::UpdateMedia(float /*dt*/) {
    if (!m_main || !Usable(m_main.get()) || m_main->IsSeeking())
        return;
    if (m_accompaniment && (!Usable(m_accompaniment.get()) || m_accompaniment->IsSeeking()))
        return;
    if (m_main->IsPaused()) {
        if (m_accompaniment)
            m_accompaniment->Pause();
        return;
    }
    if (m_main->IsAtEnd()) {
        StopMedia();
        return;
    }
    if (m_pendingStart > kNoOffset) {
        // Muted until the seek has landed, so the stream's first frames are not heard.
        m_main->SetVolume(0);
        m_main->Seek(m_pendingStart);
        m_pendingStart = 0;
        return;
    }
    m_main->SetVolume(m_mainVolume);
    const double position = m_main->GetPosition();
    if (m_end > kNoOffset && position >= m_end) {
        StopMedia();
        return;
    }
    if (m_accompaniment)
        StepAccompaniment(position);
    if (m_restorePause) {
        m_restorePause = false;
        ToggleMediaPause();
    }
}

void vqMediaPlayback::StepAccompaniment(double position) {
    const double remaining = m_main->GetDuration() - position;
    if (remaining > kFadeFloor && remaining < kFadeSeconds)
        m_accompaniment->SetVolume(static_cast<float>(remaining / kFadeSeconds * m_accompanimentVolume));
    const int64_t length = WholeMs(m_accompaniment->GetDuration());
    if (m_accompaniment->IsAtEnd() && length != 0)
        m_accompaniment->Seek(static_cast<double>(WholeMs(position) % length) / 1000);
}

void vqMediaPlayback::ToggleMediaPause() {
    if (!m_main || !Usable(m_main.get()) || m_main->IsAtEnd())
        return;
    if (m_main->IsPlaying()) {
        m_main->Pause();
        if (m_accompaniment)
            m_accompaniment->Pause();
    } else {
        m_main->Resume();
        if (m_accompaniment)
            m_accompaniment->Resume();
    }
}

void vqMediaPlayback::SeekMedia(int ms) {
    if (!m_main || !Usable(m_main.get()) || m_main->IsAtEnd())
        return;
    if (m_main->IsPaused())
        m_restorePause = true;
    m_main->Seek(ms / 1000.0);
    if (m_accompaniment && Usable(m_accompaniment.get())) {
        const int64_t length = WholeMs(m_accompaniment->GetDuration());
        if (length != 0)
            m_accompaniment->Seek(static_cast<double>(ms % length) / 1000);
    }
}

int vqMediaPlayback::GetMediaPosition(bool* atStart) {
    if (atStart)
        *atStart = false;
    double position = 0;
    if (m_main && Usable(m_main.get())) {
        position = m_main->GetPosition();
        if (atStart && m_pendingStart == 0 && !m_main->IsSeeking())
            *atStart = true;
    }
    return static_cast<int>(std::max(position, static_cast<double>(m_pendingStart)) * 1000);
}

void vqMediaPlayback::SetMediaVolume(float volume) {
    if (!m_main)
        return;
    m_mainVolume = volume;
    m_main->SetVolume(volume);
}

void vqMediaPlayback::SetAccompanimentVolume(float volume) {
    if (m_accompaniment)
        m_accompaniment->SetVolume(volume);
}

bool vqMediaPlayback::IsMediaOpen(const char* url) {
    if (!m_main || !m_main->IsOpened())
        return false;
    return !url || m_main->GetUrl() == url;
}

bool vqMediaPlayback::IsMediaPlaying(const char* url) {
    if (!m_main || m_main->HasError() || m_main->IsAtEnd() || !m_main->IsOpened() || !m_main->IsPlaying())
        return false;
    return IsMediaOpen(url);
}

bool vqMediaPlayback::IsMediaPaused() {
    return m_main && m_main->IsPaused();
}

bool vqMediaPlayback::IsMediaSeeking() {
    return m_main && m_main->IsSeeking();
}

bool vqMediaPlayback::IsMediaAtEnd() {
    return !m_main || m_main->IsAtEnd();
}

bool vqMediaPlayback::HasMediaError() {
    return m_main && m_main->HasError();
}

int vqMediaPlayback::GetMediaDuration(const std::string& path) {
    vqMediaFacts facts;
    std::string error;
    if (!vqProbeMedia(path, &facts, &error)) {
        cocos2d::CCLog("ffmpeg error msg:%s", error.c_str());
        return 0;
    }
    return static_cast<int>(WholeMs(facts.durationSeconds));
}

void vqMediaPlayback::CloseAll() {
    Destroy(m_main);
    Destroy(m_accompaniment);
}

bool vqMediaPlayback::Usable(ff::FFVideo* player) {
    return player->IsOpened() && !player->HasError();
}

void vqMediaPlayback::Schedule() {
    m_scheduled = true;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqMediaTicker::Tick), m_ticker, 0, false);
}

void vqMediaPlayback::Unschedule() {
    if (!m_scheduled)
        return;
    m_scheduled = false;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqMediaTicker::Tick), m_ticker);
}
