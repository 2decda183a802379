#pragma once

#include "runtime/vqLoginServices.h"

// The login feature's services; the program's main.cpp registers them.
class vqLoginFeature : public vqLoginServices {
public:
    // A new login screen, which replaces one still on the stage; null when its layout cannot be loaded. A
    // user name with an auth code, a password or a token in autoLoginJson signs in at once.
    cocos2d::CCScene* CreateLoginScene(vqJson* autoLoginJson, bool flag, bool startInQrMode) override;
    bool IsLoginSceneIdle() override;
    bool IsLoggingIn() override;
    bool SetAutoLoginInfo(vqJson* info) override;
    cocos2d::CCScene* CreateFirstRunConsentScene() override;
    cocos2d::CCScene* CreateJoinClassScene(int ownerId, int pupilId, const std::string& displayText,
                                           int mode) override;
    bool PushScannedText(const char* text) override;
    cocos2d::CCScene* CreateFindPasswordScene(int mode) override;
    bool PushSupplementScene(CVQHttpClient::vqLoginParam* record) override;
    bool PushSmsDeviceCheck(cocos2d::CCObject* target, SEL_vqSmsCheckResult callback, int userValue) override;
    cocos2d::CCScene* CreateSelectAccountScene() override;
    cocos2d::CCScene* CreateQRCodeGenerationScene() override;
    cocos2d::CCScene* CreatePersonalInfoScene(int userId, const std::string& displayName,
                                              const std::string& loginName) override;
};
