#pragma once

#include "features/login/registration/vqJoinClassStep.h"

#include <string>

class vqTextEntry;

namespace cocos2d {
class CCScene;
}

// The class number (the class's zone id) of the class to join. Mode 1 when opened from the start screen
// of joining, 0 from the settings: the result leaves that many screens besides itself.
class vqRegisterJoinClassByNoScene : public vqJoinClassStep {
public:
    static constexpr const char* kLayout = "ui/Register/srbjh.json";

    static cocos2d::CCScene* scene(int pupilId, int mode);
    ~vqRegisterJoinClassByNoScene() override;

    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The class of the text's leading digits; 0 when it starts with none or they do not fit a positive int.
    static int ParseClassNumber(const std::string& text);

private:
    vqRegisterJoinClassByNoScene(int pupilId, int mode) : vqJoinClassStep(pupilId, mode) {}
    bool initScreen();
    void OnSubmitClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    vqTextEntry* m_pNumber = nullptr;  // retained; on "TextField_35"
};
