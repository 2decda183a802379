#pragma once

#include "ui/scene/CEasyScene.h"

struct CTeacherInviteInfo;

// The page after a teacher's account was made: back to the start, or on to sign in and complete the
// school and class.
class CTeacherRegisterSuccessScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/TeacherRegister/registered_successful.json";

    CREATE_FUNC(CTeacherRegisterSuccessScene);
    // The registration screen's invitation, which stays below this page.
    void SetInviteInfo(CTeacherInviteInfo* invite) { m_pInvite = invite; }
    void OnCompleteInfo();
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    CTeacherRegisterSuccessScene() = default;
    bool init() override;
    void OnLoginClicked(cocos2d::CCObject* sender, int type);
    void OnCompleteClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    CTeacherInviteInfo* m_pInvite = nullptr;
};
