#pragma once

#include "engine/core/CCScene.h"
#include "features/login/vqRegistrationServices.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the registration road: counts the identity screens asked for and makes an empty scene for
// each (autoreleased), kept as the last one.
class RecordingRegistration : public vqRegistrationServices {
public:
    cocos2d::CCScene* CreateSelectIdentityScene() override {
        ++identityScreens;
        last = cocos2d::CCScene::create();
        return last;
    }
    int identityScreens = 0;
    cocos2d::CCScene* last = nullptr;
};

// Stands in for the personal settings: records the mode of each clear-data screen, the screens asked for
// by name and the area slot of the area picker, and makes an empty scene for each (autoreleased), kept as
// the last one.
class RecordingMySetup : public vqMySetupServices {
public:
    cocos2d::CCScene* CreateNickNameScene() override { return Record("nickname"); }
    cocos2d::CCScene* CreateLoginNameScene() override { return Record("login name"); }
    cocos2d::CCScene* CreateChangePhoneScene() override { return Record("phone"); }
    cocos2d::CCScene* CreateGoldCoinScene() override { return Record("gold coins"); }
    cocos2d::CCScene* CreateMsgCenterHomeScene() override { return Record("message centre"); }
    cocos2d::CCScene* CreateExperienceScene() override { return Record("experience"); }
    cocos2d::CCScene* CreateSelectAreaScene(CAreaInfo** area) override {
        areaSlot = area;
        return Record("area");
    }
    cocos2d::CCScene* CreateClearDataScene(int mode) override {
        clearDataModes.push_back(mode);
        last = cocos2d::CCScene::create();
        return last;
    }
    cocos2d::CCScene* CreateModifyPasswordScene() override {
        ++passwordChanges;
        last = cocos2d::CCScene::create();
        return last;
    }
    std::vector<int> clearDataModes;
    int passwordChanges = 0;
    std::vector<std::string> screens;
    CAreaInfo** areaSlot = nullptr;
    cocos2d::CCScene* last = nullptr;

private:
    cocos2d::CCScene* Record(const char* screen) {
        screens.push_back(screen);
        last = cocos2d::CCScene::create();
        return last;
    }
};

}  // namespace vqtest
