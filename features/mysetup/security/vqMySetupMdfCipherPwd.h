#pragma once

#include "features/mysetup/security/vqPhoneCodePage.h"

namespace cocos2d {
class CCScene;
}

// Changes the payment password: the current one, the new one twice and an SMS code. "Forgot it?" replaces
// the page by the set page in forgot mode.
class vqMySetupMdfCipherPwd : public vqPhoneCodePage {
public:
    static constexpr const char* kLayout = "ui/MySetup/xiugaizhifumima.json";

    static vqMySetupMdfCipherPwd* create();
    static cocos2d::CCScene* scene();
    bool init() override;

    bool onForgotClicked(int id, void* p1, void* p2, void* userData);

protected:
    void Submit() override;
    void OnSubmitted() override;

private:
    vqMySetupMdfCipherPwd() = default;
};
