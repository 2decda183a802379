#pragma once

#include "features/classroom/phone/CPCPhoneScreen.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCParticleSystem;
}

// The phone's red-flower award over the dimmed desktop: the award banner, falling or bursting flowers and
// their sound for 5 s, then a 3-s fade of the dimming from 160 to 0, after which the screen closes.
class CPCFullScreenAnimate : public CPCPhoneScreen {
public:
    static constexpr float kShowSeconds = 5;
    static constexpr float kFadeSeconds = 3;
    static constexpr cocos2d::GLubyte kDimming = 80;
    static constexpr cocos2d::GLubyte kFadeFrom = 160;

    // Pushes a new screen with the award's banner; false when none could be made.
    static bool ShowAward(const std::vector<int>& shownIds, const std::string& text);
    // The screen on show, or null.
    static CPCFullScreenAnimate* Current();

    CREATE_FUNC(CPCFullScreenAnimate);
    CPCFullScreenAnimate();
    ~CPCFullScreenAnimate() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Shown at the centre from the next entry on.
    void SetBanner(cocos2d::CCNode* banner) { m_pBanner = banner; }
    bool IsFading() const { return m_bFading; }

private:
    void AddEffect();

    cocos2d::CCNode* m_pBanner = nullptr;
    cocos2d::CCParticleSystem* m_pEffect = nullptr;
    float m_fShown = 0;
    float m_fFaded = 0;
    bool m_bFading = false;
};
