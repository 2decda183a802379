#pragma once

#include "engine/core/CCScene.h"
#include "ui/scene/CCommonScene.h"

class CCountDownLayer;
class CLCMultiEdit;
class CLCMultiNodeButton;

// Where the teacher sets up and runs the countdown: minutes and seconds, presets, the desktop display
// mode, the clock face and start, pause or continue, reset, sound and back. The screen is kept between
// openings for the same user, so the teacher finds the running countdown again.
class CCountDownScene : public CCommonScene {
public:
    enum Button { kStart = 1, kPause = 2, kContinue = 3, kReset = 4, kSound = 5, kBack = 6 };
    static constexpr int kMaxSeconds = 3599;

    // A new scene holding the kept screen for the signed-in user; null when nobody is signed in.
    static cocos2d::CCScene* scene();
    // Lets go of the kept screen; the next opening makes a fresh one.
    static void Forget();

    static CCountDownScene* create();
    bool init() override;
    void visit() override;

    // Starts the countdown for that many seconds with the screen's sound and display mode, and keeps
    // all three in the user's settings.
    bool StartCountDown(int seconds);

    CLCMultiEdit* GetDuration() const { return m_pDuration; }
    CLCMultiNodeButton* GetPresets() const { return m_pPresets; }
    CLCMultiNodeButton* GetModes() const { return m_pModes; }
    CLCMultiNodeButton* GetButtons() const { return m_pButtons; }
    CCountDownLayer* GetClock() const { return m_pClock; }
    // The preset taps, display-mode taps and button taps: 2001 with the item's index.
    bool OnPresetTap(int id, void* p1, void* p2, void* userData);
    bool OnModeTap(int id, void* p1, void* p2, void* userData);
    bool OnButtonTap(int id, void* p1, void* p2, void* userData);

private:
    CCountDownScene() = default;
    cocos2d::CCNode* BuildHeader(float width);
    cocos2d::CCNode* BuildDurationRow(float width);
    cocos2d::CCPoint AfterSeconds(cocos2d::CCNode* row) const;
    CLCMultiNodeButton* MakeBar(const char* caption, float width, SEL_EventHandler handler);
    void RefreshPresets();
    void RefreshModes();
    void RefreshButtons();
    int EnteredSeconds(int* minutes, int* seconds) const;
    bool HandleButton(int id);
    void ToggleSound();
    void SaveSettings(bool withSeconds, int seconds);

    float m_fScale = 1;
    float m_fFontSize = 30;
    int m_nLastStatus = 1;
    bool m_bSound = true;
    int m_nShowPos = 0;
    CCountDownLayer* m_pClock = nullptr;
    CLCMultiEdit* m_pDuration = nullptr;
    CLCMultiNodeButton* m_pPresets = nullptr;
    CLCMultiNodeButton* m_pModes = nullptr;
    CLCMultiNodeButton* m_pButtons = nullptr;
};
