/*
 * Plays an ad's video through CLCVideo, adding a sound toggle and play events. The source is
 * packed into a JSON item for the base class, and TogglePlay then looks up a platform id or opens,
 * pauses or resumes the player according to playState. Play statuses pass through OnPlayStatus,
 * which raises the ad's events before the base handles them. The sound, m_muteState and the
 * toggle's check mark change together.
 */
#include "features/ads/ADVideo.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/ads/ADCheckBox.h"
#include "ui/common/vqVideoPlayerServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqScreenStateServices.h"

#include <cstdint>

using namespace cocos2d;

namespace AD {
namespace {

// A longer address from the platform is no stream of ours.
constexpr size_t kMaxMediaUrl = 4096;

}  // namespace

ADVideo::~ADVideo() {
    // Pairs with the retain in Build; the macro accepts a toggle that was never made.
    CC_SAFE_RELEASE(m_toggle);
}

bool ADVideo::initWithSource(const std::string& source, const std::string& coverUrl, float width, float height) {
    vqJson item;
    // "ads/a.mp4" goes in as an address, "abc123" as a platform id.
    const bool address = source.find_first_of("/\\") != std::string::npos;
    item.setStdString(address ? "url" : "rsc", source);
    item.setInt("duration", 60);
    item.setInt("w", static_cast<int>(width));
    item.setInt("h", static_cast<int>(height));
    if (!coverUrl.empty()) {
        item.setStdString("preview", coverUrl);
        item.setInt("pw", static_cast<int>(width));
        item.setInt("ph", static_cast<int>(height));
    }
    if (!InitFromJson(&item, width))
        return false;
    maxHeight = height;
    progressBarAllowed = false;
    // Agrees with the initial m_muteState, so the first click turns the sound on.
    SetMuted(true);
    return true;
}

bool ADVideo::Build() {
    // The toggle is taken off before the base builds and added again below; the reference held
    // here keeps it and its check mark alive in between.
    if (m_toggle)
        m_toggle->removeFromParent();
    const bool built = CLCVideo::Build();
    if (!showMuteToggle)
        return built;
    if (!m_toggle) {
        const float side = (20 + 40) * GetScreenStateServices().GetDesignScale();
        ADCheckBox* toggle = ADCheckBox::create();
        if (!toggle ||
            !toggle->InitWithImages("images/checkbox/admute.png", "images/checkbox/admute.png",
                                    "images/checkbox/advoice.png", CCSize(side, side)))
            return built;
        toggle->SetChecked(false);
        // Must come before the lock, which would drop it.
        toggle->setOpacity(255);
        toggle->opacityLocked = true;
        toggle->manualCheck = true;
        toggle->setTouchPriority(getTouchPriority());
        toggle->event.SetHandler(this, event_selector(ADVideo::OnMuteToggle), nullptr);
        toggle->retain();
        m_toggle = toggle;
    }
    placeToggle();
    addChild(m_toggle, 10);
    return built;
}

void ADVideo::placeToggle() {
    const float scale = GetScreenStateServices().GetDesignScale();
    const CCSize size = getContentSize();
    m_toggle->ignoreAnchorPointForPosition(false);
    if (toggleAtTop) {
        // The anchor is the toggle's corner nearest the chosen edge: with width 640 and inset 10
        // its right side lies at 630.
        m_toggle->setAnchorPoint(CCPoint(1, 1));
        m_toggle->setPosition(CCPoint(size.width - toggleInset, size.height - 10 * scale));
    } else {
        m_toggle->setAnchorPoint(CCPoint(1, 0));
        m_toggle->setPosition(CCPoint(size.width - toggleInset, 10 * scale));
    }
}

bool ADVideo::OnMuteToggle(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    // The click counts as handled, but the sound stays as it was.
    if (!isPlaying())
        return true;
    const bool soundOn = m_muteState == kMuted;
    SetMuted(!soundOn);
    m_muteState = soundOn ? kSoundOn : kMuted;
    if (m_toggle)
        m_toggle->SetChecked(soundOn);
    return true;
}

void ADVideo::TogglePlay() {
    // This call ends with the lookup. An id already answered, with another serverState, is not
    // asked about again here.
    if (!rsc.empty() && url.empty() && serverState == 0) {
        LookUpOnServer(LookUpNotice::Silent);
        return;
    }
    // A direct address needs no check; a platform video plays only once the platform said it is ready.
    if (rsc.empty() && !url.empty())
        serverState = 200;
    if (serverState != 200 || url.empty())
        return;
    if (playState == kPlaying) {
        pauseAd();
        return;
    }
    // A paused ad whose player is gone or already running is left alone.
    if (playState == kPaused) {
        if (!player || player->IsPlaying())
            return;
        player->Resume();
        playState = kPlaying;
    } else if (player && player->IsOpened()) {
        player->Resume();
        playState = kPlaying;
    } else if (!OpenVideo(url.c_str(), true, false, 30, 80)) {
        return;
    }
    // Reached only after a resume or a successful open.
    BecomeCurrent();
    GetPlatformInterface().SetBusy();
    RebuildKeepingTime();
}

void ADVideo::pauseAd() {
    // The status is raised by hand so that listeners get kPause, and only if the base did pause.
    if (playState == kPlaying && Pause())
        OnPlayStatus(1011);
}

void ADVideo::OnPlayStatus(int status) {
    switch (status) {
        case 1009: {
            // The first 1009 of a run fires kBegin; 1013 clears the flag, so a replay fires it
            // again.
            if (!m_started) {
                m_started = true;
                event.Fire(kBegin, this, nullptr);
            }
            const double length = player ? player->GetDuration() : 0;
            // A length of zero would divide by zero. At 15 of 60 the percent is 25, carried in the
            // pointer's value itself: listeners must cast it back, not dereference it.
            if (length > 0) {
                const auto percent = static_cast<intptr_t>(GetPlayPosition() * 100 / length);
                event.Fire(kProgress, this, reinterpret_cast<void*>(percent));
            }
            break;
        }
        case 1011:
            event.Fire(kPause, this, nullptr);
            break;
        case 1013:
            m_started = false;
            event.Fire(kEnd, this, nullptr);
            break;
        default:
            break;
    }
    // The base comes last, so event handlers run before it acts on the status.
    CLCVideo::OnPlayStatus(status);
}

void ADVideo::OnVideoChecked() {
    if (url.size() > kMaxMediaUrl) {
        url.clear();
        // Neither 0 nor 200, so TogglePlay will not look the id up again or play it.
        serverState = 1;
    }
    if (url.empty())
        CCLog("OnReadADVideoInfoAck: ADVideo video url is null.");
}

}  // namespace AD
