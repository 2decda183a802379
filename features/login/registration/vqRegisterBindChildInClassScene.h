#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "features/login/registration/vqRegisterAccountClient.h"
#include "features/login/registration/vqRegisterItems.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class vqHttpResponse;
class vqRegisterSPScene;
class vqTextEntry;

namespace cocos2d {
class CCScene;
}

// Proves that the parent may take the picked pupil: the pupil's password, and the parent's own when the
// phone already is an account. A parent account signs in and binds the pupil at once; without one the
// pupil's account goes back to the form, which registers the parent first.
class vqRegisterBindChildInClassScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/binding.json";

    static cocos2d::CCScene* scene(vqRegisterSPScene* form, const vqRegisterUserItem& pupil,
                                   bool phoneRegistered, int mode, const std::string& phone);
    ~vqRegisterBindChildInClassScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    vqRegisterBindChildInClassScene(vqRegisterSPScene* form, vqRegisterUserItem pupil, bool phoneRegistered,
                                    int mode, std::string phone);
    bool initScreen();
    void OnConfirmClicked(cocos2d::CCObject* sender, int type);
    bool CheckPassword(const std::string& password);
    void OnSignInReply(int status, vqHttpResponse* response, void* userData);
    void OnBindReply(int status, vqHttpResponse* response, void* userData);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    vqRegisterSPScene* m_pForm;  // retained
    vqRegisterUserItem m_pupil;
    bool m_bPhoneRegistered;
    int m_nMode;
    std::string m_strPhone;
    vqTextEntry* m_pPupilPassword = nullptr;  // retained, as the one below
    vqTextEntry* m_pOwnPassword = nullptr;
    vqLoginClientHolder m_login;
    vqRegisterAccountClient m_account;  // acts as the parent once signed in
};
