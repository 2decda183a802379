/*
 * Plays one sound for a page as a small state machine driven by a timer. Open finds a local file
 * or starts a download; either way StartPlayer opens the player, queues kStart and schedules
 * OnTick, and each tick works on the front command or reports how playback stands. Commands are
 * queued because the player may need several ticks to reach the state asked for, and a later one
 * is not begun before the front one is done. Reports go through SendStatus, which needs the
 * browser id and the callback, so Stop clears these only after its last report.
 */
#include "browser/modules/vqJSAudioObject.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "browser/modules/vqPageResource.h"
#include "browser/vqJsBridge.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "platform/win/vqMediaToolsServices.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CDownloadTask.h"

#include <atomic>

namespace {

constexpr float kTickSeconds = 0.1f;

std::string nextId() {
    // A counter, not the address: pages learn nothing of the memory layout.
    static std::atomic<uint64_t> counter{0};
    return std::to_string(++counter);
}

}  // namespace

vqJSAudioObject::vqJSAudioObject() : m_strId(nextId()) {}

vqJSAudioObject::~vqJSAudioObject() {
    // Ends the download and the tick, both of which were given this object's address.
    Stop();
}

bool vqJSAudioObject::Open(int64_t browserId, const std::string& resource, const std::string& callback) {
    // Must come before the assignments, because it clears these same fields; a player still open
    // is reported closed to the old callback.
    Stop();
    m_nBrowserId = browserId;
    m_strResource = resource;
    m_strCallback = callback;
    vqWebViewManager* manager = GetWebViewManager();
    const std::string path = vqPageResource::LocalPath(manager ? manager->FindContext(browserId) : nullptr, resource);
    if (!path.empty() && vq_file_exists(path.c_str())) {
        SendStatus("loading");
        StartPlayer(path);
        return true;
    }
    // A page's own path is never fetched.
    if (vqPageResource::IsPath(resource) || path.empty()) {
        // Code 3 stands for a sound that could not be opened, code 4 in OnTick for one that failed
        // while playing.
        SendStatus("failed", 3, "open audio error!");
        return true;
    }
    SendStatus("loading");
    // The task stored in m_pDownload is what OnDownloadEvent compares its events with.
    if (!vqPageResource::StartDownload(resource, this, event_selector(vqJSAudioObject::OnDownloadEvent),
                                       &m_pDownload)) {
        SendStatus("failed", 3, "open audio error!");
    }
    return true;
}

bool vqJSAudioObject::OnDownloadEvent(int state, void*, void* task, void*) {
    // Events of a task that was dropped or replaced are ignored, so they cannot start a player for
    // the wrong resource.
    if (!m_pDownload || task != m_pDownload) {
        return true;
    }
    if (state == CBackgroundTask::kDone) {
        vqPageResource::DropDownload(&m_pDownload);
        vqWebViewManager* manager = GetWebViewManager();
        const std::string path =
            vqPageResource::LocalPath(manager ? manager->FindContext(m_nBrowserId) : nullptr, m_strResource);
        // A finished download is not enough: the file must be found under the local path, or the
        // page gets "failed".
        if (!path.empty() && vq_file_exists(path.c_str())) {
            StartPlayer(path);
        } else {
            SendStatus("failed", 3, "open audio error!");
        }
    } else if (state == CBackgroundTask::kFailed || state == CBackgroundTask::kNotAvailableYet) {
        vqPageResource::DropDownload(&m_pDownload);
        SendStatus("failed", 3, "open audio error!");
    }
    return true;
}

void vqJSAudioObject::StartPlayer(const std::string& path) {
    std::unique_ptr<ff::FFVideo> player = GetMediaToolsServices().CreateVideo();
    if (!player || !player->Open(path)) {
        SendStatus("failed", 3, "open audio error!");
        return;
    }
    // Taken over only once it is open, so a failed attempt leaves m_pPlayer as it was.
    m_pPlayer = std::move(player);
    // Commands the page gave while the sound was loading stand before kStart and run first. That
    // is why kStart reads the paused and seeking flags from the player: after an early pause the
    // sound starts out paused.
    AddCommand(kStart);
    if (!m_bTicking) {
        m_bTicking = true;
        cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(vqJSAudioObject::OnTick), this, kTickSeconds, false);
    }
}

void vqJSAudioObject::AddCommand(Operation operation, int value) {
    m_commands.push_back(Command{operation, value, false});
}

void vqJSAudioObject::OnTick(float) {
    // The tests come before RunCommand, which uses m_pPlayer unchecked. While it returns true, as
    // during a pause or a seek, no position goes out.
    if (!m_pPlayer || !m_pPlayer->IsOpened() || RunCommand()) {
        return;
    }
    if (m_pPlayer->HasError()) {
        SendStatus("failed", 4, "play audio error!");
        Unschedule();
    } else if (m_pPlayer->IsAtEnd()) {
        SendStatus("closed");
        // Only the tick ends here. The player is kept until Stop, so position and duration can
        // still be asked for.
        Unschedule();
    } else {
        // The player counts in seconds, the page in milliseconds: 12.5 becomes 12500.
        SendStatus("playing", 0, "success", static_cast<int>(m_pPlayer->GetPosition() * 1000));
    }
}

