#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
namespace ui {
class CheckBox;
}
}  // namespace cocos2d

// The start of the registration of a pupil and a parent: the terms, the consent box that must be ticked,
// and the way on to the head teacher's phone.
class vqRegisterSelectIdentityScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/register.json";

    // Null when the layout cannot be loaded.
    CREATE_FUNC(vqRegisterSelectIdentityScene);
    // The same screen in a new scene, the screen being the scene's user data.
    static cocos2d::CCScene* scene();

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    bool IsConsentTicked() const;

private:
    vqRegisterSelectIdentityScene() = default;
    bool init() override;
    void OnNextClicked(cocos2d::CCObject* sender, int type);
    void OnAgreementClicked(cocos2d::CCObject* sender, int type);
    void OnPrivacyClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    cocos2d::ui::CheckBox* m_pConsent = nullptr;  // "CheckBox_29"
};
