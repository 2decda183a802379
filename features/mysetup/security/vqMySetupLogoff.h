#pragma once

#include "features/mysetup/security/vqPhoneCodePage.h"

namespace cocos2d {
class CCScene;
}

// Closes the account for good after an SMS code, on the set page's layout without its password fields.
// Once the platform has closed it, the user is signed out, both of the user's local folders go and the
// login page shows.
class vqMySetupLogoff : public vqPhoneCodePage {
public:
    static constexpr const char* kLayout = "ui/MySetup/zhifumimashezhi.json";

    static vqMySetupLogoff* create();
    static cocos2d::CCScene* scene();
    bool init() override;

    void onClosedBoxClosed(int eventId, int buttonId, void* box, void* sender);

protected:
    void Submit() override;
    void OnSubmitted() override;
    void OnFirstEnter() override;

private:
    vqMySetupLogoff() = default;
    void reshapeHeader();
    void reshapePasswordPanel();
};
