#pragma once

#include "app/public/vqLaunchScene.h"

#include <cstdint>

class CLCLayout;
class CLCText;

namespace AD {

class vqADSlot;
class vqADViewNode;

// The first screen of a launch that shows adverts: its launch picture while the start-up goes on, then the
// launch zone's ad in its ad panel with a countdown and a skip panel. When the countdown has run out, every
// provider failed or the user skips, the screen ends and the start-up goes on. One at a time.
class vqADLaunchScene : public vqLaunchScene {
public:
    static constexpr const char* kLayout = "ui/ADlaunchScene/kp.json";
    static constexpr int kDefaultCountdown = 5;
    static constexpr int kMinCountdown = 3;
    static constexpr int kMaxCountdown = 60;
    // How often the countdown is looked at while it runs.
    static constexpr float kTickSeconds = 0.25f;

    // The current launch screen, made on first use; null when its layout cannot be loaded.
    static vqADLaunchScene* getInstance();
    // The current launch screen, or null; makes none.
    static vqADLaunchScene* current();
    ~vqADLaunchScene() override;

    bool init() override;
    // Shows the screen (pushed on the director the first time) with the zone's ad when one is given.
    bool present(vqADSlot* zone);
    // The zone's countdown (clamped to 3..60 s) and whether its skip panel shows.
    void setCountdown(bool show, int seconds);
    // The zone's view in the ad panel; the screen ends when the zone makes none.
    void createAdView();
    // The ad shows: its countdown starts again and the launch picture goes.
    void onAdShown(bool showSkip);
    // The countdown starts now, ending the screen when it runs out unless an ad restarts it.
    void restartCountdown();
    // Ends the screen: the launch goes on from its advert stage, else the screen leaves the stack.
    bool finish();
    void onEnter() override;
    void onExit() override;

    CLCLayout* adPanel() const { return m_adPanel; }
    // The engine scene holding the screen once presented.
    cocos2d::CCScene* engineScene() const { return m_engineScene; }
    vqADViewNode* adView() const { return m_adView; }
    int countdown() const { return m_countdown; }
    bool isRunning() const { return m_running; }
    bool isFinished() const { return m_finished; }

private:
    vqADLaunchScene();
    void onTick(float);
    void checkCountdown();
    void onSkipTouched(cocos2d::CCNode* node, int phase);

    CLCLayout* m_rootPanel = nullptr;
    CLCLayout* m_adPanel = nullptr;
    cocos2d::CCNode* m_placeholder = nullptr;
    CLCLayout* m_skipPanel = nullptr;
    CLCText* m_countdownLabel = nullptr;
    int64_t m_startTime = 0;
    int m_countdown = kDefaultCountdown;
    int64_t m_lastShownRemaining = -1;
    bool m_running = false;
    bool m_finished = false;
    vqADSlot* m_zone = nullptr;  // retained
    vqADViewNode* m_adView = nullptr;  // a child of the ad panel
    cocos2d::CCScene* m_engineScene = nullptr;  // holds this layer
};

}  // namespace AD
