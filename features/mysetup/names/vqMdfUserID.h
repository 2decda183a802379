#pragma once

#include "features/mysetup/names/vqAccountNameEditor.h"

namespace cocos2d {
class CCScene;
}

// The signed-in user's login name: pupils under the login-name rule, others as typed. The new name follows
// into the saved account, the login record and the settings.
class vqMdfUserID : public vqAccountNameEditor {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_modify_login.json";
    static constexpr int kRenamedEvent = 1001;

    static vqMdfUserID* create();
    static cocos2d::CCScene* scene();
    bool init() override;

    void onSetLoginNameReply(int status, vqHttpResponse* response, void* userData);

private:
    vqMdfUserID() = default;
    void Submit() override;
};
