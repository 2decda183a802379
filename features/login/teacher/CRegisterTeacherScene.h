#pragma once

#include "features/login/teacher/CTeacherInviteInfo.h"
#include "app/public/vqLoginClientHolder.h"
#include "engine/core/ui/CheckBox.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
namespace ui {
class Button;
}  // namespace ui
}  // namespace cocos2d

// The account form of a teacher who was invited: phone, SMS code, name, gender, job, password twice.
// The platform makes the account with the invitation's code; the result page follows. The later screens
// of the road share this screen's invitation, which stays below them until the road pops to the root.
class CRegisterTeacherScene : public CEasyScene {
public:
    // The app the invitation links open.
    static constexpr int kAppId = 1056;
    static constexpr const char* kLayout = "ui/TeacherRegister/accountr.json";
    static constexpr const char* kAgreementFile = "register/agreement.txt";

    CREATE_FUNC(CRegisterTeacherScene);
    // A new scene holding the screen as child and user data; null when it cannot be made.
    static cocos2d::CCScene* scene();
    // The registration scene of an internal link's invitation; null (nothing opens) for a link without
    // a usable code.
    static cocos2d::CCScene* sceneForLink(const CURI* link);
    ~CRegisterTeacherScene() override;

    // Copies the invitation; the caller keeps its record.
    void SetInviteInfo(const CTeacherInviteInfo* info);
    CTeacherInviteInfo* GetInviteInfo() { return &m_invite; }

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    CRegisterTeacherScene() = default;
    bool init() override;
    bool FindControls();
    void OnGenderTapped(cocos2d::CCObject* sender, cocos2d::ui::CheckBoxEventType type);
    void OnRoleClicked(cocos2d::CCObject* sender, int type);
    void OnAgreementTouched(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void OnEntryEvent(vqTextEntry* entry, int event);

    void OnSendCodeClicked(cocos2d::CCObject* sender, int type);
    void OnSendCodeReply(int status, vqHttpResponse* response, void* userData);

    void OnNextClicked(cocos2d::CCObject* sender, int type);
    void OnNext();
    bool CheckInputs();
    void OnPasswordRuleReply(int status, vqHttpResponse* response, void* userData);
    void Register();
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);

    CTeacherInviteInfo m_invite;
    vqTextEntry* m_pPhone = nullptr;  // retained, as the four below
    vqTextEntry* m_pCode = nullptr;
    vqTextEntry* m_pName = nullptr;
    vqTextEntry* m_pPassword = nullptr;
    vqTextEntry* m_pRepeat = nullptr;
    cocos2d::ui::CheckBox* m_pMale = nullptr;  // "CheckBox_check_1"
    cocos2d::ui::CheckBox* m_pFemale = nullptr;
    std::vector<cocos2d::ui::Button*> m_roles;
    cocos2d::ui::Button* m_pRole = nullptr;  // the job chosen; the platform is not told
    cocos2d::ui::Button* m_pSendCode = nullptr;
    vqLoginClientHolder m_login;
    bool m_bRuleFirst = true;
};
