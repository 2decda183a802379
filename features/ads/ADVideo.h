#pragma once

#include "ui/widgets/content/CLCVideo.h"

#include <string>

namespace AD {

class ADCheckBox;

// The video of an ad: starts muted with a sound toggle in its corner, asks the platform about its video
// silently (no waiting box, no message: the user did not ask for it), and raises its play events for the
// ad node: 1 begin (once per run), 2 end, 3 pause, 5 progress with the percent played.
class ADVideo : public CLCVideo {
public:
    enum Event { kBegin = 1, kEnd = 2, kPause = 3, kProgress = 5 };
    static constexpr int kMuted = 2;
    static constexpr int kSoundOn = 1;

    CREATE_FUNC(ADVideo);
    ~ADVideo() override;

    // A media address (it holds "/" or "\") or a platform video id, shown at that size over the cover.
    bool initWithSource(const std::string& source, const std::string& coverUrl, float width, float height);
    bool Build() override;
    void TogglePlay() override;
    bool OnMuteToggle(int id, void* p1, void* p2, void* userData);

    bool isPlaying() const { return playState == kPlaying; }
    bool isPausedByUser() const { return playState == kPaused; }
    // Stops the video where it is and reports the pause; nothing unless it plays.
    void pauseAd();
    int muteState() const { return m_muteState; }
    ADCheckBox* muteToggle() const { return m_toggle; }

    float toggleInset = 10;
    bool showMuteToggle = false;
    bool toggleAtTop = true;

protected:
    void OnPlayStatus(int status) override;
    void OnVideoChecked() override;

private:
    void placeToggle();

    int m_muteState = kMuted;
    bool m_started = false;
    ADCheckBox* m_toggle = nullptr;  // retained, a child while built
};

}  // namespace AD
