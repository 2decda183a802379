#pragma once

#include "features/login/registration/vqRegisterSelectClassScene.h"

#include <string>

class vqRegisterInputPhoneNoScene;

// The class list of the registration road: under the classes the head teacher's phone, whom to ask when
// the pupil's class is not among them. A confirmed class opens its registration form.
class vqRegisterSelectClassScene2 : public vqRegisterSelectClassScene {
public:
    // The phone screen stays below, retained, and owns the classes.
    static cocos2d::CCScene* scene(const std::string& phone, vqRegisterInputPhoneNoScene* phoneScreen);

private:
    vqRegisterSelectClassScene2(std::string phone, vqRegisterInputPhoneNoScene* phoneScreen);
    void AddFooter(CLCListView* list) override;

    std::string m_strPhone;
};
