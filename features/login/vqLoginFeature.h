#pragma once

#include "runtime/vqLoginServices.h"

// The login feature's services; the program's main.cpp registers them.
class vqLoginFeature : public vqLoginServices {
public:
    // Until the login screens exist: the placeholder, asking the login server of the settings. Null
    // without an application object or when no client of the login server can be started.
    // A user name with an auth code or a token in autoLoginJson signs in at once.
    cocos2d::CCScene* CreateLoginScene(vqJson* autoLoginJson, bool flag, bool startInQrMode) override;
    bool IsLoginSceneIdle() override;
    bool IsLoggingIn() override;
    bool SetAutoLoginInfo(vqJson* info) override;
    cocos2d::CCScene* CreateFirstRunConsentScene() override;
    bool PushScannedText(const char* text) override;
    bool PushSupplementScene(CVQHttpClient::vqLoginParam* record) override;
    bool PushSmsDeviceCheck(cocos2d::CCObject* target, SEL_vqSmsCheckResult callback, int userValue) override;
};