bool vqJSAudioObject::Waiting() const {
    return !m_commands.empty() || m_bPaused || m_bSeeking;
}

// Finishes at most one command per tick. The first visit tells the player and sets inProgress;
// later visits wait for the player to get there, then remove the command and report it. A pause
// thus takes at least two ticks.
bool vqJSAudioObject::RunCommand() {
    if (m_commands.empty()) {
        return Waiting();
    }
    Command& command = m_commands.front();
    const char* done = nullptr;
    switch (command.operation) {
        case kStart:
            m_bStarted = true;
            SendStatus("start");
            m_bSeeking = m_pPlayer->IsSeeking();
            m_bPaused = m_pPlayer->IsPaused();
            break;
        case kSeek:
            if (!command.inProgress) {
                command.inProgress = true;
                m_bSeeking = true;
                // The page's 1500 becomes 1.5 seconds.
                m_pPlayer->Seek(command.value / 1000.0);
                return true;
            }
            if (m_pPlayer->IsSeeking()) {
                return true;
            }
            // A seek lets the player run: a paused sound is paused again.
            if (m_bPaused) {
                m_pPlayer->Pause();
            }
            m_bSeeking = false;
            done = "setpos";
            break;
        case kPause:
            // A sound already paused fails this test and the next, so the command is reported as
            // done without touching the player. kResume treats a sound that is not paused the same
            // way.
            if (!command.inProgress && !m_bPaused) {
                command.inProgress = true;
                // Set when the player is told, not when it has paused, so IsPaused may run ahead
                // of the player.
                m_bPaused = true;
                m_pPlayer->Pause();
                return true;
            }
            if (command.inProgress && !m_pPlayer->IsPaused()) {
                return true;
            }
            done = "pause";
            break;
        case kResume:
            if (!command.inProgress && m_bPaused) {
                command.inProgress = true;
                m_bPaused = false;
                m_pPlayer->Resume();
                return true;
            }
            if (command.inProgress && !m_pPlayer->IsPlaying()) {
                return true;
            }
            done = "resume";
            break;
    }
    // Ends the life of the command reference; the text to report was kept in done for this reason.
    m_commands.erase(m_commands.begin());
    if (done) {
        SendStatus(done);
    }
    return Waiting();
}

void vqJSAudioObject::SendPosition() {
    // Position 0 is sent until kStart has been carried out, even if the player is already open.
    SendStatus("getpos", 0, "success", m_bStarted && m_pPlayer ? static_cast<int>(m_pPlayer->GetPosition() * 1000) : 0);
}

void vqJSAudioObject::SendDuration() {
    // The duration travels in the report's "pos" field; only the status tells it from a position.
    SendStatus("getduration", 0, "success",
               m_bStarted && m_pPlayer ? static_cast<int>(m_pPlayer->GetDuration() * 1000) : 0);
}

void vqJSAudioObject::Unschedule() {
    if (!m_bTicking) {
        return;
    }
    m_bTicking = false;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(vqJSAudioObject::OnTick),
                                                                              this);
}

void vqJSAudioObject::Stop() {
    vqPageResource::DropDownload(&m_pDownload);
    m_commands.clear();
    m_bSeeking = m_bPaused = m_bStarted = false;
    if (m_pPlayer) {
        m_pPlayer->Close();
        m_pPlayer.reset();
        // Sent while the callback and browser id are still set; after the clearing below it would
        // reach nobody.
        SendStatus("closed");
    }
    Unschedule();
    m_strResource.clear();
    m_strCallback.clear();
    m_nBrowserId = 0;
    m_bPausedBySystem = false;
}

void vqJSAudioObject::SendStatus(const char* status, int code, const char* message, int position) {
    vqWebViewManager* manager = GetWebViewManager();
    vqWebViewContext* context = manager && !m_strCallback.empty() ? manager->FindContext(m_nBrowserId) : nullptr;
    // Without a callback, a live web view or its bridge the report is dropped, and playback goes
    // on.
    if (!context || !context->HasJsBridge()) {
        return;
    }
    vqJson result;
    result.setInt("code", code);
    result.setString("msg", message);
    result.setString("status", status);
    // The default of -1 means the report has no position, while 0 is a real one and is sent.
    if (position >= 0) {
        result.setInt("pos", position);
    }
    result.setStdString("id", m_strId);
    context->GetJsBridge()->ReturnResult(m_strCallback.c_str(), &result);
}
