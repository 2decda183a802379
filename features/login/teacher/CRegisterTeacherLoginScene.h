#pragma once

#include "features/login/teacher/CTeacherInviteInfo.h"
#include "app/public/vqLoginClientHolder.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class vqHttpResponse;
class vqTextEntry;

// The new teacher signs in here and then completes the invitation's place: the region, the school or
// straight the class, whichever the invitation leaves open.
class CRegisterTeacherLoginScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/TeacherRegister/Perfect_information.json";

    CREATE_FUNC(CRegisterTeacherLoginScene);
    ~CRegisterTeacherLoginScene() override;
    // Kept as a copy: signing in over someone else's session pops every screen of the road below this one.
    void SetInviteInfo(const CTeacherInviteInfo* invite);

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    void Login();

private:
    CRegisterTeacherLoginScene() = default;
    bool init() override;
    void OnNextClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void OnLoginReply(int status, vqHttpResponse* response, void* userData);
    void OpenNextScreen();
    void StopAwaiting();

    vqTextEntry* m_pAccount = nullptr;  // retained, as the password
    vqTextEntry* m_pPassword = nullptr;
    std::string m_strLoginName;
    std::string m_strPassword;
    CTeacherInviteInfo m_invite;
    bool m_bHasInvite = false;
    bool m_bAwaitingReply = false;  // the screen holds itself meanwhile
    vqLoginClientHolder m_login;
};
