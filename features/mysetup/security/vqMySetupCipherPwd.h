#pragma once

#include "features/mysetup/security/vqPhoneCodePage.h"

namespace cocos2d {
class CCScene;
}

// Sets the payment password (up to 6 digits) with an SMS code: for the first time, or, in forgot mode,
// in place of a forgotten one.
class vqMySetupCipherPwd : public vqPhoneCodePage {
public:
    static constexpr const char* kLayout = "ui/MySetup/zhifumimashezhi.json";

    static vqMySetupCipherPwd* create();
    static cocos2d::CCScene* scene();
    bool init() override;

    // Set before the page first shows.
    void SetForgotMode(bool forgot) { forgotMode = forgot; }
    bool IsForgotMode() const { return forgotMode; }

protected:
    void Submit() override;
    void OnSubmitted() override;
    void OnFirstEnter() override;

private:
    vqMySetupCipherPwd() = default;

    bool forgotMode = false;
};
