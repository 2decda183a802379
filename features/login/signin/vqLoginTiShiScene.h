#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}

// The service agreements shown before first use and before registration. In first-run mode agreeing
// records the consent for this version and lets the launch go on, and refusing quits the program where the
// launch allows it; nothing else counts as consent. In registration mode agreeing sets the caller's consent
// flag and refusing only closes the screen.
class vqLoginTiShiScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/JoinClass/tishi.json";

    // consentFlag (may be null) stays the caller's and must outlive the screen. Null when the layout cannot
    // be loaded.
    static vqLoginTiShiScene* create(bool firstRunMode, int* consentFlag);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene(bool firstRunMode, int* consentFlag);

    // The back key is no answer: first-run mode waits for one, registration mode closes as a refusal.
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    vqLoginTiShiScene(bool firstRunMode, int* consentFlag)
        : m_bFirstRunMode(firstRunMode), m_pConsentFlag(consentFlag) {}
    bool initScreen();
    void OnRefuseClicked(cocos2d::CCObject* sender, int type);
    void OnAgreeClicked(cocos2d::CCObject* sender, int type);
    void OnPageClicked(cocos2d::CCObject* sender, int type);

    bool m_bFirstRunMode;
    int* m_pConsentFlag;
};
